// The game's SVG pictures: fetched on demand, decoded by the browser, and rasterised once at
// the size they are drawn on this screen, so they stay sharp at any pixel density.

const RASTER_BUDGET = 16 * 1024 * 1024;  // device pixels kept rasterised (about 64 MB)
const AHEAD_AT_ONCE = 4;                 // pictures decoded ahead at the same time

export class Pictures {
  // `generated(id)` gives the SVG text of a picture that is not a file of the site.
  constructor(folder, generated) {
    this.folder = folder;
    this.generated = generated;
    this.images = new Map();  // id -> { image, state: "loading" | "ready" | "failed" }
    this.ahead = [];          // ids waiting to be decoded ahead, nearest first
    this.aheadLoading = 0;
    this.rasters = new Map();  // key -> canvas, oldest use first
    this.rasterPixels = 0;
  }

  // Starts loading a picture now (it is on screen).
  want(id) {
    const entry = this.images.get(id);
    if (entry) return entry;
    return this.load(id);
  }

  // Decodes these pictures ahead, nearest first, a few at a time, after what is on screen.
  prefetch(ids) {
    this.ahead = ids.filter((id) => !this.images.has(id));
    this.pump();
  }

  load(id, ahead = false) {
    const image = new Image();
    image.decoding = 'async';
    const entry = {image, state: 'loading'};
    this.images.set(id, entry);
    if (ahead) this.aheadLoading++;
    const done = (state) => {
      entry.state = state;
      if (ahead) this.aheadLoading--;
      if (state === 'failed') console.error(`The picture ${id} could not be loaded`);
      this.pump();
    };
    if (id.startsWith(':')) {
      const svg = this.generated(id);
      image.src = svg ? URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'})) : '';
    } else {
      image.src = `${this.folder}/${id}.svg`;
    }
    image.decode().then(
        () => done('ready'),
        () => done(image.complete && image.naturalWidth > 0 ? 'ready' : 'failed'),
    );
    return entry;
  }

  pump() {
    while (this.aheadLoading < AHEAD_AT_ONCE && this.ahead.length) {
      const id = this.ahead.shift();
      if (!this.images.has(id)) this.load(id, true);
    }
  }

  // The picture drawn at width x height device pixels and tinted, or null while it loads
  // (or if it failed: `failed` tells which).
  raster(id, width, height, tint) {
    const entry = this.want(id);
    if (entry.state !== 'ready') return null;
    const key = `${id}|${width}x${height}|${tint || ''}`;
    let canvas = this.rasters.get(key);
    if (canvas) {
      this.rasters.delete(key);  // most recently used goes last
      this.rasters.set(key, canvas);
      return canvas;
    }
    canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(entry.image, 0, 0, width, height);
    if (tint) {
      // Multiply the colours by the tint, then keep the picture's own transparency.
      ctx.globalCompositeOperation = 'multiply';
      ctx.fillStyle = tint;
      ctx.fillRect(0, 0, width, height);
      ctx.globalCompositeOperation = 'destination-in';
      ctx.drawImage(entry.image, 0, 0, width, height);
    }
    this.rasters.set(key, canvas);
    this.rasterPixels += width * height;
    this.evict();
    return canvas;
  }

  // Whether a picture has been decoded (the browser test checks what was decoded ahead).
  decoded(id) {
    const entry = this.images.get(id);
    return !!entry && entry.state === 'ready';
  }

  failed(id) {
    const entry = this.images.get(id);
    return !!entry && entry.state === 'failed';
  }

  evict() {
    for (const [key, canvas] of this.rasters) {
      if (this.rasterPixels <= RASTER_BUDGET || this.rasters.size <= 1) break;
      this.rasterPixels -= canvas.width * canvas.height;
      canvas.width = canvas.height = 0;  // lets the browser free the pixels at once
      this.rasters.delete(key);
    }
  }

  // A new screen size: every raster is the wrong size now.
  clearRasters() {
    for (const canvas of this.rasters.values()) canvas.width = canvas.height = 0;
    this.rasters.clear();
    this.rasterPixels = 0;
  }
}
