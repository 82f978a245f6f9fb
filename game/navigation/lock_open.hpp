#pragma once

// The reactions of the room to a solved lock, as one table. A lock writes its code into the
// locks' `buttonNo`; the lock-open handler bound behind the lock's control takes the code (or,
// for the two coin puzzles, the pattern on the board) when the place is still closed and its
// further conditions hold, and opens the place: the open view 0.18 s later, the unlock sound
// (and the place's own sound), the place's flag, and the code cleared.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/reflection.hpp"
#include "game/navigation/move_sounds.hpp"
#include "game/navigation/view_table.hpp"
#include "game/rules/condition.hpp"

namespace er {

class MoveManager;

namespace unlock {

// The coins a board's positions must hold, in order; board 0 means the code decides.
struct Coins {
  std::uint8_t board = 0;  // 1: Coin_In, 2: Coin_In2
  std::uint8_t count = 0;
  std::array<std::int32_t, 4> values{};
};

struct Row {
  std::string_view handler;
  std::int32_t code;  // the buttonNo taken; unused when `coins` names a board
  Coins coins;
  std::uint8_t place;                    // opens t<place>open
  std::array<rule::Condition, 2> needs;  // further flags of the room or the inventory
  view::ViewId openView;
  Effect extra = Effect::None;  // played after the unlock sound
};

// One row per place; MoveManager publishes one lock-open handler per row.
extern const std::span<const Row> kRows;

// The first place's flag comes later than the others: the cabinet swings open 1.5 s after
// the unlock sound, and the back control is blocked meanwhile.
inline constexpr float kShowOpenViewAfter = 0.18f;
inline constexpr float kFirstPlaceFlagAfter = 1.5f;

}  // namespace unlock

// Adds the lock-open handlers, the first place's delayed step, `All` and `GAMESCENE`.
void addLockOpenHandlers(TypeBuilder<MoveManager>& t);

}  // namespace er
