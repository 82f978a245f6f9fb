/*
 * Works out from the current game state which slots show a spent marker, storing nothing between
 * calls. markers goes through kClauses, tests the held flags first and then asks isTrue about the
 * clause's terms. isTrue reads a term from the item flags, the coin boards or the room returned by
 * items.room(). The constexpr helpers keep the table rows short.
 */
#include "game/inventory/spent_markers.hpp"

#include <algorithm>

#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"

namespace er::spent {

namespace {

using S = Term::Source;
constexpr Term tama(int n) {
  return {S::Tama, static_cast<std::uint8_t>(n)};
}
// Takes an entry index counted from 0, unlike tama, tOpen and cat, whose numbers count from 1.
constexpr Term panelA(int i) {
  return {S::PanelA, static_cast<std::uint8_t>(i)};
}
constexpr Term tOpen(int n) {
  return {S::Open, static_cast<std::uint8_t>(n)};
}
constexpr Term cat(int n) {
  return {S::Cat, static_cast<std::uint8_t>(n)};
}
constexpr Term board1(int coin) {
  return {S::Board1Holds, static_cast<std::uint8_t>(coin)};
}
constexpr Term board2(int coin) {
  return {S::Board2Holds, static_cast<std::uint8_t>(coin)};
}
constexpr Term kDoor{S::Door, 0};
constexpr Term kKakure{S::Kakure, 0};
constexpr Term kNone{};

// Only the first `positions` entries are searched, and the board must have at least that many,
// since the end of the range is computed without a size check.
bool holds(const std::vector<std::int32_t>& board, std::size_t positions, int coin) {
  return std::find(board.begin(), board.begin() + static_cast<std::ptrdiff_t>(positions), coin) !=
         board.begin() + static_cast<std::ptrdiff_t>(positions);
}

// Numbers counted from 1 are shifted here: tama(4) reads tamaIn[3], while panelA(0) reads
// PanelA_In[0] directly.
bool isTrue(const ItemManager& items, Term t) {
  const MoveManager& room = items.room();
  const std::size_t i = t.n;
  switch (t.source) {
    case S::None:
      return false;
    case S::Tama:
      return items.tamaIn[i - 1] == 1;
    case S::PanelA:
      return items.PanelA_In[i] == 1;
    case S::Door:
      return room.door == 1;
    case S::Open:
      return room.tOpen[i - 1] == 1;
    case S::Kakure:
      return room.kakure_In == 1;
    case S::Cat:
      return room.catIn[i - 1] == 1;
    case S::Board1Holds:
      return holds(items.Coin_In, 3, t.n);
    case S::Board2Holds:
      return holds(items.Coin_In2, 4, t.n);
  }
  return false;
}

}  // namespace

// clang-format off
const std::array<Clause, 20> kClauses = {{
    // slot, held, not held, spent when
    {1, 0, 11, tama(1), Join::Only, kNone},
    {1, 11, 21, tama(4), Join::And, tama(6)},
    {1, 21, 31, kDoor, Join::Only, kNone},
    {2, 0, 12, board2(4), Join::Or, tOpen(18)},
    {3, 0, 13, panelA(0), Join::Only, kNone},
    {3, 13, 23, tama(8), Join::Only, kNone},
    {4, 0, 14, panelA(1), Join::Only, kNone},
    {4, 14, 24, tama(5), Join::Only, kNone},
    {5, 0, 15, panelA(2), Join::Only, kNone},
    {5, 15, 25, tOpen(12), Join::Only, kNone},
    {6, 0, 16, tama(3), Join::Only, kNone},
    {6, 16, 26, cat(2), Join::Only, kNone},
    {7, 0, 17, board1(1), Join::Or, tOpen(9)},
    {7, 17, 27, board2(3), Join::Or, tOpen(18)},
    {8, 0, 18, board1(2), Join::Or, tOpen(9)},
    {8, 18, 28, cat(3), Join::Only, kNone},
    {9, 0, 19, board1(3), Join::Or, tOpen(9)},
    {9, 19, 29, board2(1), Join::Or, tOpen(18)},
    {10, 0, 20, kKakure, Join::Only, kNone},
    {10, 20, 30, board2(2), Join::Or, tOpen(18)},
}};
// clang-format on

std::array<bool, 10> markers(const ItemManager& items) {
  std::array<bool, 10> shown{};
  for (const Clause& c : kClauses) {
    // Flags are tested as "is 1" and "is 0": any other value fails both.
    if (c.held && !items.held(c.held)) continue;
    // Item numbers also count from 1, so a clause with notHeld 11 reads haveItem[10].
    if (items.haveItem[static_cast<std::size_t>(c.notHeld - 1)] != 0) continue;
    bool first = isTrue(items, c.first);
    // Only ignores the second term, which is why those rows can carry kNone.
    bool spentNow = c.join == Join::Only  ? first
                    : c.join == Join::And ? first && isTrue(items, c.second)
                                          : first || isTrue(items, c.second);
    // Entries are only ever set to true, so a slot's clauses combine as alternatives and their
    // order does not matter.
    if (spentNow) shown[static_cast<std::size_t>(c.slot - 1)] = true;
  }
  return shown;
}

}  // namespace er::spent
