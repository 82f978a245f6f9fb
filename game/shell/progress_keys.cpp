/*
 * Builds the progress record's key list once, on first use. Position matters as much as spelling:
 * saved fields and the date key are found by index, so a key added, dropped or moved shifts those
 * behind it.
 */
#include "game/shell/progress_keys.hpp"

#include "game/rules/condition.hpp"

namespace er {

namespace {
void family(std::vector<ProgressKey>& keys, const char* prefix, int count, KeyOwner owner,
            const char* suffix = "") {
  for (int n = 1; n <= count; ++n)
    keys.push_back({std::string(prefix) + std::to_string(n) + suffix, owner});
}
}  // namespace

const std::vector<ProgressKey>& progressKeys() {
  static const std::vector<ProgressKey> keys = [] {
    std::vector<ProgressKey> k;
    const KeyOwner move = KeyOwner::MoveManager, item = KeyOwner::ItemManager;
    family(k, "KEY_T", rule::kPlaces, move, "OPEN");
    k.push_back({"KEY_KAKURE", move});
    family(k, "KEY_CAT", 3, move);
    k.push_back({"KEY_LIGHT", move});
    // The item share is 40 + 2 + 30 + 6 = 78 keys and must stay equal to kItemKeyCount, or dateKey
    // would return another key.
    family(k, "KEY_HAVEITEM", 40, item);
    k.push_back({"KEY_KEY", item});
    k.push_back({"KEY_KEY2", item});
    family(k, "KEY_TAMA", 30, item);
    for (const char* p :
         {"KEY_PANEL1A", "KEY_PANEL1B", "KEY_PANEL1C", "KEY_PANEL2A", "KEY_PANEL2B", "KEY_PANEL2C"})
      k.push_back({p, item});
    k.push_back({"KEY_DATE2", KeyOwner::TitleManager});
    return k;
  }();
  return keys;
}

}  // namespace er
