#pragma once

#include <vector>

#include "engine/draw_list.hpp"
#include "engine/geometry.hpp"

namespace er {

struct Picture;

// A picture that may come on screen soon, in the rectangle it would have there.
struct UpcomingPicture {
  const Picture* picture = nullptr;
  ScreenRect rect{};
};

class SceneObject;

// Guesses what the next taps will show, from the scene's root objects and what is on screen
// now, best guess first: hidden objects that lie on screen (an opened lid, a dialog, a lamp),
// a button's other picture, then what lies just outside a clipping window (the room's
// neighbouring views). Pictures in `drawn` are left out, and so are clear pictures.
std::vector<UpcomingPicture> upcomingPictures(const std::vector<const SceneObject*>& roots,
                                              const DrawList& drawn);

}  // namespace er
