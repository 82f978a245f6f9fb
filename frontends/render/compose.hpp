#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>

#include "engine/draw_list.hpp"
#include "frontends/render/pixel_rect.hpp"
#include "frontends/render/raster_cache.hpp"

namespace er {

// The raster to draw for a picture item whose rectangle covers `pixels`: ideally of exactly
// that size; one of another size stands in, scaled; null draws nothing.
using RasterLookup =
    std::function<RasterCache::RasterPtr(const DrawItem& item, const PixelRect& pixels)>;

// Draws a draw list with cairo, bottom first, from item `first` on: each picture from its
// raster multiplied by the item's colour, a picture-less item as a rectangle of its colour,
// every item cut to its clip.
void composeDrawList(cairo_t* cr, const DrawList& list, const RasterLookup& lookup,
                     const ScreenPlacement& at, std::size_t first = 0);
// The same, rasterising each picture at its pixel size through the cache when needed.
void composeDrawList(cairo_t* cr, const DrawList& list, RasterCache& cache,
                     const ScreenPlacement& at);

// Whether any of the item lies on the reference screen, inside its clip.
bool onScreen(const DrawItem& item);

// An alpha this close to 1 shows nothing of what lies under it on an 8-bit screen.
inline constexpr float kOpaqueAlpha = 254.5f / 255.0f;

// Whether a picture item is known to be opaque, its rectangle covering `pixels`.
using OpaqueTest = std::function<bool(const DrawItem& item, const PixelRect& pixels)>;

// The first item that shows: nothing under an opaque cover of the whole reference screen can
// be seen. A picture covers only once it is known to be opaque.
std::size_t firstVisibleItem(const DrawList& list, const ScreenPlacement& at,
                             const OpaqueTest& opaque);
// The same, knowing the rasters that `raster` finds (null: unknown).
std::size_t firstVisibleItem(const DrawList& list, const ScreenPlacement& at,
                             const RasterLookup& raster);

}  // namespace er
