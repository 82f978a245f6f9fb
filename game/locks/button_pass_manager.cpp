#include "game/locks/button_pass_manager.hpp"

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"

namespace er {

namespace {
template <class List, std::size_t N>
void sizeLists(std::array<List, N>& lists, const std::array<int, N>& lengths) {
  for (std::size_t i = 0; i < N; ++i) lists[i].resize(static_cast<std::size_t>(lengths[i]));
}
}  // namespace

// The lengths the component is created with, before the scene gives its own lists.
ButtonPassManager::ButtonPassManager() {
  sizeLists(tentouIn, {6, 7, 6, 6});
  sizeLists(osikomiIn, {6, 6});
  sizeLists(changeGo, {4, 4, 4, 5, 4});
  sizeLists(iroiroGo, {4, 4, 4, 4, 4, 4});
  sizeLists(tentouGo, {6, 7, 6, 6});
  sizeLists(osikomiGo, {6, 6});
  sizeLists(tikaGo, {6, 9, 6, 6});
  sizeLists(buttonSp, {5, 5, 5, 3, 5});
  sizeLists(changeSp, {10, 6, 6, 6, 6});
  for (WheelFaces& faces : iroiroSp) sizeLists(faces, {6, 6, 6, 6});
  sizeLists(iroiroSp[2], {8, 8, 8, 6});
  openFlags_.fill(&kClosed);
}

void ButtonPassManager::start() {
  audioSource = gameObject().component<AudioSource>();
  conect = find("MoveManager");
  conect2 = find("ItemManager");
  resolveOpenFlags();
}

// The room's lock-open flags are read through its published table, once, so the locks do
// not depend on how the room is written. Without a room every lock reads as closed.
void ButtonPassManager::resolveOpenFlags() {
  openFlags_.fill(&kClosed);
  if (!conect) return;
  for (std::size_t n = 1; n <= openFlags_.size(); ++n) {
    std::string name = "t" + std::to_string(n) + "open";
    Component* room = runtime().componentWithField(*conect, name);
    if (!room) continue;
    const FieldInfo* f = room->type().field(name);
    if (f->kind == FieldKind::Int)
      openFlags_[n - 1] = static_cast<const std::int32_t*>(f->address(*room, f->arg));
  }
}

bool ButtonPassManager::isOpen(int guard) const {
  return guard != 0 && *openFlags_[static_cast<std::size_t>(guard - 1)] != 0;
}

void ButtonPassManager::play(LockClip clip) {
  if (!audioSource) return;
  switch (clip) {
    case LockClip::Push1:
      audioSource->play(push1);
      return;
    case LockClip::Push2:
      audioSource->play(push2);
      return;
    case LockClip::Ki:
      audioSource->play(Ki_Oto);
      return;
  }
}

}  // namespace er
