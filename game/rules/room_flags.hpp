#pragma once

#include <cstdint>

#include "game/rules/condition.hpp"

namespace er {

class ItemManager;
class MoveManager;

// The room's flags as its two managers hold them now. A manager that is missing reads as 0
// everywhere, and so does a flag beyond its family's fields.
class RoomFlags : public rule::FlagReader {
 public:
  RoomFlags(const MoveManager* room, const ItemManager* items) : room_(room), items_(items) {}
  std::int32_t value(rule::Flag flag) const override;

 private:
  const MoveManager* room_;
  const ItemManager* items_;
};

}  // namespace er
