// What the scene must give every lock before anything runs: enough wheel, key, lamp, flash
// and pushed-in objects, enough faces, and an image on every object whose picture is the
// lock's state. A lock whose lists are short would otherwise fail at its first press.

#include "engine/scene_object.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/locks/button_pass_table.hpp"
#include "game/locks/dial_table.hpp"
#include "game/locks/flash_table.hpp"
#include "game/locks/lamp_table.hpp"
#include "game/locks/push_in_table.hpp"
#include "game/locks/switch_table.hpp"

namespace er {

namespace {

// Copies every piece into a std::string before joining. numbered("Change", 1, "_Go") gives
// "Change1_Go".
std::string numbered(std::string_view prefix, int number, std::string_view suffix) {
  return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

// Gathers messages instead of stopping at the first one, so a single pass over the lock tables can
// report faults of several locks together.
class Problems {
 public:
  // `images`: the entries show the lock's state in their picture, so they need an image.
  void objects(const std::string& field, const std::vector<SceneObject*>& list, int needed,
               bool images) {
    // A short list gets its one length message and no more: the loop below would read past its
    // end.
    if (!length(field, list.size(), needed)) return;
    for (int i = 0; i < needed; ++i) object(field + "[" + std::to_string(i) + "]", list[i], images);
  }
  void object(const std::string& field, const SceneObject* o, bool images) {
    // The null test has to come first, because the image test and its message both read through
    // the pointer.
    if (!o)
      add(field + " names no object");
    else if (images && !o->image)
      add(field + ": object '" + o->name + "' has no image to show the lock's state");
  }
  void pictures(const std::string& field, const std::vector<const Picture*>& list, int needed) {
    if (!length(field, list.size(), needed)) return;
    // Stops at the first missing picture, whereas objects() goes on and reports each bad entry.
    for (int i = 0; i < needed; ++i)
      if (!list[i]) return add(field + "[" + std::to_string(i) + "] names no picture");
  }
  void states(const std::string& field, const std::vector<std::int32_t>& list, int needed) {
    // Only the length is checked here; the values themselves are accepted as they are.
    length(field, list.size(), needed);
  }

  std::string text() const {
    std::string out;
    // Shows at most kShown messages and counts the rest: eight problems give six messages, then ";
    // and 2 more". With no problems the result is the empty string.
    for (std::size_t i = 0; i < list_.size() && i < kShown; ++i) out += (i ? "; " : "") + list_[i];
    if (list_.size() > kShown) out += "; and " + std::to_string(list_.size() - kShown) + " more";
    return out;
  }

 private:
  static constexpr std::size_t kShown = 6;
  bool length(const std::string& field, std::size_t size, int needed) {
    // The size is cast so that both sides are signed. A list longer than needed passes.
    if (static_cast<int>(size) >= needed) return true;
    add(field + " needs at least " + std::to_string(needed) + " entries, has " +
        std::to_string(size));
    return false;
  }
  void add(std::string problem) { list_.push_back(std::move(problem)); }
  std::vector<std::string> list_;
};

}  // namespace

// An empty result means that no problem was found. Table rows count from 0 but the field names
// count from 1, hence lock + 1 in each message.
std::string ButtonPassManager::invalidSettings() const {
  Problems p;
  for (int lock = 0; lock < rows(kDialLocks); ++lock) {
    const DialLock& l = kDialLocks[lock];
    p.objects(numbered("Change", lock + 1, "_Go"), changeGo[lock], l.wheels, true);
    p.pictures(numbered("Change", lock + 1, "_Sp"), changeSp[lock], l.positions);
  }
  for (int lock = 0; lock < rows(kSwitchLocks); ++lock) {
    const SwitchLock& l = kSwitchLocks[lock];
    p.objects(numbered("Iroiro", lock + 1, "_Go"), iroiroGo[lock], l.wheels, true);
    // Each wheel has its own face list, so the name carries two numbers: lock 0, wheel 1 is
    // reported as "Iroiro1_2_Sp".
    for (int w = 0; w < l.wheels; ++w)
      p.pictures(numbered("Iroiro", lock + 1, "_") + std::to_string(w + 1) + "_Sp",
                 iroiroSp[lock][w], l.positions);
  }
  for (int lock = 0; lock < rows(kLampLocks); ++lock) {
    const LampLock& l = kLampLocks[lock];
    // Lamps need no image: pressLamp switches the objects on and off and keeps the state in
    // tentouIn, which must be just as long.
    p.objects(numbered("Tentou", lock + 1, "_Go"), tentouGo[lock], l.lamps, false);
    p.states(numbered("Tentou", lock + 1, "_In"), tentouIn[lock], l.lamps);
  }
  for (int lock = 0; lock < rows(kKeyPanels); ++lock) {
    p.object(numbered("Button", lock + 1, "_Go"), buttonGo[lock], true);
    // A panel needs one picture more than it has keys.
    p.pictures(numbered("Button", lock + 1, "_Sp"), buttonSp[lock], kKeyPanels[lock].keys + 1);
  }
  for (int lock = 0; lock < rows(kFlashLocks); ++lock)
    p.objects(numbered("Tika", lock + 1, "_Go"), tikaGo[lock], kFlashLocks[lock].flashes, false);
  for (int lock = 0; lock < rows(kPushInLocks); ++lock) {
    // Push-in buttons are also shown by switching objects on and off, so no image is asked for.
    p.objects(numbered("Osikomi", lock + 1, "_Go"), osikomiGo[lock], kPushInButtons, false);
    p.states(numbered("Osikomi", lock + 1, "_In"), osikomiIn[lock], kPushInButtons);
  }
  return p.text();
}

}  // namespace er
