/*
 * Handles taps on the coin boards and the set boards from two tables, so that one routine serves
 * all boards of a kind. addBoardHandlers registers a named handler for each position and packs the
 * board's row and the position into one number, which pressCoin and pressSet take apart again. The
 * handlers change only the boards' numbers, the selection and its frame, and play a sound; the
 * pictures and pieces follow in the inventory's per-frame step.
 */
#include "game/inventory/boards.hpp"

#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

namespace boards {

using I = ItemManager;

// clang-format off
const std::array<CoinBoard, 4> kCoinBoards = {{
    // The grille's lock box: mouse, cat and dog tokens.
    {"APush_Coin_", &I::Coin_In, 3, 9, 3, {{{7, 1, 0}, {8, 2, 0}, {9, 3, 0}}},
     &I::Coin_Go, [](const I& m, std::size_t i) -> const auto& { return m.coinSp[i]; }},
    // The book box: the four dated coins; the later coins only once they are held.
    {"AAPush_Coin2_", &I::Coin_In2, 4, 18, 4, {{{2, 4, 0}, {7, 3, 17}, {9, 1, 19}, {10, 2, 20}}},
     &I::Coin_Go2, [](const I& m, std::size_t i) -> const auto& { return m.coin2Sp[i]; }},
    {"Push_Coin3_", &I::Coin_In3, 3, 5, 3, {{{1, 1, 0}, {2, 2, 0}, {4, 3, 0}}},
     &I::Coin_Go3, [](const I& m, std::size_t i) -> const auto& { return m.coin3Sp[i]; }},
    {"Push_Coin4_", &I::Coin_In4, 3, 5, 3, {{{1, 1, 0}, {2, 2, 0}, {4, 3, 0}}},
     &I::Coin_Go4, [](const I& m, std::size_t i) -> const auto& { return m.coin4Sp[i]; }},
}};
// clang-format on

const std::array<SetBoard, 4> kSetBoards = {{
    {"ASet_", "ASet_Miss", &I::Set_In, &I::Set_Go},
    {"ASet2_", "ASet2_Miss", &I::Set_In2, &I::Set_Go2},
    {"ASet3_", "ASet3_Miss", &I::Set_In3, &I::Set_Go3},
    {"ASet4_", "ASet4_Miss", &I::Set_In4, &I::Set_Go4},
}};

}  // namespace boards

namespace {

// The coin the selected slot lays on the board, or 0.
std::int32_t coinToLay(const ItemManager& m, const boards::CoinBoard& b) {
  // The first matching row wins. On the second board slot 7 lays coin 3, but only while item 17 is
  // held. The zero test must come first, since held(0) would read before the start of haveItem.
  for (std::size_t i = 0; i < b.lays; ++i) {
    const boards::Lay& l = b.lay[i];
    if (m.item_Flame_Set == l.slot && (l.needsHeld == 0 || m.held(l.needsHeld))) return l.coin;
  }
  return 0;
}

}  // namespace

void ItemManager::pressCoin(int code) {
  // Code 18 is row 1, position 2: the third position of the second board.
  const boards::CoinBoard& b = boards::kCoinBoards[static_cast<std::size_t>(code / 16)];
  std::int32_t& lying = (this->*b.values)[static_cast<std::size_t>(code % 16)];
  // closedBy counts from 1 and tOpen from 0, so 9 reads tOpen[8]. room() is valid only after
  // start() has run.
  if (room().tOpen[static_cast<std::size_t>(b.closedBy - 1)] != 0) return;
  if (const std::int32_t coin = coinToLay(*this, b); coin != 0 && lying == 0) {
    lying = coin;
    play(push1);
    item_Flame_Set = 0;
    Flame_Display();
  } else if (lying != 0) {
    // An occupied position gives its coin back whatever is selected.
    lying = 0;
    play(push1);
  }
}

void ItemManager::pressSet(int code) {
  const boards::SetBoard& b = boards::kSetBoards[static_cast<std::size_t>(code / 16)];
  std::int32_t& lying = (this->*b.values)[static_cast<std::size_t>(code % 16)];
  // The frame follows the cleared selection at the end of the frame.
  if (item_Flame_Set >= 1 && item_Flame_Set <= boards::kHighestSetPiece && lying == 0) {
    // The slot number is itself the piece number here, so no table of lays is needed.
    lying = item_Flame_Set;
    play(push1);
    item_Flame_Set = 0;
  } else if (lying != 0) {
    lying = 0;
    play(push1);
    // Taking a piece back also drops the selection, whereas pressCoin leaves it alone when it
    // gives a coin back.
    item_Flame_Set = 0;
  }
}

void ItemManager::clearSetBoard(int board) {
  std::vector<std::int32_t>& values =
      this->*boards::kSetBoards[static_cast<std::size_t>(board)].values;
  for (std::size_t i = 0; i < boards::kSetPositions; ++i) values[i] = 0;
}

void addBoardHandlers(TypeBuilder<ItemManager>& t) {
  using I = ItemManager;
  // Handler names count positions from 1 and codes from 0. The factor of 16 in position() keeps
  // boards apart as long as none has more than 16 positions.
  for (std::size_t b = 0; b < boards::kCoinBoards.size(); ++b)
    for (int p = 0; p < boards::kCoinBoards[b].positions; ++p)
      t.handler<&I::pressCoin>(std::string(boards::kCoinBoards[b].prefix) + std::to_string(p + 1),
                               boards::position(b, p));
  for (std::size_t b = 0; b < boards::kSetBoards.size(); ++b) {
    for (int p = 0; p < boards::kSetPositions; ++p)
      t.handler<&I::pressSet>(std::string(boards::kSetBoards[b].prefix) + std::to_string(p + 1),
                              boards::position(b, p));
    // The clear handler gets the plain board row, not a packed code.
    t.handler<&I::clearSetBoard>(std::string(boards::kSetBoards[b].clear), static_cast<int>(b));
  }
}

}  // namespace er
