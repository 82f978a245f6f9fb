#include <string>
#include <unordered_set>
#include <vector>

#include "app/core/app.hpp"
#include "fuzz/entries.hpp"
#include "game/register.hpp"
#include "platform/assets.hpp"
#include "platform/scene.hpp"
#include "platform/scene_loader.hpp"
#include "platform/settings.hpp"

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

}  // namespace

std::string sceneLoaderInput(std::string_view bytes) {
  AssetRegistry assets;
  SceneLoader loader({&game().registry, &assets, &game().settings, "", kMaxErrors});
  std::vector<std::string> errors;
  std::unique_ptr<Scene> scene = loader.build(kFile, std::string(bytes), errors);
  if (scene) return errors.empty() ? checkBuilt(*scene) : "a scene was built with problems";
  if (errors.empty()) return "no scene and no problem reported";
  if (errors.size() > kMaxErrors) return "more problems reported than asked for";
  for (const std::string& e : errors)
    if (e.rfind(kFile + ": ", 0) != 0) return "a problem that does not name the file: " + e;
  return {};
}

}  // namespace er::fuzz
