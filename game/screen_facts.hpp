#pragma once

// What the frontends may ask of the game's screen without knowing its managers: which button
// is the room's back control, which object moves when the view changes, and which pictures
// the managers may swap into images (for drawing ahead).

#include <vector>

namespace er {

class Runtime;
class SceneObject;
struct Picture;

// Whether the object's button runs the room's back control.
bool isBackControl(const SceneObject& object);

// The room canvas, which the navigation moves to show a view; null outside the room.
const SceneObject* viewCanvas(const Runtime& rt);

// The pictures that the room's managers swap into images (fades, lock faces, item icons,
// walkthrough pages) and the back control's looks, in field order; appended to `out`.
void swappablePictures(const Runtime& rt, std::vector<const Picture*>& out);

}  // namespace er
