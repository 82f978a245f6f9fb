#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/locks/lock_controls.hpp"

namespace er {

// A multi-state switch lock: a row of wheels, each with a face list of its own
// (Iroiro<n>_<w>_Sp), one control per wheel.
struct SwitchLock {
  std::string_view controlPrefix;  // the control of wheel w is prefix + (w + 1)
  int wheels;
  int positions;  // every wheel turns through faces 0 … positions - 1 of its own list
  std::array<std::int8_t, 4> answer;
  int guard;  // t<guard>open makes the lock inert
  LockClip clip;
};

inline constexpr auto kSwitchLocks = std::to_array<SwitchLock>({
    {"APush_Iroiro1_", 4, 4, {1, 3, 3, 1}, 1, LockClip::Ki},
    {"APush_Iroiro2_", 4, 4, {2, 0, 1, 3}, 6, LockClip::Push1},
    {"AAPush_Iroiro3_", 3, 8, {2, 6, 3}, 17, LockClip::Push1},
    {"Push_Iroiro4_", 4, 6, {3, 5, 5, 5}, 1, LockClip::Push1},
    {"Push_Iroiro5_", 4, 6, {3, 5, 5, 5}, 1, LockClip::Push1},
    {"Push_Iroiro6_", 4, 6, {3, 5, 5, 5}, 1, LockClip::Push1},
});

inline constexpr auto kSwitchControls =
    controlsOf<controlCount(kSwitchLocks, &SwitchLock::wheels)>(kSwitchLocks, &SwitchLock::wheels);

// Every switch lock has room for this many wheels, each with a face list of its own.
inline constexpr std::size_t kSwitchWheelLists = 4;

}  // namespace er
