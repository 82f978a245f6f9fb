#pragma once

// The transition fade: a flip-book of 14 pictures on a full-screen image, 27 steps 0.02 s
// apart (0, 1, …, 13, 12, …, 1, 0). While the screen is fully covered, at step 13, the fade
// switch picks the new view from the one on screen. The room has two such chains; only the
// first has a switch.

#include <array>
#include <string>
#include <string_view>

#include "game/navigation/navigation_rows.hpp"
#include "game/navigation/view_table.hpp"

namespace er::fade {

inline constexpr int kLastStep = 26;
inline constexpr int kCoveredStep = 13;
inline constexpr float kStepSeconds = 0.02f;

// The picture entry that step `step` shows.
constexpr int entryOf(int step) {
  return step <= kCoveredStep ? step : kLastStep - step;
}

// The handler name of step `step` of chain `chain` (0: "AAAFADE_0", "FADE_1" …;
// 1: "AAAFADE2_0", "FADE2_1" …).
std::string stepName(int chain, int step);

// A row of the fade switch: on `current`, while `when` holds (the room dark or lit), show
// `to` (or keep the view) and show pictures 1 to 3 of cat `cat` (0: none).
struct SwitchRow {
  view::ViewId current;
  rule::Condition when;
  view::ViewId to;
  int cat;
};

// The first row that matches the view on screen, or null (the view stays).
const SwitchRow* switchRow(view::ViewId current, const rule::FlagReader& flags);

}  // namespace er::fade
