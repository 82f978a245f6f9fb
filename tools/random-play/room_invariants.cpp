/*
 * Reads the room's fields by object and field name at run time and compares them with fixed ranges
 * and with the progress store. One table of saved fields drives the work: beforeFrame copies their
 * values, the frame runs and may save them, and afterFrame first compares the store with that copy
 * and only then looks at the live scene. So beforeFrame has to run right before each frame that
 * afterFrame judges. The vectors keys_ and expected_ run parallel to the table and share its
 * index. The check of the back control also keeps state from one frame to the next.
 */
#include "tools/random-play/room_invariants.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string_view>

#include "engine/component.hpp"
#include "engine/reflection.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/navigation/view_table.hpp"
#include "game/rules/condition.hpp"
#include "game/services/walkthrough.hpp"
#include "game/shell/progress_keys.hpp"

namespace er {

namespace {

// Stands for "no value" both in expected_ and as the default of a store read, so it has to lie
// outside what a saved flag can hold.
constexpr std::int32_t kAbsent = std::numeric_limits<std::int32_t>::min();

// A numbered family of the record: KEY_<prefix><n><suffix> keeps <field prefix><n><suffix>.
void family(std::vector<RoomInvariants::SavedField>& out, const std::string& keyPrefix,
            const std::string& keySuffix, const std::string& object, const std::string& fieldPrefix,
            const std::string& fieldSuffix, int count) {
  // Numbers run from 1 to count: "KEY_CAT" with count 3 gives KEY_CAT1 to KEY_CAT3, kept by
  // cat1_In to cat3_In. The element stays at its default of -1, a plain integer.
  for (int n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    out.push_back({keyPrefix + number + keySuffix, object, fieldPrefix + number + fieldSuffix});
  }
}

// The value of an integer field (or of one element of an integer list) of the component on
// `object` that publishes `field`; null with a reason when there is none.
const std::int32_t* intField(const Runtime& rt, const std::string& object, const std::string& field,
                             int element, std::string& why) {
  const SceneObject* o = rt.find(object);
  if (!o) {
    why = "no object " + object;
    return nullptr;
  }
  Component* c = rt.componentWithField(*o, field);
  const FieldInfo* f = c ? c->type().field(field) : nullptr;
  if (!f) {
    why = object + " publishes no field " + field;
    return nullptr;
  }
  // The address comes back untyped, so the kind has to be checked before each cast below.
  void* at = f->address(*c, f->arg);
  // The element also says which kind is expected: -1 asks for a plain integer, 0 or more for a
  // list entry. A field of the other kind falls through to the last message.
  if (f->kind == FieldKind::Int && element < 0) return static_cast<const std::int32_t*>(at);
  if (f->kind == FieldKind::IntList && element >= 0) {
    const auto& list = *static_cast<const std::vector<std::int32_t>*>(at);
    // A list that is too short gives a reason instead of a read past its end: element 2 needs at
    // least three entries.
    if (static_cast<std::size_t>(element) < list.size())
      return &list[static_cast<std::size_t>(element)];
    why = object + "." + field + " has no element " + std::to_string(element);
    return nullptr;
  }
  why = object + "." + field + " is not an integer";
  return nullptr;
}

// The same lookup for fields of other kinds. T has to match `kind`, because nothing checks the
// cast. A missing object, a missing field and a different kind all give null without a reason, so
// the caller words the message.
template <class T>
const T* typedField(const Runtime& rt, const std::string& object, const std::string& field,
                    FieldKind kind) {
  const SceneObject* o = rt.find(object);
  Component* c = o ? rt.componentWithField(*o, field) : nullptr;
  const FieldInfo* f = c ? c->type().field(field) : nullptr;
  if (!f || f->kind != kind) return nullptr;
  return static_cast<const T*>(f->address(*c, f->arg));
}

// Flags and bounded numbers outside the record. `optional`: components still being built
// may not publish them yet.
struct Bounded {
  const char* object;
  const char* field;
  // Both ends are allowed values: item_Flame_Set passes with 0 and with 10, and fails with 11.
  std::int32_t lo, hi;
  bool optional;
};
// clang-format off
constexpr auto kRoomBounded = std::to_array<Bounded>({
    {"MoveManager", "Droom_In", 0, 1, false},
    {"MoveManager", "NoBack_In", 0, 1, false},
    {"MoveManager", "NoBack2_In", 0, 1, false},
    {"MoveManager", "Back2_In", 0, 1, false},
    {"MoveManager", "door", 0, 1, false},
    {"MoveManager", "BGMOFF_In", 0, 1, false},
    {"MoveManager", "KouryakuPage_In", 0, walkthrough::kPages - 1, false},
    {"ItemManager", "NoBack_In", 0, 1, false},
    {"ItemManager", "item_Flame_Set", 0, 10, false},
    {"AdmobReward", "Kouryaku_In", 0, 1, true},
    {"AdmobReward", "LoadMiss", 0, 1, true},
    {"AdmobReward2", "Kouryaku_In", 0, 1, true},
    {"AdmobReward2", "LoadMiss", 0, 1, true},
});
// clang-format on

std::string seconds(std::int64_t micros) {
  char text[32];
  // Three decimals are kept: 5016667 prints as "5.017 s".
  std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(micros) / 1e6);
  return text;
}

}  // namespace

