#include "game/events/review_manager.hpp"

#include <cstdint>

#include "engine/browser.hpp"
#include "engine/runtime.hpp"
#include "engine/settings.hpp"

namespace er {

namespace {
constexpr float kReviewDelay = 10.0f;
}

const ComponentType& ReviewManager::staticType() {
  static const ComponentType t =
      TypeBuilder<ReviewManager>("ReviewManager")
          .field<&ReviewManager::conect>("conect")
          .handler<&ReviewManager::PushButtonReview_0>("PushButtonReview_0")
          .handler<&ReviewManager::PushButtonReview_1>("PushButtonReview_1")
          .build();
  return t;
}

void ReviewManager::start() {
  conect = find("MoveManager");
}

// The room manager's `door` is read through its published table: 1 once the exit door has
// been unlocked in this visit to the room.
bool ReviewManager::doorUnlocked() const {
  if (!conect) return false;
  Component* room = runtime().componentWithField(*conect, "door");
  if (!room) return false;
  const FieldInfo* door = room->type().field("door");
  if (door->kind != FieldKind::Int) return false;
  return *static_cast<const std::int32_t*>(door->address(*room, door->arg)) == 1;
}

void ReviewManager::PushButtonReview_0() {
  if (doorUnlocked()) invoke("PushButtonReview_1", kReviewDelay);
}

// The review tap has already opened the store page; a player who came back without rating
// gets it once more. Further steps of the same visit open nothing, however often the button
// was tapped.
void ReviewManager::PushButtonReview_1() {
  if (offered_) return;
  offered_ = true;
  runtime().browser().open(runtime().settings().storePageUrl);
}

}  // namespace er
