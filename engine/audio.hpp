#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"

namespace er {

struct Clip;

// Where sound goes: the frontend's mixer, or a recording for the console and tests.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Plays a clip once over whatever plays. `source` names the sound source's object.
  virtual void playClip(std::string_view source, const Clip& clip) = 0;
  // The music to loop, or null for silence. Called only when it changes.
  virtual void setMusic(const Clip* clip) = 0;
};

// Records what would be heard: "OBJECT:CLIP" per started clip, and the music state.
class RecordingAudio : public AudioOut {
 public:
  void playClip(std::string_view source, const Clip& clip) override;
  void setMusic(const Clip* clip) override { music_ = clip; }
  std::vector<std::string> takePlayed();
  const Clip* music() const { return music_; }

 private:
  std::vector<std::string> played_;
  const Clip* music_ = nullptr;
};

// Fans out to a recording (for the console) and an optional real mixer.
class TeeAudio : public AudioOut {
 public:
  TeeAudio(AudioOut& a, AudioOut* b) : a_(a), b_(b) {}
  void playClip(std::string_view source, const Clip& clip) override {
    a_.playClip(source, clip);
    if (b_) b_->playClip(source, clip);
  }
  void setMusic(const Clip* clip) override {
    a_.setMusic(clip);
    if (b_) b_->setMusic(clip);
  }

 private:
  AudioOut& a_;
  AudioOut* b_;
};

// The sound source of an object: plays a clip once, overlapping whatever plays.
class AudioSource : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }
  void play(const Clip* clip);
};

// The music object: the clip loops while the object is shown.
class MusicSource : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }
  const Clip* clip = nullptr;
};

}  // namespace er
