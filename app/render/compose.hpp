#pragma once

#include <cairo.h>

#include "app/render/pixel_rect.hpp"
#include "platform/draw_list.hpp"

namespace er {

class RasterCache;

// Draws a draw list with cairo, bottom first: each picture rasterised at the pixel size of
// its rectangle and multiplied by the item's colour, a picture-less item as a rectangle of
// its colour, every item cut to its clip.
void composeDrawList(cairo_t* cr, const DrawList& list, RasterCache& cache,
                     const ScreenPlacement& at);

}  // namespace er
