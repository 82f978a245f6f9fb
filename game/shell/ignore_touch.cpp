/*
 * Rejects every tap, whatever the button or the position.
 */
#include "game/shell/ignore_touch.hpp"

namespace er {

bool ignoreTouchHitTest(const Button&, Vec2) {
  return false;
}

}  // namespace er
