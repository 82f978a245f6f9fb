/*
 * Generates a scene in which MoveManager and ItemManager have their required fields filled, loads
 * it, and lets tests drive both by handler and field name. managerObject reads a type's field
 * table and adds the objects it needs to a shared list, which roomFixtureScene places after the
 * managers. Room seeds the store and loads that scene while its members are being initialised, so
 * its references point at live components. call, set and get try MoveManager first and ItemManager
 * second.
 */
#include "tests/support/navigation_fixture.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace er::test {

const ComponentType& LockSignal::staticType() {
  static const ComponentType t =
      TypeBuilder<LockSignal>("LockSignal").field<&LockSignal::buttonNo>("buttonNo").build();
  return t;
}

namespace {

using nlohmann::json;

// Hidden until a manager shows it, so that what a test sees shown is the managers' doing.
json imageObject(const std::string& name) {
  return {{"name", name},
          {"active", false},
          {"size", {10, 10}},
          {"image", {{"picture", "fx/" + name}}}};
}

// Binds every field the type requires, creating what it names.
json managerObject(const ComponentType& type, json& objects) {
  json fields = json::object();
  for (const FieldInfo& f : type.fields) {
    // Optional fields are left out of the scene altogether.
    if (!f.required) continue;
    switch (f.kind) {
      case FieldKind::Object:
        objects.push_back(imageObject(f.name));
        fields[f.name] = f.name;
        break;
      case FieldKind::ObjectList: {
        json list = json::array();
        // Makes at least two objects, even when the type asks for none or one; a minimum of 5
        // gives suffixes _0 to _4.
        for (int i = 0; i < std::max(f.minLength, 2); ++i) {
          std::string name = f.name + "_" + std::to_string(i);
          objects.push_back(imageObject(name));
          list.push_back(name);
        }
        fields[f.name] = list;
        break;
      }
      case FieldKind::PictureList: {
        json list = json::array();
        // Picture lists get exactly the minimum length, so a minimum of 0 binds an empty list.
        for (int i = 0; i < f.minLength; ++i) list.push_back(f.name + "_" + std::to_string(i));
        fields[f.name] = list;
        break;
      }
      case FieldKind::Clip:
        fields[f.name] = f.name;
        break;
      default:
        // A required field of another kind stops the fixture here by name instead of leaving it
        // unbound.
        throw std::logic_error("the room fixture cannot supply " + f.name);
    }
  }
  return {{"name", type.name},
          {"components", {{{"type", "AudioSource"}}, {{"type", type.name}, {"fields", fields}}}}};
}

}  // namespace

std::string roomFixtureScene(bool withLocks) {
  json objects = json::array();
  json managers = json::array();
  managers.push_back(managerObject(MoveManager::staticType(), objects));
  managers.push_back(managerObject(ItemManager::staticType(), objects));
  if (withLocks)
    managers.push_back({{"name", "ButtonPassManager"}, {"components", {{{"type", "LockSignal"}}}}});
  for (json& o : objects) managers.push_back(std::move(o));
  return json{{"scene", "GameScene"}, {"objects", managers}}.dump();
}

// Returns the world so that the whole sequence can run inside Room's initialiser list. The seed is
// written before the load, so components find it when the scene starts.
World& Room::loaded(World& w, const StoreSnapshot& seed) {
  for (const auto& [key, value] : seed) w.store.write(key, value);
  w.registry.add(LockSignal::staticType());
  if (!w.load("GameScene")) throw std::runtime_error("the room fixture did not load");
  return w;
}

// Members are initialised in the order they are declared: move comes first and its initialiser
// loads the scene, which the lookups for items and locks depend on. Moving the declarations would
// break this.
Room::Room(const StoreSnapshot& seed, bool withLocks)
    : World({{"GameScene", roomFixtureScene(withLocks)}}),
      move(*loaded(*this, seed).rt().find("MoveManager")->component<MoveManager>()),
      items(*rt().find("ItemManager")->component<ItemManager>()),
      locks(withLocks ? rt().find("ButtonPassManager")->component<LockSignal>() : nullptr) {}

void Room::call(const std::string& handler) {
  // The first manager that knows the name ends the search, so a handler published by both runs on
  // MoveManager alone.
  if (move.invokeHandler(handler) || items.invokeHandler(handler)) return;
  ADD_FAILURE() << "no room handler " << handler;
}

namespace {
std::int32_t* intField(Component& c, const std::string& field) {
  const FieldInfo* f = c.type().field(field);
  // The kind is checked before the cast below, so a field of another type counts as not found.
  if (!f || f->kind != FieldKind::Int) return nullptr;
  return static_cast<std::int32_t*>(f->address(c, f->arg));
}
}  // namespace

void Room::set(const std::string& field, std::int32_t value) {
  std::int32_t* p = intField(move, field);
  if (!p) p = intField(items, field);
  if (p)
    *p = value;
  else
    ADD_FAILURE() << "no room field " << field;
}

std::int32_t Room::get(const std::string& field) {
  std::int32_t* p = intField(move, field);
  if (!p) p = intField(items, field);
  if (!p) ADD_FAILURE() << "no room field " << field;
  // After a recorded failure the test goes on with -1.
  return p ? *p : -1;
}

}  // namespace er::test
