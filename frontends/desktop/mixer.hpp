#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/audio.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace er {

// Sound through SDL_mixer: clips play once on free channels, so they overlap; the music
// loops until it changes. Until `open` succeeds (or when there is no audio device) the game
// runs silently: clips are dropped, and the music wanted is remembered for when the device
// opens.
class Mixer : public AudioOut {
 public:
  explicit Mixer(std::string soundsFolder);
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the audio device; on failure prints one warning and stays silent. Then decodes every
  // clip of the sounds folder on a thread of its own, so that a first play does not wait.
  bool open();
  bool isOpen() const { return open_; }

  void playClip(std::string_view source, const Clip& clip) override;
  void setMusic(const Clip* clip) override;

 private:
  Mix_Chunk* chunk(const std::string& id);
  Mix_Chunk* loadChunk(const std::string& id);
  std::string fileOf(const std::string& id) const;
  void startMusic();
  void warnOnce(const std::string& id, const std::string& why);

  std::string folder_;
  bool open_ = false;
  std::mutex mutex_;  // the chunks: filled by the preloader and by first plays
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> warned_;
  std::thread preloader_;
  std::string musicId_;  // wanted; empty for silence
  Mix_Music* music_ = nullptr;
  std::string playingId_;
};

}  // namespace er
