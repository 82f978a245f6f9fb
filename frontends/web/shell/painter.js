// Paints the game's draw list on the page's canvas. The game's portrait screen of 720 x 1280
// reference pixels is scaled to fit the window, centred, with the bars around it in the
// cabin's dark wood colour: on a phone it fills the width; on a wide screen it letterboxes.
// The canvas has one pixel per device pixel, so pictures are sharp on high-density screens.

export const REF_WIDTH = 720;
export const REF_HEIGHT = 1280;
const BARS = '#1e140e';

export class Painter {
  constructor(canvas, pictures) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', {alpha: false});
    this.pictures = pictures;
    this.missing = 0;  // pictures of this frame that are still loading
    this.layout();
  }

  // Measures the window; true when the canvas changed size.
  layout() {
    const rect = this.canvas.getBoundingClientRect();
    const cssWidth = Math.max(1, rect.width);
    const cssHeight = Math.max(1, rect.height);
    const dpr = window.devicePixelRatio || 1;
    const width = Math.round(cssWidth * dpr);
    const height = Math.round(cssHeight * dpr);
    const changed =
        width !== this.canvas.width || height !== this.canvas.height || dpr !== this.dpr;
    if (changed) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.pictures.clearRasters();
    }
    this.dpr = dpr;
    this.cssLeft = rect.left;
    this.cssTop = rect.top;
    // Device pixels per reference pixel, and where the game's screen starts.
    this.scale = Math.min(width / REF_WIDTH, height / REF_HEIGHT);
    this.left = Math.round((width - REF_WIDTH * this.scale) / 2);
    this.top = Math.round((height - REF_HEIGHT * this.scale) / 2);
    return changed;
  }

  // A point of the page (CSS pixels, as pointer events give them) in reference pixels, or
  // null outside the game's screen.
  toReference(clientX, clientY) {
    const x = ((clientX - this.cssLeft) * this.dpr - this.left) / this.scale;
    const y = ((clientY - this.cssTop) * this.dpr - this.top) / this.scale;
    if (x < 0 || y < 0 || x > REF_WIDTH || y > REF_HEIGHT) return null;
    return {x, y};
  }

  // A reference point in CSS pixels of the page (the browser test taps there).
  toPage(x, y) {
    return {
      x: this.cssLeft + (this.left + x * this.scale) / this.dpr,
      y: this.cssTop + (this.top + y * this.scale) / this.dpr,
    };
  }

  // Device pixel edges of a reference span, rounded so that neighbours meet exactly.
  edgeX(x) { return this.left + Math.round(x * this.scale); }
  edgeY(y) { return this.top + Math.round(y * this.scale); }

  begin() {
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = BARS;
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    ctx.save();
    ctx.beginPath();
    ctx.rect(
        this.edgeX(0), this.edgeY(0), this.edgeX(REF_WIDTH) - this.edgeX(0),
        this.edgeY(REF_HEIGHT) - this.edgeY(0));
    ctx.clip();
    this.clipKey = null;
    this.missing = 0;
  }

  // Cuts what follows to a reference rectangle, or to the game's screen for null.
  clipTo(clip) {
    const key = clip ? `${clip.x},${clip.y},${clip.w},${clip.h}` : null;
    if (key === this.clipKey) return;
    const ctx = this.ctx;
    if (this.clipKey !== null) ctx.restore();
    this.clipKey = key;
    if (key === null) return;
    ctx.save();
    ctx.beginPath();
    const x0 = this.edgeX(clip.x), y0 = this.edgeY(clip.y);
    ctx.rect(x0, y0, this.edgeX(clip.x + clip.w) - x0, this.edgeY(clip.y + clip.h) - y0);
    ctx.clip();
  }

  // One item of the draw list: a picture stretched into the rectangle, or a plain rectangle
  // of the colour. Colour components and alpha run from 0 to 1.
  item(pictureId, r, g, b, a, x, y, w, h, clip) {
    if (a <= 0 || w <= 0 || h <= 0) return;
    if (x + w <= 0 || y + h <= 0 || x >= REF_WIDTH || y >= REF_HEIGHT) return;
    if (clip &&
        (x + w <= clip.x || y + h <= clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h))
      return;
    this.clipTo(clip);
    const ctx = this.ctx;
    const x0 = this.edgeX(x), y0 = this.edgeY(y);
    const width = this.edgeX(x + w) - x0, height = this.edgeY(y + h) - y0;
    if (width <= 0 || height <= 0) return;
    ctx.globalAlpha = a;
    if (pictureId === null) {
      ctx.fillStyle = cssColour(r, g, b);
      ctx.fillRect(x0, y0, width, height);
      return;
    }
    const white = r >= 1 && g >= 1 && b >= 1;
    const raster =
        this.pictures.raster(pictureId, width, height, white ? null : cssColour(r, g, b));
    if (raster)
      ctx.drawImage(raster, x0, y0);
    else if (!this.pictures.failed(pictureId))
      this.missing++;
  }

  // Ends the frame; true when every picture of it was drawn.
  end() {
    this.clipTo(null);
    this.ctx.restore();
    return this.missing === 0;
  }
}

function cssColour(r, g, b) {
  const c = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
  return `rgb(${c(r)},${c(g)},${c(b)})`;
}
