#pragma once

#include <string>
#include <vector>

namespace er {

// Which component keeps a key of the progress record.
enum class KeyOwner { MoveManager, ItemManager, TitleManager };

struct ProgressKey {
  std::string name;
  KeyOwner owner;
};

// The 109 keys of the progress record in record order: the one place they are spelled.
// MoveManager's 30 come first, then ItemManager's 78, then "KEY_DATE2".
const std::vector<ProgressKey>& progressKeys();

inline constexpr int kMoveKeyCount = 30;
inline constexpr int kItemKeyCount = 78;
inline constexpr int kMoveKeysBegin = 0;
inline constexpr int kItemKeysBegin = kMoveKeysBegin + kMoveKeyCount;
inline constexpr int kDateKeyIndex = kItemKeysBegin + kItemKeyCount;
inline constexpr int kProgressKeyCount = kDateKeyIndex + 1;

inline const std::string& dateKey() {
  return progressKeys()[kDateKeyIndex].name;
}

}  // namespace er
