/*
 * Builds the text of a GameScene around one ButtonPassManager and wraps the loaded world so that
 * tests can tap locks and read what they show. lockRoomScene walks the component's field table,
 * using a default instance to learn list lengths, and emits objects, picture ids and clip names to
 * match. LockRoom hands that text to its world, registers OpenFlags, loads the scene and keeps
 * pointers to the two components. Its other methods work through those pointers or look objects up
 * in the world by name.
 */
#include "tests/support/lock_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets.hpp"
#include "engine/scene_object.hpp"

namespace er::test {

namespace {

using nlohmann::json;

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The picture a lock object starts on: a wheel on face 0 of its own list, a key panel on
// entry 0; null for objects that are only shown and hidden.
json startPicture(const std::string& field, int index) {
  // Dropping the last three characters removes a suffix such as "_Go": "Change1_Go" becomes
  // "Change1_Sp/0".
  if (startsWith(field, "Change")) return field.substr(0, field.size() - 3) + "_Sp/0";
  // Here each object has a picture list of its own, counted from 1: "Iroiro3_Go" at index 1 gives
  // "Iroiro3_2_Sp/0".
  if (startsWith(field, "Iroiro"))
    return field.substr(0, field.size() - 3) + "_" + std::to_string(index + 1) + "_Sp/0";
  if (startsWith(field, "Button")) return field.substr(0, field.size() - 3) + "_Sp/0";
  return nullptr;
}

json lockObject(const std::string& name, const std::string& field, int index) {
  json picture = startPicture(field, index);
  json o = {{"name", name}, {"size", {80, 80}}, {"image", {{"picture", picture}}}};
  if (picture.is_null()) o["active"] = false;
  return o;
}

}  // namespace

const ComponentType& OpenFlags::staticType() {
  static const ComponentType t =
      TypeBuilder<OpenFlags>("OpenFlags").family<&OpenFlags::tOpen>("t", "open").build();
  return t;
}

std::string lockRoomScene(const LockRoomOptions& options) {
  const ComponentType& type = ButtonPassManager::staticType();
  std::unique_ptr<Component> defaults = type.create();
  json objects = json::array();
  json fields = json::object();
  for (const FieldInfo& f : type.fields) {
    // The address points into the default instance, so list lengths below are the ones its
    // constructor set.
    void* value = f.address(*defaults, f.arg);
    if (f.kind == FieldKind::ObjectList) {
      auto n = static_cast<int>(static_cast<std::vector<SceneObject*>*>(value)->size());
      json names = json::array();
      for (int i = 0; i < n; ++i) {
        std::string name = f.name + "_" + std::to_string(i);
        objects.push_back(lockObject(name, f.name, i));
        names.push_back(name);
      }
      fields[f.name] = names;
    } else if (f.kind == FieldKind::Object && !startsWith(f.name, "conect")) {
      // Fields whose names start with "conect" match no branch, so they stay unbound unless
      // extraFields names them.
      objects.push_back(lockObject(f.name, f.name, 0));
      fields[f.name] = f.name;
    } else if (f.kind == FieldKind::PictureList) {
      auto n = static_cast<int>(static_cast<std::vector<const Picture*>*>(value)->size());
      json ids = json::array();
      for (int i = 0; i < n; ++i) ids.push_back(f.name + "/" + std::to_string(i));
      fields[f.name] = ids;
    } else if (f.kind == FieldKind::Clip) {
      fields[f.name] = f.name;
    }
  }
  // Merged last, so an extra member replaces the generated one of the same name; objects already
  // made for that field stay in the scene.
  if (!options.extraFields.empty()) fields.update(json::parse("{" + options.extraFields + "}"));
  json roots = json::array();
  roots.push_back(
      {{"name", "ButtonPassManager"},
       {"components",
        {{{"type", "AudioSource"}}, {{"type", "ButtonPassManager"}, {"fields", fields}}}}});
  if (options.withRoom)
    roots.push_back({{"name", "MoveManager"}, {"components", {{{"type", "OpenFlags"}}}}});
  for (json& o : objects) roots.push_back(std::move(o));
  if (!options.extraObjects.empty())
    for (json& o : json::parse("[" + options.extraObjects + "]")) roots.push_back(std::move(o));
  return json{{"scene", "GameScene"}, {"objects", roots}}.dump();
}

LockRoom::LockRoom(const LockRoomOptions& options)
    : world(Scenes{{"GameScene", lockRoomScene(options)}}) {
  // Registered before the load, because the scene text names this type when withRoom is set.
  world.registry.add(OpenFlags::staticType());
  if (!world.load("GameScene")) throw std::runtime_error("the lock room did not load");
  locks_ = &world.component<ButtonPassManager>("ButtonPassManager");
  if (options.withRoom) room_ = &world.component<OpenFlags>("MoveManager");
}

void LockRoom::setOpen(int n, std::int32_t value) {
  // Flags count from 1 and the array from 0, so n = 1 sets element 0. Needs a room built with
  // withRoom, as room_ is null otherwise.
  room_->tOpen[static_cast<std::size_t>(n - 1)] = value;
}

void LockRoom::press(const std::string& handler) {
  // An unknown name is recorded as a failure, but the test runs on.
  EXPECT_TRUE(locks_->invokeHandler(handler)) << "no handler " << handler;
}

void LockRoom::pressAll(const std::vector<std::pair<std::string, int>>& presses) {
  for (const auto& [handler, times] : presses)
    for (int i = 0; i < times; ++i) press(handler);
}

std::string LockRoom::picture(const std::string& object) {
  const Picture* p = world.object(object).image->picture;
  return p ? p->id : "null";
}

void LockRoom::showPicture(const std::string& object, const std::string& pictureId) {
  world.object(object).image->picture = world.assets.picture(pictureId);
}

void LockRoom::wait(double seconds) {
  // Seconds are rounded to whole microseconds: 0.25 becomes 250000.
  world.advance(std::llround(seconds * 1e6), 16667);
}

}  // namespace er::test
