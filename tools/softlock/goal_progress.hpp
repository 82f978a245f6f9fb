#pragma once

// A stored game that play could have reached, a share of the way through: one goal after
// another is done (the flags that say it is done are set), each picked at random among the
// goals whose prerequisites the record already holds, until that share of the goals is done.
// Unlike random flags, such a record never has a place opened before what it needs (the
// balcony without its tokens), so a hint that cannot lead on from it is a fault of the room
// or of the hints, not of the record.

#include <cstdint>

#include "engine/progress_store.hpp"

namespace er {

namespace hint {
struct GoalTable;
}

StoreSnapshot recordWithGoalsDone(const hint::GoalTable& goals, double share, std::uint64_t seed);

}  // namespace er
