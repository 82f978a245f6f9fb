#pragma once

// The three cats. With the right food selected in the item bar, a tap on a feeding spot puts
// it out; 2 s later a transition fade takes the player to where the cat will lie, and 2 s
// after that a second fade brings the cat there. A cat once come stays: its flag is set at
// the tap and restored at every scene start.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflection.hpp"

namespace er {

class MoveManager;

namespace cats {

struct Cat {
  std::string_view feed;        // the feeding spot's handler
  std::string_view firstFade;   // 2 s later: the fade to the cat's place
  std::string_view secondFade;  // 2 s after that: the fade that brings the cat
  std::int32_t slot;            // the item-bar slot that must be selected
  std::int8_t heldItem;         // an item that must be held as well (0: none)
};

// Tora takes the warm milk (any item shown in slot 6), Panda the biscuits (item 16, also in
// slot 6), Mochi the tuna (item 18, in slot 8).
inline constexpr std::array<Cat, 3> kCats = {{
    {"AAAAACat1", "CAT1_1", "CAT1_2", 6, 0},
    {"AAAAACat2", "CAT2_1", "CAT2_2", 6, 16},
    {"AAAAACat3", "CAT3_1", "CAT3_2", 8, 18},
}};

inline constexpr float kFirstFadeAfter = 2.0f;
inline constexpr float kSecondFadeAfter = 2.0f;

}  // namespace cats

// Adds the feeding spots and the two fade steps of each cat.
void addCatEventHandlers(TypeBuilder<MoveManager>& t);

}  // namespace er
