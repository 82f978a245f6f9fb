#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/progress_store.hpp"
#include "game/shell/progress_keys.hpp"

namespace er {

// A component's share of the progress record: its saved fields in record order and the
// store's handles of their keys, found once at scene start.
template <std::size_t N>
class SavedFields {
 public:
  void bind(std::size_t i, std::int32_t* field) { fields_[i] = field; }
  std::int32_t& operator[](std::size_t i) { return *fields_[i]; }

  // From the record's key `first` on: only a stored 1 sets a field (to 1); any other value,
  // or none, leaves the field as it is.
  void restore(ProgressStore& store, std::size_t first) {
    for (std::size_t i = 0; i < N; ++i) {
      keys_[i] = store.key(progressKeys()[first + i].name);
      if (store.read(keys_[i], 0) == 1) *fields_[i] = 1;
    }
  }
  // Every field under its key, changed or not: a plain update of the store's table.
  void save(ProgressStore& store) const {
    for (std::size_t i = 0; i < N; ++i) store.write(keys_[i], *fields_[i]);
  }

 private:
  std::array<std::int32_t*, N> fields_{};
  std::array<ProgressStore::Key, N> keys_{};
};

}  // namespace er
