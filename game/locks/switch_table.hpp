#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/locks/button_pass_manager.hpp"

namespace er {

// A multi-state switch lock: a row of wheels, each with a face list of its own
// (Iroiro<n>_<w>_Sp), one control per wheel.
struct SwitchLock {
  std::string_view controlPrefix;  // the control of wheel w is prefix + (w + 1)
  int wheels;
  int positions;  // every wheel turns through faces 0 … positions - 1 of its own list
  std::array<std::int8_t, 4> answer;
  int guard;  // t<guard>open makes the lock inert
  const Clip* ButtonPassManager::*clip;
};

inline constexpr std::array<SwitchLock, 6> kSwitchLocks{{
    {"APush_Iroiro1_", 4, 4, {1, 3, 3, 1}, 1, &ButtonPassManager::Ki_Oto},
    {"APush_Iroiro2_", 4, 4, {2, 0, 1, 3}, 6, &ButtonPassManager::push1},
    {"AAPush_Iroiro3_", 3, 8, {2, 6, 3}, 17, &ButtonPassManager::push1},
    {"Push_Iroiro4_", 4, 6, {3, 5, 5, 5}, 1, &ButtonPassManager::push1},
    {"Push_Iroiro5_", 4, 6, {3, 5, 5, 5}, 1, &ButtonPassManager::push1},
    {"Push_Iroiro6_", 4, 6, {3, 5, 5, 5}, 1, &ButtonPassManager::push1},
}};

// The face lists of each switch lock, in lock order.
inline constexpr std::array<ButtonPassManager::WheelFaces ButtonPassManager::*, 6> kSwitchFaces{
    &ButtonPassManager::iroiro1Sp, &ButtonPassManager::iroiro2Sp, &ButtonPassManager::iroiro3Sp,
    &ButtonPassManager::iroiro4Sp, &ButtonPassManager::iroiro5Sp, &ButtonPassManager::iroiro6Sp,
};

}  // namespace er
