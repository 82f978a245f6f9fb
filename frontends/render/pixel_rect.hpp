#pragma once

#include <cmath>

#include "engine/geometry.hpp"

namespace er {

// A rectangle in whole pixels of a target (a window, a screenshot).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// Where the reference screen lies on a target: its scale and its top-left corner in pixels.
struct ScreenPlacement {
  float scale = 1;
  int x = 0, y = 0;
};

// The pixels a picture's rectangle covers. The size is rounded on its own, so a picture that
// moves by a fraction of a pixel keeps one raster size and is never resampled.
inline PixelRect picturePixels(const ScreenRect& r, const ScreenPlacement& p) {
  return {p.x + static_cast<int>(std::lround(r.x * p.scale)),
          p.y + static_cast<int>(std::lround(r.y * p.scale)),
          static_cast<int>(std::lround(r.w * p.scale)),
          static_cast<int>(std::lround(r.h * p.scale))};
}

// The pixels a clip rectangle covers: its edges are rounded, so neighbouring clips meet.
inline PixelRect clipPixels(const ScreenRect& r, const ScreenPlacement& p) {
  int x0 = static_cast<int>(std::lround(r.x * p.scale)),
      y0 = static_cast<int>(std::lround(r.y * p.scale));
  int x1 = static_cast<int>(std::lround((r.x + r.w) * p.scale)),
      y1 = static_cast<int>(std::lround((r.y + r.h) * p.scale));
  return {p.x + x0, p.y + y0, x1 - x0, y1 - y0};
}

}  // namespace er
