#include "game/published_tables.hpp"

#include <nlohmann/json.hpp>

#include "engine/component.hpp"
#include "engine/reflection.hpp"
#include "engine/scene.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/navigation/lock_open.hpp"
#include "game/navigation/view_table.hpp"
#include "game/rules/condition.hpp"
#include "game/services/walkthrough.hpp"

namespace er {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

std::string numbered(std::string_view prefix, int number, std::string_view suffix = "") {
  return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

// The length a list field has in a component made afresh, before a scene gives its own.
std::size_t defaultLength(Component& fresh, const FieldInfo& f) {
  void* at = f.address(fresh, f.arg);
  switch (f.kind) {
    case FieldKind::IntList:
      return static_cast<std::vector<std::int32_t>*>(at)->size();
    case FieldKind::ObjectList:
      return static_cast<std::vector<SceneObject*>*>(at)->size();
    case FieldKind::PictureList:
      return static_cast<std::vector<const Picture*>*>(at)->size();
    default:
      return 0;
  }
}

bool isList(FieldKind kind) {
  return kind == FieldKind::IntList || kind == FieldKind::ObjectList ||
         kind == FieldKind::PictureList;
}

ordered_json componentTypes(const ComponentRegistry& registry) {
  ordered_json out = ordered_json::object();
  for (const ComponentType* t : registry.types()) {
    std::unique_ptr<Component> fresh = t->create();
    ordered_json fields = ordered_json::array();
    for (const FieldInfo& f : t->fields) {
      ordered_json field = {{"name", f.name}, {"kind", fieldKindName(f.kind)}};
      if (f.required) field["required"] = true;
      if (f.minLength) field["minLength"] = f.minLength;
      if (isList(f.kind)) field["defaultLength"] = defaultLength(*fresh, f);
      fields.push_back(field);
    }
    ordered_json handlers = ordered_json::array();
    for (const HandlerInfo& h : t->handlers) handlers.push_back(h.name);
    out[t->name] = {{"fields", fields}, {"handlers", handlers}};
  }
  return out;
}

// One entry per lock of a family: its name ("Change1"), its controls' handlers, and the
// further columns `more` adds from the lock's row. `controlName` names each entry of the
// family's table of controls.
template <class Locks, class Controls, class Name, class More>
ordered_json family(const Locks& locks, const Controls& controls, std::string_view name,
                    Name controlName, More more) {
  ordered_json out = ordered_json::array();
  for (std::size_t lock = 0; lock < locks.size(); ++lock) {
    ordered_json names = ordered_json::array();
    for (const auto& c : controls)
      if (static_cast<std::size_t>(c.lock) == lock) names.push_back(controlName(c));
    ordered_json row = {{"lock", numbered(name, static_cast<int>(lock) + 1)}, {"controls", names}};
    more(row, locks[lock]);
    out.push_back(row);
  }
  return out;
}

// The control of a family numbered after its lock's prefix.
template <class Locks>
auto prefixed(const Locks& locks) {
  return
      [&locks](const LockControl& c) { return numbered(locks[c.lock].controlPrefix, c.index + 1); };
}

ordered_json lockFamilies() {
  auto wheels = [](ordered_json& row, const auto& l) {
    row["positions"] = l.positions;
    row["guard"] = l.guard;
  };
  auto guarded = [](ordered_json& row, const auto& l) { row["guard"] = l.guard; };
  auto reset = [](ordered_json& row, const auto& l) { row["reset"] = l.reset; };
  auto resetGuarded = [](ordered_json& row, const auto& l) {
    row["reset"] = l.reset;
    row["guard"] = l.guard;
  };
  auto named = [](const auto& c) { return std::string(c.control); };
  return {
      {"dial", family(kDialLocks, kDialControls, "Change", prefixed(kDialLocks), wheels)},
      {"switch", family(kSwitchLocks, kSwitchControls, "Iroiro", prefixed(kSwitchLocks), wheels)},
      {"lamp", family(kLampLocks, kLampControls, "Tentou", prefixed(kLampLocks), guarded)},
      {"keyPanel", family(kKeyPanels, kPanelKeys, "Button", named, reset)},
      {"flash", family(kFlashLocks, kFlashControls, "Tika", named, resetGuarded)},
      {"pushIn",
       family(kPushInLocks, kPushInControls, "Osikomi", prefixed(kPushInLocks), resetGuarded)},
  };
}

ordered_json lockOpenRows() {
  ordered_json out = ordered_json::array();
  for (const unlock::Row& r : unlock::kRows) {
    ordered_json needs = ordered_json::array();
    for (const rule::Condition& c : r.needs)
      if (c.want != rule::Want::Always) needs.push_back(rule::conditionText(c));
    ordered_json row = {{"handler", r.handler}, {"place", r.place}};
    if (r.coins.board != 0)
      row["board"] = r.coins.board;
    else
      row["code"] = r.code;
    row["needs"] = needs;
    row["openView"] = view::nameOf(r.openView);
    out.push_back(row);
  }
  return out;
}

}  // namespace

std::string publishedTables(const ComponentRegistry& registry) {
  ordered_json views = ordered_json::array();
  ordered_json offsets = ordered_json::array();
  for (view::ViewId v = 0; v < view::kViewCount; ++v) {
    views.push_back(view::kNames[v]);
    const Vec3 at = view::offsetOf(v);
    offsets.push_back({at.x, at.y});
  }
  ordered_json out = {
      {"about",
       "The game's own tables, printed by `escape-room types`: do not edit, regenerate with "
       "build/escape-room types > tools/scene/game-tables.json"},
      {"components", componentTypes(registry)},
      {"views",
       {{"columns", view::kColumns},
        {"rows", view::kRows},
        {"names", views},
        {"canvasOffsets", offsets}}},
      {"locks", lockFamilies()},
      {"lockOpen", lockOpenRows()},
      {"walkthrough", {{"pages", walkthrough::kPages}}},
  };
  return out.dump(1) + "\n";
}

}  // namespace er
