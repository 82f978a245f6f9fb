#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.hpp"
#include "engine/scene_object.hpp"

namespace er {

// The objects and components of one loaded scene (or of the objects kept alive across
// loads). The scene owns them; components hold plain references.
struct Scene {
  int id = 0;
  std::string name;
  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<SceneObject*> roots;                     // in drawing order
  std::vector<std::unique_ptr<Component>> components;  // in creation order
  std::unordered_map<std::string, SceneObject*> byName;

  SceneObject* find(std::string_view objectName) const {
    auto it = byName.find(std::string(objectName));
    return it == byName.end() ? nullptr : it->second;
  }
};

// Which component types exist, by name.
class ComponentRegistry {
 public:
  void add(const ComponentType& type) { types_[type.name] = &type; }
  const ComponentType* find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
  }
  // Every type, by name.
  std::vector<const ComponentType*> types() const {
    std::vector<const ComponentType*> out;
    for (const auto& [name, type] : types_) out.push_back(type);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
  }
  // Button kinds a scene file may name beside the plain "Button", by their hit test.
  void addButtonKind(const std::string& name, Button::HitTest hitTest) { kinds_[name] = hitTest; }
  Button::HitTest buttonKind(std::string_view name) const {
    auto it = kinds_.find(std::string(name));
    return it == kinds_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::string, const ComponentType*> types_;
  std::unordered_map<std::string, Button::HitTest> kinds_;
};

}  // namespace er
