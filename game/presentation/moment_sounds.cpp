/*
 * Turns changes in the scene into sounds by comparing each watched object with how it stood one
 * frame earlier. start() flattens the public fields into a single list of watches, each joining an
 * object, a clip and a rule. update() walks that list, plays a clip where the rule fires and
 * stores the new state for the next frame, so start() has to run first.
 */
#include "game/presentation/moment_sounds.hpp"

#include "engine/audio.hpp"
#include "engine/scene_object.hpp"

namespace er {

namespace {

// On the screen and not cut away by a clipping parent.
bool inView(const SceneObject& o) {
  if (!o.shown()) return false;
  const ScreenRect screen{0, 0, kScreenWidth, kScreenHeight};
  return !o.screenRect().intersect(o.clipRect()).intersect(screen).empty();
}

}  // namespace

const ComponentType& MomentSounds::staticType() {
  static const ComponentType t =
      TypeBuilder<MomentSounds>("MomentSounds")
          .field<&MomentSounds::Cat_Go>("Cat_Go", requiredList(3))
          .field<&MomentSounds::Lantern_Go>("Lantern_Go", requiredList(4))
          .field<&MomentSounds::Card_Go>("Card_Go", requiredList(4))
          .field<&MomentSounds::Door_Go>("Door_Go", kRequired)
          .field<&MomentSounds::Ending_Go>("Ending_Go", kRequired)
          .field<&MomentSounds::cat_tora>("cat_tora", kRequired)
          .field<&MomentSounds::cat_panda>("cat_panda", kRequired)
          .field<&MomentSounds::cat_mochi>("cat_mochi", kRequired)
          .family<&MomentSounds::lantern>("lantern_", "", 1, kRequired)
          .field<&MomentSounds::card_open>("card_open", kRequired)
          .field<&MomentSounds::front_door_open>("front_door_open", kRequired)
          .field<&MomentSounds::ending_sting>("ending_sting", kRequired)
          .build();
  return t;
}

void MomentSounds::start() {
  audioSource = gameObject().component<AudioSource>();
  watches_.clear();
  const std::array<const Clip*, 3> cats = {cat_tora, cat_panda, cat_mochi};
  // Clip i belongs to Cat_Go[i], so the list needs at least three entries in this order.
  for (std::size_t i = 0; i < cats.size(); ++i)
    watches_.push_back({Cat_Go[i], cats[i], When::Appears});
  for (std::size_t i = 0; i < lantern.size(); ++i)
    watches_.push_back({Lantern_Go[i], lantern[i], When::Appears});
  for (SceneObject* card : Card_Go) watches_.push_back({card, card_open, When::ComesIntoView});
  watches_.push_back({Door_Go, front_door_open, When::ComesIntoView});
  watches_.push_back({Ending_Go, ending_sting, When::ComesIntoView});
}

void MomentSounds::update(float) {
  for (Watch& w : watches_) {
    const bool shown = w.object->shown();
    const bool seen = inView(*w.object);
    // Appears needs the object to become shown while in view; one shown off screen and moved in
    // later has wasShown set already and stays silent.
    const bool moment =
        w.when == When::Appears ? shown && !w.wasShown && seen : seen && !w.wasInView;
    if (looked_ && moment && audioSource) audioSource->play(w.clip);
    // Stored even when nothing played, so a moment missed this frame is not made up for later.
    w.wasShown = shown;
    w.wasInView = seen;
  }
  looked_ = true;
}

}  // namespace er
