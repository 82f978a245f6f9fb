/*
 * Draws a list of items with Cairo into the window's own SDL surface. prepare moves finished
 * rasters from the cache into held_, asks the workers for those still lacking and counts what the
 * frame would have to do without; paint then composes from held_ alone. Entries in held_ are
 * stamped with the frame that last wanted them, and paint drops the rest at its end. So prepare
 * has to run before paint, with the same frame number.
 */
#include "app/desktop/surface_painter.hpp"

#include <SDL.h>
#include <cairo.h>

#include <vector>

#include "app/desktop/letterbox.hpp"
#include "app/desktop/raster_workers.hpp"
#include "app/render/compose.hpp"
#include "platform/assets.hpp"

namespace er {

SurfacePainter::SurfacePainter(SDL_Window* window, RasterCache& rasters, RasterWorkers& workers)
    : window_(window), rasters_(rasters), workers_(workers) {}

void SurfacePainter::pixelSize(int& width, int& height) const {
  // Asked for anew each time, because SDL invalidates the window surface when the window is
  // resized. A failure reads as a size of 0 by 0.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  width = surface ? surface->w : 0;
  height = surface ? surface->h : 0;
}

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
    it = held_.emplace(key, Held{std::move(r), frame, false}).first;
  }
  it->second.frame = frame;
  return it->second.raster;
}

RasterCache::RasterPtr SurfacePainter::standIn(const Picture* picture, std::uint64_t frame) {
  // The sizes of one picture lie next to each other in held_, so searching from size 0 by 0 lands
  // on its first entry, if it has one. Stamping that entry keeps it through the clean-up in paint
  // until the right size arrives.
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
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DrawItem& d = list[i];
    if (!d.picture || d.picture->clear) continue;
    PixelRect px = picturePixels(d.rect, at);
    if (px.empty() || find(d.picture, px, frame)) continue;
    // Checked before the request, so a failed picture is neither asked for again nor counted as
    // missing.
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

bool SurfacePainter::paint(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  // Cairo's RGB24 is a 32-bit pixel with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
  // 7, which is what these masks test for.
  const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                      surface->format->Gmask == 0xFF00 && surface->format->Bmask == 0xFF;
  // Cairo draws into the window's pixels when their layout matches its own, else into a
  // buffer of its own that SDL then converts.
  std::vector<std::uint32_t> buffer;
  unsigned char* pixels = nullptr;
  int stride = 0;
  if (direct) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    pixels = static_cast<unsigned char*>(surface->pixels);
    stride = surface->pitch;
  } else {
    buffer.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    pixels = reinterpret_cast<unsigned char*>(buffer.data());
    stride = surface->w * 4;
  }
  cairo_surface_t* target = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24,
                                                                surface->w, surface->h, stride);
  cairo_t* cr = cairo_create(target);
  // Blackens the whole window first; the clip then keeps the items out of the bars around the
  // screen area.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  PixelRect area = screenArea(at);
  cairo_rectangle(cr, area.x, area.y, area.w, area.h);
  cairo_clip(cr);

  // Looks without marking anything, so that searching for the first visible item does not set
  // `painted` on a raster that may not be drawn.
  RasterLookup held = [&](const DrawItem& d, const PixelRect& px) -> RasterCache::RasterPtr {
    auto it = held_.find({d.picture, px.w, px.h});
    return it == held_.end() ? nullptr : it->second.raster;
  };
  bool firstTime = false;
  RasterLookup lookup = [&](const DrawItem& d, const PixelRect& px) {
    auto it = held_.find({d.picture, px.w, px.h});
    if (it == held_.end()) return standIn(d.picture, frame);
    it->second.frame = frame;
    firstTime = firstTime || !it->second.painted;
    it->second.painted = true;
    return it->second.raster;
  };
  composeDrawList(cr, list, lookup, at, firstVisibleItem(list, at, held));
  cairo_destroy(cr);
  // Cairo must have finished with the pixels before SDL unlocks or converts them.
  cairo_surface_flush(target);
  cairo_surface_destroy(target);

  if (direct) {
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        buffer.data(), surface->w, surface->h, 32, surface->w * 4, SDL_PIXELFORMAT_RGB888);
    if (from) {
      SDL_BlitSurface(from, nullptr, surface, nullptr);
      SDL_FreeSurface(from);
    }
  }
  SDL_UpdateWindowSurface(window_);

  // Let go of the rasters that were not wanted in this frame: the cache keeps them while its
  // budget allows.
  for (auto it = held_.begin(); it != held_.end();)
    it = it->second.frame == frame ? std::next(it) : held_.erase(it);
  return firstTime;
}

}  // namespace er
