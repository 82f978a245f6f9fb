/*
 * Paints draw items onto a cairo context in list order, so later items cover earlier ones. Each
 * item's rectangle is turned into device pixels first, and the raster cache is asked for the
 * picture at exactly that size. Colour is applied in two parts: red, green and blue by tinting a
 * copy of the pixels, alpha when painting.
 */
#include "app/render/compose.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/render/raster_cache.hpp"
#include "platform/assets.hpp"

namespace er {

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A surface over a raster's pixels; a tinted copy when the item's colour is not white.
Surface pictureSurface(const Raster& raster, const Color& c, std::vector<std::uint32_t>& tinted) {
  const std::uint32_t* pixels = raster.pixels.data();
  if (c.r < 1 || c.g < 1 || c.b < 1) {
    // The tint goes into a copy because the raster belongs to the cache and may be drawn again in
    // another colour.
    tinted = raster.pixels;
    auto scale = [](std::uint32_t p, int shift, float f) {
      // Adding 0.5 rounds to the nearest value: 201 at 0.5 gives 101.
      auto v = static_cast<float>((p >> shift) & 0xFF) * std::clamp(f, 0.0f, 1.0f) + 0.5f;
      return static_cast<std::uint32_t>(v) << shift;
    };
    for (std::uint32_t& p : tinted)
      p = (p & 0xFF000000u) | scale(p, 16, c.r) | scale(p, 8, c.g) | scale(p, 0, c.b);
    pixels = tinted.data();
  }
  // Cairo keeps this pointer and copies nothing, so the pixels must outlive the painting. The
  // surface serves only as a source, which is why the const can be cast away.
  return Surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels)), CAIRO_FORMAT_ARGB32,
      raster.width, raster.height, raster.strideBytes()));
}

void composeItem(cairo_t* cr, const DrawItem& item, RasterCache& cache, const ScreenPlacement& at) {
  PixelRect px = picturePixels(item.rect, at);
  // Leaves before cairo_save, keeping saves and restores paired.
  if (px.empty()) return;
  cairo_save(cr);
  if (item.clipped) {
    PixelRect clip = clipPixels(item.clip, at);
    cairo_rectangle(cr, clip.x, clip.y, clip.w, clip.h);
    cairo_clip(cr);
  }
  const Color& c = item.color;
  if (!item.picture) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_rectangle(cr, px.x, px.y, px.w, px.h);
    cairo_fill(cr);
  } else if (RasterCache::RasterPtr raster = cache.get(item.picture->id, px.w, px.h)) {
    // Declared before `source` so that it is destroyed after it.
    std::vector<std::uint32_t> tinted;
    Surface source = pictureSurface(*raster, c, tinted);
    cairo_set_source_surface(cr, source.get(), px.x, px.y);
    if (raster->solid) {
      // One pixel stands for the whole picture: spread it over the rectangle.
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      // The padded source has no edge and painting fills the whole clip, so without this the
      // colour would spread beyond the item.
      cairo_rectangle(cr, px.x, px.y, px.w, px.h);
      cairo_clip(cr);
    }
    cairo_paint_with_alpha(cr, c.a);
  }
  // Also drops the source set above, whose tinted pixels are gone by now; draw nothing between
  // that block and here.
  cairo_restore(cr);
}

}  // namespace

void composeDrawList(cairo_t* cr, const DrawList& list, RasterCache& cache,
                     const ScreenPlacement& at) {
  for (const DrawItem& item : list) composeItem(cr, item, cache, at);
}

}  // namespace er
