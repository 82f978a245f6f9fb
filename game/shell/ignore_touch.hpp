#pragma once

#include "engine/scene_object.hpp"

namespace er {

// A button whose hit test always fails: a tap on it reaches whatever lies behind it.
bool ignoreTouchHitTest(const Button&, Vec2);

}  // namespace er
