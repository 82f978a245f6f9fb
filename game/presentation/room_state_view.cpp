/*
 * Switches overlays on and off from text conditions that are parsed once and tested again when
 * their inputs change. invalidSettings() reports unequal lists and unreadable terms, start() fills
 * terms_ and sources_, and showStates() runs at start and on every update. Views visited so far
 * gather in seen_, which the terms read through a pointer in sources_.
 */
#include "game/presentation/room_state_view.hpp"

#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

const ComponentType& RoomStateView::staticType() {
  using R = RoomStateView;
  static const ComponentType t = TypeBuilder<R>("RoomStateView")
                                     .field<&R::overlays>("overlays", kRequired)
                                     .field<&R::shownWhen>("shownWhen", kRequired)
                                     .build();
  return t;
}

std::string RoomStateView::invalidSettings() const {
  if (overlays.size() != shownWhen.size())
    return "overlays has " + std::to_string(overlays.size()) + " entries and shownWhen " +
           std::to_string(shownWhen.size()) + ": one list of terms for each overlay";
  for (std::size_t i = 0; i < shownWhen.size(); ++i) {
    std::string error;
    if (!shown::parseTerms(shownWhen[i], error))
      return "shownWhen[" + std::to_string(i) + "] '" + shownWhen[i] + "': " + error;
  }
  return {};
}

void RoomStateView::start() {
  terms_.clear();
  // With no earlier snapshot, the first showStates() cannot return early and sets the overlays.
  shownFor_.reset();
  for (const std::string& text : shownWhen) {
    std::string error;
    // A text that fails to parse still takes a slot, which keeps terms_[i] matched to overlays[i].
    terms_.push_back(shown::parseTerms(text, error).value_or(shown::Terms{}));
  }
  const SceneObject* room = find("MoveManager");
  const SceneObject* items = find("ItemManager");
  sources_.room = room ? room->component<MoveManager>() : nullptr;
  sources_.items = items ? items->component<ItemManager>() : nullptr;
  sources_.seen = &seen_;
  showStates();
}

void RoomStateView::update(float dt) {
  (void)dt;
  showStates();
}

void RoomStateView::showStates() {
  // The current view is marked before the snapshot is taken, so a seen: term reacts in the same
  // frame.
  if (sources_.room) {
    const view::ViewId v = view::find(sources_.room->wallNo);
    if (v != view::kNoView) seen_.set(v);
  }
  // The flags change a few times in a game; most frames find nothing to do.
  shown::Inputs now = shown::inputsOf(sources_);
  if (shownFor_ && *shownFor_ == now) return;
  shownFor_ = now;
  for (std::size_t i = 0; i < overlays.size() && i < terms_.size(); ++i)
    if (overlays[i]) overlays[i]->setActive(shown::allHold(terms_[i], sources_));
}

}  // namespace er
