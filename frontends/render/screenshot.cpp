/*
 * Draws the app's current draw list into an in-memory cairo image and writes that as a PNG. The
 * scale is checked first, then the image is painted black, composed from a raster cache shared per
 * pictures folder, and saved. A refused scale, a failed surface or a failed write sets `error` and
 * returns false.
 */
#include "frontends/render/screenshot.hpp"

#include <cairo.h>

#include <map>
#include <memory>
#include <mutex>

#include "app/app.hpp"
#include "frontends/render/compose.hpp"
#include "frontends/render/raster_cache.hpp"

namespace er {

namespace {

// Room for 27 full-screen rasters at scale 1: each takes 720 x 1280 x 4 = 3,686,400 bytes of a
// budget of 100,663,296.
constexpr std::size_t kScreenshotCacheBytes = 96u << 20;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

}  // namespace

RasterCache& sharedRasterCache(const std::string& pictureRoot) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<RasterCache>> caches;
  std::lock_guard lock(mutex);
  // Entries are never removed from the map, so the returned reference stays valid after the lock
  // is released.
  auto& cache = caches[pictureRoot];
  if (!cache)
    cache = std::make_unique<RasterCache>(pictureFolder(pictureRoot), kScreenshotCacheBytes);
  return *cache;
}

bool writeScreenshot(App& app, const std::string& path, std::string& error) {
  return writeScreenshotScaled(app, path, 1.0f, error);
}

bool writeScreenshotScaled(App& app, const std::string& path, float scale, std::string& error) {
  // Written as a negation so that NaN, which fails every comparison, is refused too; exactly 8 is
  // allowed.
  if (!(scale > 0) || scale > 8) {
    error = "the scale must lie between 0 and 8";
    return false;
  }
  const int width = static_cast<int>(std::lround(kScreenWidth * scale));
  const int height = static_cast<int>(std::lround(kScreenHeight * scale));
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(surface.get()));
    return false;
  }
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());

  DrawList list;
  app.drawList(list);
  RasterCache& cache = sharedRasterCache(app.config().assetRoot + "/pictures");
  ScreenPlacement at{scale, 0, 0};
  composeDrawList(cr.get(), list, cache, at);

  cairo_surface_flush(surface.get());
  cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace er
