/*
 * Draws SVG text through librsvg into a pixel buffer, and reworks such buffers afterwards.
 * rasteriseSvg yields premultiplied pixels at the full size asked for; classify then notes opacity
 * and collapses a flat picture, and unpremultiply converts to straight alpha. Collapsing first
 * leaves the conversion a single pixel to work on. A failed draw fills `error` and returns no
 * raster.
 */
#include "frontends/render/svg_rasteriser.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

namespace er {

namespace {

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

std::optional<Raster> rasteriseSvg(std::string_view svg, int width, int height,
                                   std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "empty pixel size";
    return std::nullopt;
  }
  GError* gerror = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror));
  if (!handle) {
    error = gerror ? gerror->message : "not an SVG picture";
    if (gerror) g_error_free(gerror);
    return std::nullopt;
  }
  // Pictures are drawn into rectangles of any shape, so the whole document is stretched to
  // the pixel size rather than fitted with its aspect ratio kept.
  gdouble docW = 0, docH = 0;
  // Without a usable size in pixels, as with a width in percent, the logical bounds of the whole
  // document (a null id) are used instead.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &docW, &docH) || docW <= 0 ||
      docH <= 0) {
    RsvgRectangle ink{}, logical{};
    if (!rsvg_handle_get_geometry_for_element(handle.get(), nullptr, &ink, &logical, nullptr) ||
        logical.width <= 0 || logical.height <= 0) {
      error = "the picture has no size (width, height or viewBox)";
      return std::nullopt;
    }
    docW = logical.width;
    docH = logical.height;
  }

  Raster raster;
  raster.width = width;
  raster.height = height;
  // Zero is fully transparent, the ground the picture is drawn on. The surface below borrows this
  // buffer, so it must not be resized while drawing goes on.
  raster.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(raster.pixels.data()), CAIRO_FORMAT_ARGB32, width, height,
      raster.strideBytes()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(surface.get()));
    return std::nullopt;
  }
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  // A 100 x 50 document drawn at 300 x 300 is scaled by 3 across and 6 down; the viewport stays in
  // document units.
  cairo_scale(cr.get(), width / docW, height / docH);
  RsvgRectangle viewport{0, 0, docW, docH};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
    error = gerror ? gerror->message : "librsvg could not draw the picture";
    if (gerror) g_error_free(gerror);
    return std::nullopt;
  }
  cairo_surface_flush(surface.get());
  return raster;
}

void unpremultiply(Raster& raster) {
  for (std::uint32_t& p : raster.pixels) {
    std::uint32_t a = p >> 24;
    // Alpha 0 would divide by zero, and alpha 255 changes nothing.
    if (a == 0 || a == 255) continue;
    auto channel = [&](int shift) {
      std::uint32_t c = (p >> shift) & 0xFF;
      // Adding a / 2 rounds to nearest: channel 64 under alpha 128 gives 16384 / 128 = 128. A
      // second pass would brighten it again, so a raster is converted once.
      return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    p = (a << 24) | channel(16) | channel(8) | channel(0);
  }
}

void classify(Raster& raster) {
  if (raster.pixels.empty() || raster.solid) return;
  const std::uint32_t first = raster.pixels[0];
  bool same = true, opaque = true;
  for (std::uint32_t p : raster.pixels) {
    same = same && p == first;
    opaque = opaque && (p >> 24) == 0xFF;
    if (!same && !opaque) break;
  }
  raster.opaque = opaque;
  if (!same) return;
  raster.width = raster.height = 1;
  raster.pixels.assign(1, first);
  // assign keeps the old capacity while bytes() counts one pixel; shrinking lets the memory follow
  // the count.
  raster.pixels.shrink_to_fit();
  raster.solid = true;
}

}  // namespace er
