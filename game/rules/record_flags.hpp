#pragma once

// The room's flags as the progress record keeps them: what a stored game holds before its
// managers exist (the title screen, a test's record). Flags the record does not keep (the
// dark room, the unlocked door) read as 0.

#include <optional>
#include <string>

#include "engine/progress_store.hpp"
#include "game/rules/condition.hpp"

namespace er {

// The record's key of a flag ("KEY_T9OPEN" for t9open), or nullopt for a flag the record
// does not keep.
std::optional<std::string> recordKey(rule::Flag flag);

// Reads flags from a record: a stored value other than 1 reads as 0, as the managers read it
// at scene start.
class RecordFlags : public rule::FlagReader {
 public:
  explicit RecordFlags(const StoreSnapshot& record) : record_(&record) {}
  explicit RecordFlags(const ProgressStore& store) : store_(&store) {}
  std::int32_t value(rule::Flag flag) const override;

 private:
  const StoreSnapshot* record_ = nullptr;
  const ProgressStore* store_ = nullptr;
};

}  // namespace er
