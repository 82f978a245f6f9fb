#pragma once

#include <optional>

#include "engine/geometry.hpp"
#include "frontends/render/pixel_rect.hpp"

namespace er {

// Where the portrait reference screen lies in a window of `width` x `height` pixels: as
// large as fits whole, centred, with bars on the other sides.
ScreenPlacement letterbox(int width, int height);
// The window pixels the reference screen covers under `placement`.
PixelRect screenArea(const ScreenPlacement& placement);
// A window pixel as a point of the reference screen; none in the bars.
std::optional<Vec2> toReference(const ScreenPlacement& placement, float px, float py);

struct WindowSize {
  int width = 0, height = 0;
};
// The first window size: the reference size, shrunk to fit a display's usable area with a
// margin for the window's frame; never grown.
WindowSize fittedWindowSize(int usableWidth, int usableHeight);

}  // namespace er