// Builds the table on the first call and returns the same one afterwards. The order of the pushes
// fixes the index that keys_ and expected_ rely on.
const std::vector<RoomInvariants::SavedField>& RoomInvariants::savedFields() {
  static const std::vector<SavedField> fields = [] {
    std::vector<SavedField> f;
    family(f, "KEY_T", "OPEN", "MoveManager", "t", "open", rule::kPlaces);
    f.push_back({"KEY_KAKURE", "MoveManager", "kakure_In"});
    family(f, "KEY_CAT", "", "MoveManager", "cat", "_In", 3);
    f.push_back({"KEY_LIGHT", "MoveManager", "LightOn_In"});
    family(f, "KEY_HAVEITEM", "", "ItemManager", "haveItem", "", 40);
    f.push_back({"KEY_KEY", "ItemManager", "key_In"});
    f.push_back({"KEY_KEY2", "ItemManager", "key2_In"});
    family(f, "KEY_TAMA", "", "ItemManager", "tama", "_In", 30);
    const char* panels[] = {"PanelA_In", "PanelB_In"};
    // Two lists of three entries make six keys: p = 1 and e = 2 give KEY_PANEL2C for PanelB_In[2].
    for (int p = 0; p < 2; ++p)
      for (int e = 0; e < 3; ++e)
        f.push_back({"KEY_PANEL" + std::to_string(p + 1) + static_cast<char>('A' + e),
                     "ItemManager", panels[p], e});
    return f;
  }();
  return fields;
}

// Looks the keys up once, in table order, so that the check after each frame can read by key. The
// store is held by reference and must outlive this object.
RoomInvariants::RoomInvariants(ProgressStore& store) : store_(store) {
  for (const SavedField& f : savedFields()) keys_.push_back(store_.key(f.key));
  expected_.resize(keys_.size());
}

void RoomInvariants::beforeFrame(const Runtime& rt) {
  // Cleared first, so that a frame starting outside the room is not compared with the copy of an
  // earlier one.
  haveExpected_ = false;
  if (rt.sceneName() != "GameScene") return;
  const auto& fields = savedFields();
  std::string why;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::int32_t* v = intField(rt, fields[i].object, fields[i].field, fields[i].element, why);
    // This method returns nothing, so a missing field is only marked here; checkStore turns the
    // mark into a fault after the frame.
    expected_[i] = v ? *v : kAbsent;
  }
  haveExpected_ = true;
}

std::optional<std::string> RoomInvariants::afterFrame(const Runtime& rt) {
  // The frame that ends the room saved before the scene went: its record is checked too.
  if (haveExpected_)
    if (auto fault = checkStore()) return fault;
  // The scene is asked for again because the frame may have changed it. A frame that starts
  // elsewhere and ends in the room has no copy to compare, but its live fields are still checked.
  if (rt.sceneName() == "GameScene") return checkRoom(rt);
  // Time spent outside the room does not count as blocked: on return the count starts again.
  wasBlocked_ = false;
  if (rt.sceneName() == "TitleScene") {
    std::string why;
    const std::int32_t* date = intField(rt, "TitleManager", "Date2", -1, why);
    if (!date) return why;
    if (*date != 0 && *date != 1) return "Date2 of TitleManager holds " + std::to_string(*date);
  }
  return std::nullopt;
}

