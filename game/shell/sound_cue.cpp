/*
 * Plays the cue's clip through the runtime's audio, with the object's name as the source; without
 * a clip, Play does nothing.
 */
#include "game/shell/sound_cue.hpp"

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"

namespace er {

const ComponentType& SoundCue::staticType() {
  static const ComponentType t = TypeBuilder<SoundCue>("SoundCue")
                                     .field<&SoundCue::clip>("clip", kRequired)
                                     .handler<&SoundCue::Play>("Play")
                                     .build();
  return t;
}

void SoundCue::Play() {
  if (clip) runtime().audio().playClip(gameObject().name, *clip);
}

}  // namespace er
