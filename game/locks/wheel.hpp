#pragma once

#include <vector>

namespace er {

class SceneObject;
struct Picture;

// A wheel's state is nothing but the picture its image shows, compared by identity with its
// face list.

// Turns the wheel one face on among faces 0 … positions - 1 (the last back to the first). A
// wheel showing none of them stays as it is.
void turnWheel(SceneObject& wheel, const std::vector<const Picture*>& faces, int positions);

// Whether the wheel shows the very picture of face `face`.
bool showsFace(const SceneObject& wheel, const std::vector<const Picture*>& faces, int face);

}  // namespace er
