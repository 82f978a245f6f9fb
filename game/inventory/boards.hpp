#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/reflection.hpp"

namespace er {

class ItemManager;
class SceneObject;
struct Picture;

// The coin boards and the set boards. A tap on a position lays what the selected slot gives
// there when the position is empty, and takes back what lies there otherwise; nothing leaves
// the item bar. A coin board closes for good once its place is open.
namespace boards {

struct Lay {
  std::int32_t slot;       // the value item_Flame_Set must hold
  std::int32_t coin;       // what is laid
  std::uint8_t needsHeld;  // 0, or an item that must be held
};

struct CoinBoard {
  std::string_view prefix;  // the position handlers are prefix + 1, 2, …
  std::vector<std::int32_t> ItemManager::*values;
  std::uint8_t positions;
  std::uint8_t closedBy;  // closed while t<closedBy>open is not 0
  std::uint8_t lays;
  std::array<Lay, 4> lay;
  // What the frame shows: position i's object takes entry v of its picture list, the
  // empty position 0 and coin v entry v.
  std::vector<SceneObject*> ItemManager::*objects;
  const std::vector<const Picture*>& (*pictures)(const ItemManager&, std::size_t position);

  // The highest coin the board takes, and so the last picture its positions show.
  constexpr std::int32_t highestCoin() const {
    std::int32_t highest = 0;
    for (std::size_t i = 0; i < lays; ++i) highest = lay[i].coin > highest ? lay[i].coin : highest;
    return highest;
  }
};

struct SetBoard {
  std::string_view prefix;  // the position handlers are prefix + 1 … 6
  std::string_view clear;
  std::vector<std::int32_t> ItemManager::*values;
  std::vector<SceneObject*> ItemManager::*objects;  // shown where a piece lies
};

extern const std::array<CoinBoard, 4> kCoinBoards;
extern const std::array<SetBoard, 4> kSetBoards;

inline constexpr int kSetPositions = 6;
// On every set board slots 1, 2 and 3 lay pieces 1, 2 and 3.
inline constexpr std::int32_t kHighestSetPiece = 3;

// A position handler's argument: the board's row and the position on it.
constexpr int position(std::size_t board, int p) {
  return static_cast<int>(board) * 16 + p;
}

}  // namespace boards

void addBoardHandlers(TypeBuilder<ItemManager>& t);

}  // namespace er
