#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/app.hpp"
#include "engine/assets.hpp"
#include "engine/scene.hpp"
#include "engine/scene_loader.hpp"
#include "engine/settings.hpp"
#include "fuzz/entries.hpp"
#include "game/register.hpp"

namespace er::fuzz {

namespace {

constexpr std::size_t kMaxErrors = 20;
const std::string kFile = "fuzz.json";

// The game's component types and the real settings, made once: scene files may name
// settings ({"setting": "adUnits.banner"}) and every component the game has.
struct Game {
  ComponentRegistry registry;
  Settings settings;
  Game() {
    registerGameComponents(registry);
    std::string text, why;
    if (readFile(std::string(ER_FUZZ_ASSETS) + "/settings.json", text))
      parseSettings(text, settings, why);
  }
};

const Game& game() {
  static const Game g;
  return g;
}

// Every object of a built scene hangs from its roots exactly once, knows its parent, and is
// found by its name; every component and every button binding belongs to the scene.
std::string checkBuilt(const Scene& scene) {
  std::unordered_set<const SceneObject*> seen;
  std::vector<const SceneObject*> todo(scene.roots.begin(), scene.roots.end());
  for (const SceneObject* root : scene.roots)
    if (root->parent) return "root '" + root->name + "' has a parent";
  while (!todo.empty()) {
    const SceneObject* o = todo.back();
    todo.pop_back();
    if (!seen.insert(o).second) return "object '" + o->name + "' is reached twice";
    if (scene.find(o->name) != o) return "object '" + o->name + "' is not found by its name";
    for (const SceneObject* c : o->children) {
      if (c->parent != o) return "child '" + c->name + "' does not know its parent";
      todo.push_back(c);
    }
  }
  if (seen.size() != scene.objects.size() || scene.byName.size() != scene.objects.size())
    return "the scene holds objects that hang from no root";
  for (const SceneObject* o : seen) {
    if (!o->image || !o->image->picture) continue;
    std::error_code ec;
    const std::string id = o->image->picture->id;
    if (!std::filesystem::is_regular_file(std::string(ER_FUZZ_ASSETS) + "/pictures/" + id + ".svg",
                                          ec))
      return "object '" + o->name + "' shows picture '" + id + "', which is no file";
  }
  std::unordered_set<const Component*> components;
  for (const auto& c : scene.components) {
    if (!seen.count(&c->gameObject())) return "a component sits on an object of no scene";
    components.insert(c.get());
  }
  for (const SceneObject* o : seen) {
    if (!o->button) continue;
    for (const Button::Binding& b : o->button->onClick)
      if (!components.count(b.target)) return "button '" + o->name + "' calls a foreign component";
  }
  return {};
}

bool finite(float v) {
  return std::isfinite(v);
}

// The numbers of a built scene are the ones its file wrote: every position, scale, size and
// colour finite, and every integer field holding the very integer of the file.
std::string checkNumbers(const Scene& scene, const nlohmann::json& doc) {
  for (const auto& o : scene.objects) {
    const Vec3& p = o->localPosition;
    if (!finite(p.x) || !finite(p.y) || !finite(p.z) || !finite(o->localScale.x) ||
        !finite(o->localScale.y) || !finite(o->size.x) || !finite(o->size.y))
      return "object '" + o->name + "' was given a number no float can hold";
    if (o->image) {
      const Color& c = o->image->color;
      if (!finite(c.r) || !finite(c.g) || !finite(c.b) || !finite(c.a))
        return "object '" + o->name + "' was given a colour no float can hold";
    }
  }
  std::vector<const nlohmann::json*> todo;
  for (const auto& node : doc["objects"]) todo.push_back(&node);
  while (!todo.empty()) {
    const nlohmann::json& node = *todo.back();
    todo.pop_back();
    if (auto kids = node.find("children"); kids != node.end())
      for (const auto& kid : *kids) todo.push_back(&kid);
    auto list = node.find("components");
    if (list == node.end()) continue;
    const SceneObject& o = *scene.find(node["name"].get<std::string>());
    for (std::size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& fields = (*list)[i].value("fields", nlohmann::json::object());
      Component& c = *o.components[i];
      for (const auto& [name, value] : fields.items()) {
        const FieldInfo& f = *c.type().field(name);
        void* addr = f.address(c, f.arg);
        if (f.kind == FieldKind::Int && value != *static_cast<std::int32_t*>(addr))
          return "field '" + name + "' on '" + o.name + "' does not hold " + value.dump();
        if (f.kind == FieldKind::IntList && value != *static_cast<std::vector<std::int32_t>*>(addr))
          return "field '" + name + "' on '" + o.name + "' does not hold " + value.dump();
        if (f.kind == FieldKind::Float && !finite(*static_cast<float*>(addr)))
          return "field '" + name + "' on '" + o.name + "' was given a number no float can hold";
      }
    }
  }
  return {};
}

}  // namespace

std::string sceneLoaderInput(std::string_view bytes) {
  AssetRegistry assets;
  // With the file checks of the game: every picture and clip named must be a file of the
  // real assets, so names the system refuses to look up reach the loader.
  SceneLoader loader({&game().registry, &assets, &game().settings, ER_FUZZ_ASSETS, kMaxErrors});
  std::vector<std::string> errors;
  std::unique_ptr<Scene> scene = loader.build(kFile, std::string(bytes), errors);
  if (scene) {
    if (!errors.empty()) return "a scene was built with problems";
    std::string broken = checkBuilt(*scene);
    return broken.empty() ? checkNumbers(*scene, nlohmann::json::parse(bytes)) : broken;
  }
  if (errors.empty()) return "no scene and no problem reported";
  if (errors.size() > kMaxErrors) return "more problems reported than asked for";
  for (const std::string& e : errors)
    if (e.rfind(kFile + ": ", 0) != 0) return "a problem that does not name the file: " + e;
  return {};
}

}  // namespace er::fuzz
