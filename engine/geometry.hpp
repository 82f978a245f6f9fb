#pragma once

// Scene units: the portrait reference screen is 720 x 1280 units with the origin at its
// centre and y pointing up. Screen points (taps, console, frontends) are reference pixels
// from the top left with y pointing down.

namespace er {

inline constexpr float kScreenWidth = 720.0f;
inline constexpr float kScreenHeight = 1280.0f;

struct Vec2 {
  float x = 0, y = 0;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// An axis-aligned rectangle in screen reference pixels (top-left corner, size).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  ScreenRect intersect(const ScreenRect& o) const;
  bool empty() const { return w <= 0 || h <= 0; }
};

inline Vec2 sceneToScreen(Vec2 s) {
  return {s.x + kScreenWidth / 2, kScreenHeight / 2 - s.y};
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace er
