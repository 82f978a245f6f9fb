/*
 * Answers flag reads straight from the managers' fields, with no copy kept, so a change shows at
 * the next read. Inventory flags are settled first, so they can still be read when there is no
 * room manager.
 */
#include "game/rules/room_flags.hpp"

#include <array>

#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

namespace {

// Flag numbers start at 1 and array entries at 0: number 9 reads entry 8, while 0 or N + 1 gives
// 0.
template <class T, std::size_t N>
std::int32_t numbered(const std::array<T, N>& family, int number) {
  return number >= 1 && static_cast<std::size_t>(number) <= N
             ? family[static_cast<std::size_t>(number - 1)]
             : 0;
}

}  // namespace

std::int32_t RoomFlags::value(rule::Flag flag) const {
  using S = rule::Flag::Source;
  switch (flag.source) {
    case S::None:
      return 0;
    case S::Tama:
      return items_ ? numbered(items_->tamaIn, flag.number) : 0;
    case S::Held:
      return items_ ? numbered(items_->haveItem, flag.number) : 0;
    default:
      break;
  }
  if (!room_) return 0;
  switch (flag.source) {
    case S::Open:
      return numbered(room_->tOpen, flag.number);
    case S::Cat:
      return numbered(room_->catIn, flag.number);
    case S::Kakure:
      return room_->kakure_In;
    case S::Droom:
      return room_->Droom_In;
    case S::LightOn:
      return room_->LightOn_In;
    case S::Door:
      return room_->door;
    default:
      return 0;
  }
}

}  // namespace er
