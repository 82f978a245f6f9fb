/*
 * Paints a draw list onto a cairo context, later items over earlier ones. For each item the
 * reference rectangle becomes pixels, a lookup supplies the raster for that pixel size, and the
 * raster is tinted, clipped and blended; an item without a picture is a filled rectangle. A caller
 * can first ask firstVisibleItem where an opaque full-screen cover lies and start from that index,
 * so that what it hides is not drawn. Rasters must hold premultiplied pixels, as cairo's ARGB32
 * format expects.
 */
#include "frontends/render/compose.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/assets.hpp"
#include "frontends/render/raster_cache.hpp"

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
    tinted = raster.pixels;
    // Colour channels are scaled and rounded while alpha stays as it is: 200 at 0.5 gives 100.5,
    // cut to 100. The clamp keeps the result within its 8 bits.
    auto scale = [](std::uint32_t p, int shift, float f) {
      auto v = static_cast<float>((p >> shift) & 0xFF) * std::clamp(f, 0.0f, 1.0f) + 0.5f;
      return static_cast<std::uint32_t>(v) << shift;
    };
    for (std::uint32_t& p : tinted)
      p = (p & 0xFF000000u) | scale(p, 16, c.r) | scale(p, 8, c.g) | scale(p, 0, c.b);
    pixels = tinted.data();
  }
  // Cairo borrows these pixels without copying them, so the raster or `tinted` must outlive the
  // surface. The const_cast only meets cairo's signature: the surface is used as a source.
  return Surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels)), CAIRO_FORMAT_ARGB32,
      raster.width, raster.height, raster.strideBytes()));
}

void composeItem(cairo_t* cr, const DrawItem& item, const RasterLookup& lookup,
                 const ScreenPlacement& at) {
  PixelRect px = picturePixels(item.rect, at);
  // A side under half a pixel rounds to 0; such an item is dropped before the lookup and before a
  // scale by zero.
  if (px.empty()) return;
  RasterCache::RasterPtr raster;
  if (item.picture) {
    if (item.picture->clear) return;
    raster = lookup(item, px);
    if (!raster || raster->transparent()) return;
  }
  cairo_save(cr);
  if (item.clipped) {
    PixelRect clip = clipPixels(item.clip, at);
    cairo_rectangle(cr, clip.x, clip.y, clip.w, clip.h);
    cairo_clip(cr);
  }
  const Color& c = item.color;
  if (!raster) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_rectangle(cr, px.x, px.y, px.w, px.h);
    cairo_fill(cr);
    cairo_restore(cr);
    return;
  }
  std::vector<std::uint32_t> tinted;
  Surface source = pictureSurface(*raster, c, tinted);
  // The paint below fills the whole clip, and the PAD extend continues the edge pixels outwards,
  // so this clip is what confines the picture to its rectangle.
  cairo_rectangle(cr, px.x, px.y, px.w, px.h);
  cairo_clip(cr);
  cairo_translate(cr, px.x, px.y);
  // A solid raster is 1 x 1, so over 300 x 200 pixels it is scaled by 300 and 200.
  const bool exact = raster->width == px.w && raster->height == px.h;
  if (!exact)  // a stand-in of another size, or one pixel spread over the rectangle
    cairo_scale(cr, static_cast<double>(px.w) / raster->width,
                static_cast<double>(px.h) / raster->height);
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  if (exact || raster->solid) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  if (raster->opaque && c.a >= 1)
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);  // nothing under it shows: a plain copy
  cairo_paint_with_alpha(cr, c.a);
  cairo_restore(cr);
}

bool covers(const ScreenRect& r, const ScreenRect& what) {
  return r.x <= what.x && r.y <= what.y && r.x + r.w >= what.x + what.w &&
         r.y + r.h >= what.y + what.h;
}

}  // namespace

bool onScreen(const DrawItem& item) {
  ScreenRect r = item.rect.intersect({0, 0, kScreenWidth, kScreenHeight});
  if (item.clipped) r = r.intersect(item.clip);
  return !r.empty();
}

std::size_t firstVisibleItem(const DrawList& list, const ScreenPlacement& at,
                             const OpaqueTest& opaque) {
  const ScreenRect screen{0, 0, kScreenWidth, kScreenHeight};
  // Goes from the top item down, so the highest cover wins: with covers at 1 and 3 the answer is
  // 3. With no cover the answer is 0, which draws everything.
  for (std::size_t i = list.size(); i-- > 0;) {
    const DrawItem& d = list[i];
    if (d.color.a < kOpaqueAlpha || !covers(d.rect, screen)) continue;
    if (d.clipped && !covers(d.clip, screen)) continue;
    if (!d.picture) return i;
    if (!d.picture->clear && opaque(d, picturePixels(d.rect, at))) return i;
  }
  return 0;
}

std::size_t firstVisibleItem(const DrawList& list, const ScreenPlacement& at,
                             const RasterLookup& raster) {
  return firstVisibleItem(list, at, OpaqueTest([&](const DrawItem& d, const PixelRect& px) {
                            RasterCache::RasterPtr r = raster(d, px);
                            return r && r->opaque;
                          }));
}

void composeDrawList(cairo_t* cr, const DrawList& list, const RasterLookup& lookup,
                     const ScreenPlacement& at, std::size_t first) {
  for (std::size_t i = first; i < list.size(); ++i) composeItem(cr, list[i], lookup, at);
}

void composeDrawList(cairo_t* cr, const DrawList& list, RasterCache& cache,
                     const ScreenPlacement& at) {
  RasterLookup get = [&cache](const DrawItem& item, const PixelRect& px) {
    // `item.picture` is set here, as composeItem calls the lookup only for items with a picture.
    return cache.get(item.picture->id, px.w, px.h);
  };
  composeDrawList(cr, list, get, at, 0);
}

}  // namespace er
