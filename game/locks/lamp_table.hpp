#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/locks/lock_controls.hpp"

namespace er {

// A lamp lock: a row of lamps (Tentou<n>_Go, state Tentou<n>_In), one switch per lamp.
struct LampLock {
  std::string_view controlPrefix;  // the switch of lamp i is prefix + (i + 1)
  int lamps;
  std::array<std::int8_t, 7> answer;  // 1 = lit, lamp 0 first
  int guard;                          // t<guard>open makes the lock inert
  LockClip clip;
};

inline constexpr auto kLampLocks = std::to_array<LampLock>({
    {"APush_Tentou1_", 6, {1, 1, 0, 0, 1, 1}, 7, LockClip::Push2},
    {"AAPush_Tentou2_", 7, {1, 0, 1, 0, 1, 0, 0}, 14, LockClip::Ki},
    // All dark is right: these two are right only after a lamp went on and off again.
    {"Push_Tentou3_", 6, {0, 0, 0, 0, 0, 0}, 1, LockClip::Push1},
    {"Push_Tentou4_", 6, {0, 0, 0, 0, 0, 0}, 1, LockClip::Push1},
});

inline constexpr auto kLampControls =
    controlsOf<controlCount(kLampLocks, &LampLock::lamps)>(kLampLocks, &LampLock::lamps);

}  // namespace er
