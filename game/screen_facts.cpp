/*
 * Answers the frontends' questions by looking up the manager objects by name in the runtime on
 * every call, so nothing is cached between scenes. When a manager is not found, the answer is
 * null, empty or 0. Pictures are gathered through the components' field descriptions instead of
 * through named members.
 */
#include "game/screen_facts.hpp"

#include <array>

#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

namespace {

// The components whose picture fields hold what their images may show: the managers, and
// the walls' turns, which swap the back control's picture.
constexpr std::array<const char*, 4> kPictureOwners = {"MoveManager", "ItemManager",
                                                       "ButtonPassManager", "WallTurns"};

}  // namespace

// Goes by the handler a binding runs, not by the object's name: one binding to PushButtonBack
// among several is enough. Bindings with no target or a negative handler index are passed over.
bool isBackControl(const SceneObject& object) {
  if (!object.button) return false;
  for (const Button::Binding& b : object.button->onClick) {
    if (!b.target || b.handler < 0) continue;
    const auto& handlers = b.target->type().handlers;
    // The index counts into the target type's own handler list, so it is checked against that list
    // before use.
    if (static_cast<std::size_t>(b.handler) < handlers.size() &&
        handlers[static_cast<std::size_t>(b.handler)].name == "PushButtonBack")
      return true;
  }
  return false;
}

namespace {
const MoveManager* roomManager(const Runtime& rt) {
  const SceneObject* manager = rt.find("MoveManager");
  return manager ? manager->component<MoveManager>() : nullptr;
}

const ItemManager* inventory(const Runtime& rt) {
  const SceneObject* manager = rt.find("ItemManager");
  return manager ? manager->component<ItemManager>() : nullptr;
}
}  // namespace

const SceneObject* viewCanvas(const Runtime& rt) {
  const MoveManager* room = roomManager(rt);
  return room ? room->move : nullptr;
}

std::string roomView(const Runtime& rt) {
  const MoveManager* room = roomManager(rt);
  return room ? room->wallNo : std::string();
}

// Compares object identity, and the first match wins: entry 0 of Item_Icon is slot 1, which leaves
// 0 free to mean no slot.
int itemSlot(const Runtime& rt, const SceneObject& object) {
  const ItemManager* items = inventory(rt);
  if (!items) return 0;
  for (std::size_t i = 0; i < items->Item_Icon.size(); ++i)
    if (items->Item_Icon[i] == &object) return static_cast<int>(i) + 1;
  return 0;
}

std::bitset<64> heldItems(const Runtime& rt) {
  std::bitset<64> held;
  // Item numbers start at 1 and bits at 0. The unchecked bit access needs kItems to stay within
  // 64.
  if (const ItemManager* items = inventory(rt))
    for (int i = 1; i <= ItemManager::kItems; ++i)
      held[static_cast<std::size_t>(i - 1)] = items->held(i);
  return held;
}

int openPlaces(const Runtime& rt) {
  const MoveManager* room = roomManager(rt);
  if (!room) return 0;
  // Only the value 1 counts as open, for the door as for the flags: three flags at 1 plus the door
  // give 4.
  int open = room->door == 1 ? 1 : 0;
  for (std::int32_t flag : room->tOpen) open += flag == 1 ? 1 : 0;
  return open;
}

void swappablePictures(const Runtime& rt, std::vector<const Picture*>& out) {
  for (const char* name : kPictureOwners) {
    const SceneObject* o = rt.find(name);
    if (!o) continue;
    // Looks at every component on the owner's object, not just the manager itself. A picture held
    // by two fields is appended twice.
    for (Component* c : o->components)
      for (const FieldInfo& f : c->type().fields) {
        // The address is untyped, so the field's kind decides the cast; other kinds are skipped.
        void* at = f.address(*c, f.arg);
        if (f.kind == FieldKind::Picture) {
          if (const Picture* p = *static_cast<const Picture**>(at)) out.push_back(p);
        } else if (f.kind == FieldKind::PictureList) {
          for (const Picture* p : *static_cast<std::vector<const Picture*>*>(at))
            if (p) out.push_back(p);
        }
      }
  }
}

}  // namespace er
