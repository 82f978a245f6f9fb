#pragma once

#include <array>
#include <string_view>

#include "game/locks/transition_rule.hpp"

namespace er {

// A flash-button lock: one flash object per control (Tika<n>_Go), shown from a press until
// the reset 0.2 s later. Its guard stops the flash and the sound, never the counter.
struct FlashLock {
  std::string_view reset;  // hides all the lock's flashes
  int flashes;
  int guard;  // t<guard>open
};

inline constexpr auto kFlashLocks = std::to_array<FlashLock>({
    {"TIKA1_MODORU", 4, 8},
    {"TIKA2_MODORU", 9, 12},
    {"TIKA3_MODORU", 4, 16},
    {"TIKA4_MODORU", 6, 1},
});

struct FlashControl {
  std::string_view control;
  int lock;
  int flash;  // the flash object it shows
  TransitionRule rule;
};

// Tika4's controls only ever reach 3, a code no lock-open handler takes: the lock has no
// answer.
inline constexpr auto kFlashControls = std::to_array<FlashControl>({
    {"APush_Tika1_1", 0, 0, transitions({{1, 2}}, 0)},
    {"APush_Tika1_2", 0, 1, transitions({{4, 5}}, 1)},
    {"APush_Tika1_3", 0, 2, transitions({{3, 4}}, 0)},
    {"APush_Tika1_4", 0, 3, transitions({{2, 3}}, 0)},
    {"AAPush_Tika2_1", 1, 0, transitions({{1, 2}}, 0)},
    {"AAPush_Tika2_2", 1, 1, transitions({}, 0)},
    {"AAPush_Tika2_3", 1, 2, transitions({}, 1)},
    {"AAPush_Tika2_4", 1, 3, transitions({}, 0)},
    {"AAPush_Tika2_5", 1, 4, transitions({{2, 3}}, 0)},
    {"AAPush_Tika2_6", 1, 5, transitions({}, 0)},
    {"AAPush_Tika2_7", 1, 6, transitions({}, 0)},
    {"AAPush_Tika2_8", 1, 7, transitions({}, 0)},
    {"AAPush_Tika2_9", 1, 8, transitions({{3, 4}}, 0)},
    {"AAPush_Tika3_1", 2, 0, transitions({{2, 3}, {4, 5}}, 0)},
    {"AAPush_Tika3_2", 2, 1, transitions({}, 1)},
    {"AAPush_Tika3_3", 2, 2, transitions({{1, 2}}, 0)},
    {"AAPush_Tika3_4", 2, 3, transitions({{3, 4}}, 0)},
    {"Push_Tika4_1", 3, 0, transitions({{2, 3}}, 0)},
    {"Push_Tika4_2", 3, 1, transitions({{2, 3}}, 0)},
    {"Push_Tika4_3", 3, 2, transitions({{2, 3}}, 0)},
    {"Push_Tika4_4", 3, 3, transitions({{2, 3}}, 0)},
    {"Push_Tika4_5", 3, 4, transitions({{2, 3}}, 0)},
    {"Push_Tika4_6", 3, 5, transitions({{2, 3}}, 0)},
});

}  // namespace er
