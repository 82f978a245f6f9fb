/*
 * Composes a draw list with cairo on the processor and shows it in the SDL window, redrawing just
 * the rectangle that differs from the last frame. In each frame prepare comes first: it takes
 * finished rasters from the shared cache into held_, asks the workers for those still lacking and
 * counts them. paint then looks in held_ alone, so a raster that reaches the cache after prepare
 * waits for the next one. Both must get the same frame number, because paint ends by dropping the
 * held rasters that carry another.
 */
#include "frontends/desktop/surface_painter.hpp"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <vector>

#include "engine/assets.hpp"
#include "frontends/desktop/letterbox.hpp"
#include "frontends/desktop/raster_workers.hpp"
#include "frontends/render/compose.hpp"

namespace er {

SurfacePainter::SurfacePainter(SDL_Window* window, RasterCache& rasters, RasterWorkers& workers)
    : window_(window), rasters_(rasters), workers_(workers) {}

void SurfacePainter::pixelSize(int& width, int& height) const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  width = surface ? surface->w : 0;
  height = surface ? surface->h : 0;
}

// Looks without stamping the entry, so asking does not keep a held raster past the next paint.
bool SurfacePainter::ready(const Picture* picture, int width, int height) {
  return held_.count({picture, width, height}) > 0 || rasters_.find(picture->id, width, height);
}

RasterCache::RasterPtr SurfacePainter::find(const Picture* picture, const PixelRect& px,
                                            std::uint64_t frame) {
  Key key{picture, px.w, px.h};
  auto it = held_.find(key);
  if (it == held_.end()) {
    RasterCache::RasterPtr r = rasters_.find(picture->id, px.w, px.h);
    if (!r) return nullptr;
    // painted starts false, which lets paint report the first frame that shows this raster.
    it = held_.emplace(key, Held{std::move(r), frame, false}).first;
  }
  it->second.frame = frame;
  return it->second.raster;
}

RasterCache::RasterPtr SurfacePainter::standIn(const Picture* picture, std::uint64_t frame) {
  // Keys sort by picture, then width, then height, so this lands on the narrowest held size: with
  // 100x50 and 200x100 held, it is 100x50. With none held it lands on another picture's entry or
  // the end, hence the test.
  auto it = held_.lower_bound({picture, 0, 0});
  if (it == held_.end() || std::get<0>(it->first) != picture) return nullptr;
  it->second.frame = frame;
  return it->second.raster;
}

Painter::Readiness SurfacePainter::prepare(const DrawList& list, const ScreenPlacement& at,
                                           std::uint64_t frame) {
  Readiness r;
  RasterLookup known = [&](const DrawItem& d, const PixelRect& px) {
    return find(d.picture, px, frame);
  };
  const std::size_t first = firstVisibleItem(list, at, known);
  // Starts at 0, not at first, so that covered items are asked for too and their held rasters get
  // this frame's stamp.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DrawItem& d = list[i];
    if (!d.picture || d.picture->clear || !onScreen(d)) continue;
    PixelRect px = picturePixels(d.rect, at);
    if (px.empty() || find(d.picture, px, frame)) continue;
    if (rasters_.failed(d.picture->id)) continue;  // drawn as nothing
    workers_.need({d.picture->id, px.w, px.h});
    if (i < first) {  // hidden for now; wanted when the cover goes
      ++r.covered;
      continue;
    }
    if (standIn(d.picture, frame))
      ++r.standIns;
    else
      ++r.missing;
  }
  return r;
}

bool SurfacePainter::Painted::operator==(const Painted& o) const {
  auto same = [](const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
  };
  return picture == o.picture && color == o.color && raster == o.raster && same(rect, o.rect) &&
         same(visible, o.visible);
}

