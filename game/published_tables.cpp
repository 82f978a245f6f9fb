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

// The controls of each lock of a family whose controls are numbered after a prefix.
template <class Locks, class Controls>
std::vector<ordered_json> numberedLocks(const Locks& locks, const Controls& controls,
                                        std::string_view family) {
  std::vector<ordered_json> out(locks.size());
  for (std::size_t lock = 0; lock < locks.size(); ++lock)
    out[lock] = {{"lock", numbered(family, static_cast<int>(lock) + 1)},
                 {"controls", ordered_json::array()}};
  for (const LockControl& c : controls)
    out[c.lock]["controls"].push_back(numbered(locks[c.lock].controlPrefix, c.index + 1));
  return out;
}

ordered_json lockFamilies() {
  ordered_json dials = ordered_json::array();
  std::vector<ordered_json> rows = numberedLocks(kDialLocks, kDialControls, "Change");
  for (std::size_t i = 0; i < kDialLocks.size(); ++i) {
    rows[i]["positions"] = kDialLocks[i].positions;
    rows[i]["guard"] = kDialLocks[i].guard;
    dials.push_back(rows[i]);
  }
  ordered_json switches = ordered_json::array();
  rows = numberedLocks(kSwitchLocks, kSwitchControls, "Iroiro");
  for (std::size_t i = 0; i < kSwitchLocks.size(); ++i) {
    rows[i]["positions"] = kSwitchLocks[i].positions;
    rows[i]["guard"] = kSwitchLocks[i].guard;
    switches.push_back(rows[i]);
  }
  ordered_json lamps = ordered_json::array();
  rows = numberedLocks(kLampLocks, kLampControls, "Tentou");
  for (std::size_t i = 0; i < kLampLocks.size(); ++i) {
    rows[i]["guard"] = kLampLocks[i].guard;
    lamps.push_back(rows[i]);
  }
  ordered_json keyPanels = ordered_json::array();
  for (std::size_t i = 0; i < kKeyPanels.size(); ++i) {
    ordered_json controls = ordered_json::array();
    for (const PanelKey& k : kPanelKeys)
      if (static_cast<std::size_t>(k.lock) == i) controls.push_back(k.control);
    keyPanels.push_back({{"lock", numbered("Button", static_cast<int>(i) + 1)},
                         {"controls", controls},
                         {"reset", kKeyPanels[i].reset}});
  }
  ordered_json flashes = ordered_json::array();
  for (std::size_t i = 0; i < kFlashLocks.size(); ++i) {
    ordered_json controls = ordered_json::array();
    for (const FlashControl& c : kFlashControls)
      if (static_cast<std::size_t>(c.lock) == i) controls.push_back(c.control);
    flashes.push_back({{"lock", numbered("Tika", static_cast<int>(i) + 1)},
                       {"controls", controls},
                       {"reset", kFlashLocks[i].reset},
                       {"guard", kFlashLocks[i].guard}});
  }
  ordered_json pushIns = ordered_json::array();
  rows = numberedLocks(kPushInLocks, kPushInControls, "Osikomi");
  for (std::size_t i = 0; i < kPushInLocks.size(); ++i) {
    rows[i]["reset"] = kPushInLocks[i].reset;
    rows[i]["guard"] = kPushInLocks[i].guard;
    pushIns.push_back(rows[i]);
  }
  return {{"dial", dials},         {"switch", switches}, {"lamp", lamps},
          {"keyPanel", keyPanels}, {"flash", flashes},   {"pushIn", pushIns}};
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
