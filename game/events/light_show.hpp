#pragma once

// The light on the balcony. Its switch turns the light on: a transition fade later, the four
// paper lanterns blink one per second in the order red, yellow, green, blue, red, green, then
// one dark second, for as long as the room scene lives. That order is the key order of the
// lantern lock under the floorboard.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflection.hpp"

namespace er {

class MoveManager;

namespace light {

// One step of the blinking: the lantern it lights and the one it puts out (-1: none); the
// light is lit before the other goes out.
struct Step {
  std::string_view handler;
  std::int8_t shows;
  std::int8_t hides;
};

// Each step schedules the next one, the last one the first.
inline constexpr std::array<Step, 7> kSteps = {{
    {"LIGHT_1", 0, -1},
    {"LIGHT_2", 1, 0},
    {"LIGHT_3", 2, 1},
    {"LIGHT_4", 3, 2},
    {"LIGHT_5", 0, 3},
    {"LIGHT_6", 2, 0},
    {"LIGHT_7", -1, 2},
}};
inline constexpr float kStepSeconds = 1.0f;

// Switching on: the fade starts 1 s after the tap, the blinking 2 s after that.
inline constexpr float kFadeAfter = 1.0f;
inline constexpr float kBlinkAfter = 2.0f;

}  // namespace light

// Adds the switch, the switching-on steps and the seven blinking steps.
void addLightShowHandlers(TypeBuilder<MoveManager>& t);

}  // namespace er
