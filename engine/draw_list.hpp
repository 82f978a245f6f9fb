#pragma once

#include <vector>

#include "engine/geometry.hpp"

namespace er {

struct Picture;
class SceneObject;

// One thing to draw, bottom first: a picture (or, without one, a plain rectangle of the
// colour) stretched into `rect`, cut to `clip`, with alpha already clamped to 0 ... 1.
struct DrawItem {
  const Picture* picture = nullptr;
  Color color{};
  ScreenRect rect{};
  ScreenRect clip{};
  bool clipped = false;
  const SceneObject* object = nullptr;
};

using DrawList = std::vector<DrawItem>;

}  // namespace er
