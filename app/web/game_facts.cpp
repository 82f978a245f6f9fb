#include "app/web/game_facts.hpp"

#include <cstdint>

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
  const FieldInfo& f = *c->type().field(field);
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

std::string storeFact(App& app, const std::string& key) {
  std::optional<std::int32_t> v = app.store().get(key);
  return v ? std::to_string(*v) : "absent";
}

}  // namespace er
