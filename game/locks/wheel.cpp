/*
 * Turns a wheel by finding the picture it shows in the face list and putting the next one there; a
 * face is tested by the same pointer comparison.
 */
#include "game/locks/wheel.hpp"
#include "game/locks/button_pass_manager.hpp"

#include "engine/scene_object.hpp"

namespace er {

void turnWheel(SceneObject& wheel, const std::vector<const Picture*>& faces, int positions) {
  for (int k = 0; k < positions; ++k) {
    if (wheel.image->picture != faces[k]) continue;
    // With 4 positions, face 3 goes to 0. Returning at once keeps the next pass from matching the
    // picture just set.
    wheel.image->picture = faces[static_cast<std::size_t>(k + 1 == positions ? 0 : k + 1)];
    return;
  }
}

bool showsFace(const SceneObject& wheel, const std::vector<const Picture*>& faces, int face) {
  return wheel.image->picture == faces[face];
}

}  // namespace er
