#include "game/rules/record_flags.hpp"

#include "game/shell/progress_keys.hpp"

namespace er {

namespace {

// Where each family starts in the record's order: the room's 30 keys (t1open … t25open,
// kakure_In, cat1_In … cat3_In, LightOn_In), then the inventory's (haveItem1 … haveItem40,
// key_In, key2_In, tama1_In … tama30_In, the panels).
constexpr int kOpenFirst = kMoveKeysBegin;
constexpr int kKakure = kOpenFirst + 25;
constexpr int kCatFirst = kKakure + 1;
constexpr int kLight = kCatFirst + 3;
constexpr int kHeldFirst = kItemKeysBegin;
constexpr int kTamaFirst = kHeldFirst + 40 + 2;

std::optional<int> recordIndex(rule::Flag flag) {
  using S = rule::Flag::Source;
  const int n = flag.number;
  switch (flag.source) {
    case S::Open:
      return kOpenFirst + n - 1;
    case S::Kakure:
      return kKakure;
    case S::Cat:
      return kCatFirst + n - 1;
    case S::LightOn:
      return kLight;
    case S::Held:
      return kHeldFirst + n - 1;
    case S::Tama:
      return kTamaFirst + n - 1;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> recordKey(rule::Flag flag) {
  // A flag read from a data file is always within its family; one built by hand may not be.
  const std::string name = rule::flagName(flag);
  if (name.empty() || rule::parseFlag(name) != flag) return std::nullopt;
  std::optional<int> i = recordIndex(flag);
  if (!i) return std::nullopt;
  return progressKeys()[static_cast<std::size_t>(*i)].name;
}

std::int32_t RecordFlags::value(rule::Flag flag) const {
  std::optional<std::string> key = recordKey(flag);
  if (!key) return 0;
  std::optional<std::int32_t> v;
  if (record_) {
    auto it = record_->find(*key);
    if (it != record_->end()) v = it->second;
  } else if (store_) {
    v = store_->get(*key);
  }
  return v == 1 ? 1 : 0;
}

}  // namespace er
