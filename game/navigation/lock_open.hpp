#pragma once

// The reactions of the room to a solved lock, as one table. A lock writes its code into the
// locks' `buttonNo`; the lock-open handler bound behind the lock's control takes the code (or,
// for the two coin puzzles, the pattern on the board) when the place is still closed and its
// further conditions hold, and opens the place: the open view 0.18 s later, the unlock sound
// (and the place's own sound), the place's flag, and the code cleared.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflection.hpp"
#include "game/navigation/move_sounds.hpp"
#include "game/navigation/view_table.hpp"

namespace er {

class MoveManager;

namespace unlock {

// A further condition: a flag of the room or of the inventory that must be 1.
struct Need {
  enum class Source : std::uint8_t { None, Open, Cat, LightOn, Tama, Held };
  Source source = Source::None;
  std::uint8_t number = 0;  // t<number>open, cat<number>_In, tama<number>_In, haveItem<number>
};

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
  std::uint8_t place;  // opens t<place>open
  std::array<Need, 2> needs;
  view::ViewId openView;
  Effect extra = Effect::None;  // played after the unlock sound
};

extern const std::array<Row, 19> kRows;

// The first place's flag comes later than the others: the cabinet swings open 1.5 s after
// the unlock sound, and the back control is blocked meanwhile.
inline constexpr float kShowOpenViewAfter = 0.18f;
inline constexpr float kFirstPlaceFlagAfter = 1.5f;

}  // namespace unlock

// Adds the lock-open handlers, the first place's delayed step, `All` and `GAMESCENE`.
void addLockOpenHandlers(TypeBuilder<MoveManager>& t);

}  // namespace er
