/*
 * Fits the reference screen into a window and maps window pixels back to it. A placement is one
 * scale for both axes and a top-left offset, so the screen is not stretched.
 */
#include "frontends/desktop/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace er {

ScreenPlacement letterbox(int width, int height) {
  // Scale 0 marks a window without area; toReference() checks for it before dividing.
  if (width <= 0 || height <= 0) return {0, 0, 0};
  float scale = std::min(static_cast<float>(width) / kScreenWidth,
                         static_cast<float>(height) / kScreenHeight);
  ScreenPlacement p{scale, 0, 0};
  // Only the size is used, so the offset can still be zero. An odd spare pixel goes right or
  // below: 601 in 1000 leaves 199 and 200.
  PixelRect area = screenArea(p);
  p.x = (width - area.w) / 2;
  p.y = (height - area.h) / 2;
  return p;
}

PixelRect screenArea(const ScreenPlacement& p) {
  return {p.x, p.y, static_cast<int>(std::lround(kScreenWidth * p.scale)),
          static_cast<int>(std::lround(kScreenHeight * p.scale))};
}

std::optional<Vec2> toReference(const ScreenPlacement& p, float px, float py) {
  if (p.scale <= 0) return std::nullopt;
  Vec2 r{(px - static_cast<float>(p.x)) / p.scale, (py - static_cast<float>(p.y)) / p.scale};
  if (r.x < 0 || r.y < 0 || r.x > kScreenWidth || r.y > kScreenHeight) return std::nullopt;
  return r;
}

WindowSize fittedWindowSize(int usableWidth, int usableHeight) {
  // Leave room for the title bar and the frame the window manager adds.
  constexpr float kMargin = 0.92f;
  float scale = 1.0f;
  if (usableWidth > 0 && usableHeight > 0)
    scale = std::min({1.0f, kMargin * static_cast<float>(usableWidth) / kScreenWidth,
                      kMargin * static_cast<float>(usableHeight) / kScreenHeight});
  return {static_cast<int>(std::lround(kScreenWidth * scale)),
          static_cast<int>(std::lround(kScreenHeight * scale))};
}

}  // namespace er
