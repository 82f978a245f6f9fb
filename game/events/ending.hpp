#pragma once

// The ending, timed from the tap that opens the front door: the room fades out to cream
// (the door's own step), the game-clear picture fades in 4.5 s later, the congratulation
// follows 4 s after that and the end screen 2 s later. Each step only shows, moves or
// schedules; nothing is hidden or recorded. From the end screen the player goes back to the
// title, with the game kept, or opens the game's store page.

#include <array>
#include <string_view>

#include "engine/reflection.hpp"

namespace er {

class MoveManager;
class SceneObject;

namespace ending {

struct Step {
  std::string_view handler;
  SceneObject* MoveManager::*shows;
  float nextAfter;  // the next step follows after this many seconds (0: the last step)
};

extern const std::array<Step, 3> kSteps;

inline constexpr float kFirstStepAfter = 4.5f;  // after the door opens

}  // namespace ending

// Adds the ending's steps and the end screen's two buttons.
void addEndingHandlers(TypeBuilder<MoveManager>& t);

}  // namespace er
