/*
 * Starts clips from sound source components through the runtime's audio output, and keeps a list
 * of what was started for later reading.
 */
#include "engine/audio.hpp"

#include "engine/assets.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"

namespace er {

void RecordingAudio::playClip(std::string_view source, const Clip& clip) {
  std::string entry(source);
  entry += ':';
  entry += clip.id;
  played_.push_back(std::move(entry));
}

std::vector<std::string> RecordingAudio::takePlayed() {
  std::vector<std::string> out;
  // The swap hands over the recorded entries and leaves the list empty, so each entry is returned
  // once.
  out.swap(played_);
  return out;
}

const ComponentType& AudioSource::staticType() {
  static const ComponentType t = TypeBuilder<AudioSource>("AudioSource").build();
  return t;
}

void AudioSource::play(const Clip* clip) {
  if (clip) runtime().audio().playClip(gameObject().name, *clip);
}

const ComponentType& MusicSource::staticType() {
  static const ComponentType t =
      TypeBuilder<MusicSource>("MusicSource").field<&MusicSource::clip>("clip", kRequired).build();
  return t;
}

}  // namespace er
