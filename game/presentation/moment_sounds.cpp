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
          .family<&MomentSounds::catOto>("cat", "_Oto", 1, kRequired)
          .family<&MomentSounds::lanternOto>("lantern", "_Oto", 1, kRequired)
          .field<&MomentSounds::card_Oto>("card_Oto", kRequired)
          .field<&MomentSounds::door_Oto>("door_Oto", kRequired)
          .field<&MomentSounds::ending_Oto>("ending_Oto", kRequired)
          .build();
  return t;
}

void MomentSounds::start() {
  audioSource = gameObject().component<AudioSource>();
  watches_.clear();
  for (std::size_t i = 0; i < catOto.size(); ++i)
    watches_.push_back({Cat_Go[i], catOto[i], When::Appears});
  for (std::size_t i = 0; i < lanternOto.size(); ++i)
    watches_.push_back({Lantern_Go[i], lanternOto[i], When::Appears});
  for (SceneObject* card : Card_Go) watches_.push_back({card, card_Oto, When::ComesIntoView});
  watches_.push_back({Door_Go, door_Oto, When::ComesIntoView});
  watches_.push_back({Ending_Go, ending_Oto, When::ComesIntoView});
}

void MomentSounds::update(float) {
  for (Watch& w : watches_) {
    const bool shown = w.object->shown();
    const bool seen = inView(*w.object);
    const bool moment =
        w.when == When::Appears ? shown && !w.wasShown && seen : seen && !w.wasInView;
    if (looked_ && moment && audioSource) audioSource->play(w.clip);
    w.wasShown = shown;
    w.wasInView = seen;
  }
  looked_ = true;
}

}  // namespace er