// Compares the store with the values from before the frame, because the live fields may have moved
// on since the save or gone with the scene. A key the store lacks is a fault even when its flag
// was 0.
std::optional<std::string> RoomInvariants::checkStore() {
  const auto& fields = savedFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const SavedField& f = fields[i];
    const std::string name =
        f.field + (f.element >= 0 ? "[" + std::to_string(f.element) + "]" : "") + " of " + f.object;
    // Has to come before the comparison: a store without the key answers kAbsent as well, and the
    // two would match.
    if (expected_[i] == kAbsent) return "the room has no field " + name;
    std::int32_t stored = store_.read(keys_[i], kAbsent);
    if (stored != expected_[i])
      return f.key + " holds " + (stored == kAbsent ? "nothing" : std::to_string(stored)) +
             " after the frame, but " + name + " was " + std::to_string(expected_[i]) +
             " when the frame saved";
  }
  return std::nullopt;
}

// The first check that fails ends the pass, so the timing of the back control is brought up to
// date only when the checks before it hold.
std::optional<std::string> RoomInvariants::checkRoom(const Runtime& rt) {
  std::string why;
  const auto* wallNo = typedField<std::string>(rt, "MoveManager", "wallNo", FieldKind::Text);
  if (!wallNo) return "MoveManager publishes no text wallNo";
  if (view::find(*wallNo) == view::kNoView)
    return "wallNo holds \"" + *wallNo + "\", which names no view of the room";

  for (const SavedField& f : savedFields()) {
    const std::int32_t* v = intField(rt, f.object, f.field, f.element, why);
    if (!v) return why;
    if (*v != 0 && *v != 1)
      return f.field + (f.element >= 0 ? "[" + std::to_string(f.element) + "]" : "") + " of " +
             f.object + " holds " + std::to_string(*v);
  }
  for (const Bounded& b : kRoomBounded) {
    const std::int32_t* v = intField(rt, b.object, b.field, -1, why);
    if (!v) {
      // Null can also mean a missing object or a field of another kind, and an optional row skips
      // those too. A value that is there must still keep to its range.
      if (b.optional) continue;
      return why;
    }
    if (*v < b.lo || *v > b.hi)
      return std::string(b.field) + " of " + b.object + " holds " + std::to_string(*v) +
             " (it keeps to " + std::to_string(b.lo) + " … " + std::to_string(b.hi) + ")";
  }

  // The field holds a pointer to an object, so there are two cases to rule out: no such field, and
  // a field that points at nothing.
  auto* const* blocker = typedField<SceneObject*>(rt, "MoveManager", "No_Back", FieldKind::Object);
  if (!blocker || !*blocker) return "MoveManager has no back blocker No_Back";
  return checkBlocker(rt, (*blocker)->shown());
}

// A sequence's steps are delayed calls: one starting or ending changes how many are pending,
// while a chain that goes on (a fade's steps, the light show) keeps the number. So the last
// step of whatever sequence holds the back control is the last change of that number.
std::optional<std::string> RoomInvariants::checkBlocker(const Runtime& rt, bool blocked) {
  const std::size_t pending = rt.pendingCalls();
  if (blocked) {
    // The count restarts on the first blocked frame and whenever the number of pending calls
    // changes. Blocked from 10 s with two calls pending, one pending from 12 s and no change after
    // that: the count runs from 12 s, and the fault comes at the first frame past 17 s.
    if (!wasBlocked_ || pending != lastPending_) lastStep_ = rt.now();
    const std::int64_t held = rt.now() - lastStep_;
    // Updated before the limit is tested, so the longest time includes the block that breaks the
    // rule.
    longestBlock_ = std::max(longestBlock_, held);
    if (held > kBlockerGrace)
      return "the back control has stayed blocked " + seconds(held) +
             " since a sequence last started or ended (" + std::to_string(pending) +
             " delayed calls pending)";
  }
  // Stored after the comparison above, so that the next frame is compared with this one.
  wasBlocked_ = blocked;
  lastPending_ = pending;
  return std::nullopt;
}

}  // namespace er
