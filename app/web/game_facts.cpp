/*
 * Looks up the running game's scene, objects, store and buttons and writes each answer as text. A
 * failed lookup comes back in the same string, starting with "error: ". Text fields go out as
 * quoted JSON, so a field that holds such words cannot be taken for a failure.
 */
#include "app/web/game_facts.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/core/app.hpp"
#include "platform/json_text.hpp"
#include "platform/scene_object.hpp"

namespace er {

std::string sceneFact(App& app) {
  return jsonString(app.runtime().sceneName());
}

std::string fieldFact(App& app, const std::string& object, const std::string& field) {
  Runtime& rt = app.runtime();
  SceneObject* o = rt.find(object);
  if (!o) return "error: no object named '" + object + "'";
  Component* c = rt.componentWithField(*o, field);
  if (!c) return "error: no component on '" + object + "' has a field '" + field + "'";
  // The component was picked for having this field, so the lookup is dereferenced without a null
  // check.
  const FieldInfo& f = *c->type().field(field);
  // The address is untyped and only f.kind tells what lies there, so each cast below must match
  // its case.
  void* addr = f.address(*c, f.arg);
  switch (f.kind) {
    case FieldKind::Int:
      return std::to_string(*static_cast<std::int32_t*>(addr));
    case FieldKind::Float:
      return shortestFloat(*static_cast<float*>(addr));
    case FieldKind::Text:
      return jsonString(*static_cast<std::string*>(addr));
    default:
      return "error: the page answers integer, number and text fields only";
  }
}

// A missing key is kept apart from a stored 0, which answers "0".
std::string storeFact(App& app, const std::string& key) {
  std::optional<std::int32_t> v = app.store().get(key);
  return v ? std::to_string(*v) : "absent";
}

std::string shownFact(App& app, const std::string& object) {
  SceneObject* o = app.runtime().find(object);
  if (!o) return "error: no object named '" + object + "'";
  return o->shown() ? "1" : "0";
}

std::string buttonsFact(App& app) {
  nlohmann::json out = nlohmann::json::array();
  for (const ReachableButton& b : app.runtime().reachableButtons()) {
    // Starts as an array so that a button with nothing bound lists [] instead of null.
    nlohmann::json handlers = nlohmann::json::array();
    for (const Button::Binding& binding : b.object->button->onClick)
      handlers.push_back(
          binding.target->gameObject().name + "." +
          binding.target->type().handlers[static_cast<std::size_t>(binding.handler)].name);
    out.push_back({{"object", b.object->name},
                   {"rect", {b.rect.x, b.rect.y, b.rect.w, b.rect.h}},
                   {"handlers", handlers}});
  }
  return out.dump();
}

}  // namespace er
