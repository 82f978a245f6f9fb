#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/locks/lock_controls.hpp"

namespace er {

// A dial lock: a row of wheels sharing one face list (Change<n>_Sp), one control per wheel.
struct DialLock {
  std::string_view controlPrefix;  // the control of wheel w is prefix + (w + 1)
  int wheels;
  int positions;  // the wheels turn through faces 0 … positions - 1
  std::array<std::int8_t, 5> answer;
  int answerWheels;  // the first this many wheels make the answer
  int guard;         // t<guard>open makes the lock inert
  LockClip clip;
};

inline constexpr auto kDialLocks = std::to_array<DialLock>({
    // Change1: the fourth wheel turns and sounds but is not part of the answer.
    {"Push_Change1_", 4, 10, {1, 6, 8}, 3, 5, LockClip::Push2},
    {"AAPush_Change2_", 3, 6, {0, 5, 3}, 3, 10, LockClip::Ki},
    {"AAPush_Change3_", 3, 5, {3, 1, 2}, 3, 11, LockClip::Ki},
    {"AAPush_Change4_", 5, 2, {1, 0, 1, 0, 1}, 5, 15, LockClip::Push1},
    {"Push_Change5_", 4, 6, {5, 5, 5, 5}, 4, 1, LockClip::Push1},
});

inline constexpr auto kDialControls =
    controlsOf<controlCount(kDialLocks, &DialLock::wheels)>(kDialLocks, &DialLock::wheels);

}  // namespace er
