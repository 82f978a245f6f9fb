#include "game/screen_facts.hpp"

#include <array>

#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

namespace {

// The components whose picture fields hold what their images may show: the managers, and
// the walls' turns, which swap the back control's picture.
constexpr std::array<const char*, 4> kPictureOwners = {"MoveManager", "ItemManager",
                                                       "ButtonPassManager", "WallTurns"};

}  // namespace

bool isBackControl(const SceneObject& object) {
  if (!object.button) return false;
  for (const Button::Binding& b : object.button->onClick) {
    if (!b.target || b.handler < 0) continue;
    const auto& handlers = b.target->type().handlers;
    if (static_cast<std::size_t>(b.handler) < handlers.size() &&
        handlers[static_cast<std::size_t>(b.handler)].name == "PushButtonBack")
      return true;
  }
  return false;
}

const SceneObject* viewCanvas(const Runtime& rt) {
  const SceneObject* manager = rt.find("MoveManager");
  const MoveManager* room = manager ? manager->component<MoveManager>() : nullptr;
  return room ? room->move : nullptr;
}

void swappablePictures(const Runtime& rt, std::vector<const Picture*>& out) {
  for (const char* name : kPictureOwners) {
    const SceneObject* o = rt.find(name);
    if (!o) continue;
    for (Component* c : o->components)
      for (const FieldInfo& f : c->type().fields) {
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