namespace {

// The smallest rectangle around both. An empty one must not take part: {0,0,0,0} joined with
// {50,60,10,10} would otherwise stretch to {0,0,60,70}.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect cut(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a negative extent, which becomes 0: spans 0 to 10 and 20 to
  // 30 yield 10 - 20, so an empty result.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// With A B C before and A D C now, head and tail are both 1, and the result surrounds B and D.
// Equal lists leave it empty, and paint then composes nothing.
PixelRect SurfacePainter::changed(const std::vector<Painted>& next) const {
  // What stays the same at the start and at the end of the list is left alone; whatever lies
  // between, in the old frame or the new one, is drawn again.
  std::size_t head = 0;
  while (head < last_.size() && head < next.size() && last_[head] == next[head]) ++head;
  // The tail may use only what the head left over, so no item is matched twice: from A to A A the
  // head is 1, the tail 0, and the second A is drawn.
  std::size_t tail = 0;
  while (tail < last_.size() - head && tail < next.size() - head &&
         last_[last_.size() - 1 - tail] == next[next.size() - 1 - tail])
    ++tail;
  PixelRect dirty{};
  // The old places count too, since what lay under an item that moved or went must be drawn again.
  for (std::size_t i = head; i + tail < last_.size(); ++i) dirty = unite(dirty, last_[i].visible);
  for (std::size_t i = head; i + tail < next.size(); ++i) dirty = unite(dirty, next[i].visible);
  return dirty;
}

bool SurfacePainter::paint(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  // CAIRO_FORMAT_RGB24 keeps red, green and blue in these bits of a 32-bit pixel, so only such a
  // surface can be drawn into directly.
  const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                      surface->format->Gmask == 0xFF00 && surface->format->Bmask == 0xFF;
  const PixelRect window{0, 0, surface->w, surface->h};
  const PixelRect area = cut(screenArea(at), window);

  // The rasters this frame draws, and where each item shows.
  RasterLookup held = [&](const DrawItem& d, const PixelRect& px) -> RasterCache::RasterPtr {
    auto it = held_.find({d.picture, px.w, px.h});
    return it == held_.end() ? nullptr : it->second.raster;
  };
  const std::size_t first = firstVisibleItem(list, at, held);
  bool firstTime = false;
  std::vector<RasterCache::RasterPtr> rasters(list.size());
  std::vector<Painted> next;
  for (std::size_t i = first; i < list.size(); ++i) {
    const DrawItem& d = list[i];
    PixelRect px = picturePixels(d.rect, at);
    if (d.picture && !d.picture->clear && !px.empty() && onScreen(d)) {
      auto it = held_.find({d.picture, px.w, px.h});
      if (it != held_.end()) {
        it->second.frame = frame;
        firstTime = firstTime || !it->second.painted;
        it->second.painted = true;
        rasters[i] = it->second.raster;
      } else {
        rasters[i] = standIn(d.picture, frame);
      }
    }
    PixelRect visible = cut(px, area);
    if (d.clipped) visible = cut(visible, clipPixels(d.clip, at));
    // An item whose raster is lacking goes in with a null one, so the raster's arrival later shows
    // up as a change.
    next.push_back({d.picture, d.color, px, visible, rasters[i].get()});
  }

  // Drawing a part relies on the last frame's pixels still being there. A new pixel block, another
  // size or a buffer not yet filled means they are not, so the whole window is drawn, bars
  // included.
  const bool whole = whole_ || surface->pixels != lastPixels_ || surface->w != lastWidth_ ||
                     surface->h != lastHeight_ || (!direct && buffer_.empty());
  const PixelRect dirty = whole ? window : cut(changed(next), area);
  last_ = std::move(next);
  lastPixels_ = surface->pixels;
  lastWidth_ = surface->w;
  lastHeight_ = surface->h;
  whole_ = false;

  if (!dirty.empty()) {
    // Cairo draws into the window's pixels when their layout matches its own, else into a
    // buffer of its own that SDL then converts.
    unsigned char* pixels = nullptr;
    int stride = 0;
    if (direct) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      pixels = static_cast<unsigned char*>(surface->pixels);
      stride = surface->pitch;
    } else {
      // At an unchanged size this keeps the earlier pixels, which the partial redraw builds on.
      buffer_.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
      pixels = reinterpret_cast<unsigned char*>(buffer_.data());
      stride = surface->w * 4;
    }
    cairo_surface_t* target = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24,
                                                                  surface->w, surface->h, stride);
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, dirty.x, dirty.y, dirty.w, dirty.h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // A second clip narrows the first, so the black above may reach the bars around the picture
    // area but the items cannot.
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    RasterLookup chosen = [&](const DrawItem& d, const PixelRect&) {
      // The item's address gives its index, so composeDrawList must pass on the list's own
      // elements, not copies.
      return rasters[static_cast<std::size_t>(&d - list.data())];
    };
    composeDrawList(cr, list, chosen, at, first);
    cairo_destroy(cr);
    // Cairo's drawing must have reached the memory before the surface is unlocked or the buffer is
    // copied.
    cairo_surface_flush(target);
    cairo_surface_destroy(target);

    SDL_Rect rect{dirty.x, dirty.y, dirty.w, dirty.h};
    if (direct) {
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
      SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
          buffer_.data(), surface->w, surface->h, 32, surface->w * 4, SDL_PIXELFORMAT_RGB888);
      if (from) {
        SDL_BlitSurface(from, &rect, surface, &rect);
        SDL_FreeSurface(from);
      }
    }
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }

  // Let go of the rasters that were not wanted in this frame: the cache keeps them while its
  // budget allows.
  for (auto it = held_.begin(); it != held_.end();)
    it = it->second.frame == frame ? std::next(it) : held_.erase(it);
  return firstTime;
}

}  // namespace er
