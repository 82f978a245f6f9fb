#pragma once

// What the frontends may ask of the game's screen without knowing its managers: which button
// is the room's back control, which object moves when the view changes, which pictures the
// managers may swap into images (for drawing ahead), and what the player's words need to
// know: the room's view, the item bar's slots, what is held and how many locks are open.

#include <bitset>
#include <string>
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

// The room's view on screen ("USIRO"), or "" outside the room.
std::string roomView(const Runtime& rt);

// The slot of the item bar (1 … 10) whose image is `object`, or 0.
int itemSlot(const Runtime& rt, const SceneObject& object);

// The items held now: bit i for item i + 1.
std::bitset<64> heldItems(const Runtime& rt);

// How many places are open: the lock-open flags and the front door.
int openPlaces(const Runtime& rt);

}  // namespace er
