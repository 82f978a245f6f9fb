/*
 * Plays clips and music through SDL_mixer once the device is open. Two threads decode clips: the
 * preloader started by open(), and whichever thread plays a clip that is not decoded yet. They
 * share the chunk map and the set of warned ids under one mutex, while the music's fields stay
 * with the callers of open() and setMusic().
 */
#include "frontends/desktop/mixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets.hpp"

namespace er {

namespace {
constexpr int kChannels = 24;  // clips that can sound at once

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Whether any sound service or card is there to open. Without one the sound libraries only
// print pages of errors before failing, so the game says it once itself instead.
bool soundDevicePresent() {
  // Either variable names a driver or server to use, so it settles the question before the local
  // sockets and cards are looked at.
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
    if (exists(std::string(run) + "/pulse/native") || exists(std::string(run) + "/pipewire-0"))
      return true;
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  // Without a readable card list the device folder decides; with one, its first line says whether
  // there are no cards.
  if (!std::getline(cards, first)) return exists("/dev/snd");
  return first.find("no soundcards") == std::string::npos;
}
}  // namespace

Mixer::Mixer(std::string soundsFolder) : folder_(std::move(soundsFolder)) {}

Mixer::~Mixer() {
  // The preloader still fills `chunks_` and needs the open device to decode, so it must finish
  // before anything is freed or closed.
  if (preloader_.joinable()) preloader_.join();
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [id, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::open() {
  if (open_) return true;
  if (!soundDevicePresent()) {
    std::fprintf(stderr, "escape-room: warning: no sound device; the game plays silently\n");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "escape-room: warning: no sound (%s); the game plays silently\n",
                 SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  open_ = true;
  // Starts the music that setMusic() recorded while the device was closed.
  startMusic();
  std::vector<std::string> ids;
  std::error_code ec;
  // A folder that cannot be opened gives an empty loop, so clips are then looked up at their first
  // play. Clips in .wav files are also left to that.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.path().extension() == ".ogg") ids.push_back(entry.path().stem().string());
  preloader_ = std::thread([this, ids = std::move(ids)] {
    for (const std::string& id : ids) chunk(id);
  });
  return true;
}

std::string Mixer::fileOf(const std::string& id) const {
  for (const char* ext : {".ogg", ".wav"}) {
    std::string path = folder_ + "/" + id + ext;
    if (exists(path)) return path;
  }
  return {};
}

// The caller holds `mutex_`, since both decoding threads can add to `warned_`.
void Mixer::warnOnce(const std::string& id, const std::string& why) {
  if (warned_.insert(id).second)
    std::fprintf(stderr, "escape-room: warning: the sound '%s' cannot play: %s\n", id.c_str(),
                 why.c_str());
}

Mix_Chunk* Mixer::loadChunk(const std::string& id) {
  std::string path = fileOf(id);
  if (path.empty()) {
    std::lock_guard lock(mutex_);
    warnOnce(id, "no such file in " + folder_);
    return nullptr;
  }
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) {
    std::lock_guard lock(mutex_);
    warnOnce(id, Mix_GetError());
  }
  return c;
}

// Decodes outside the lock, so one slow file does not block clips already in the map, and because
// loadChunk() takes the same non-recursive mutex to warn. If both threads decode one id, the
// second emplace adds nothing, its copy is freed and the stored one is returned. A failed load is
// stored as null, so the file is not tried again.
Mix_Chunk* Mixer::chunk(const std::string& id) {
  {
    std::lock_guard lock(mutex_);
    auto it = chunks_.find(id);
    if (it != chunks_.end()) return it->second;
  }
  Mix_Chunk* loaded = loadChunk(id);
  std::lock_guard lock(mutex_);
  auto [it, added] = chunks_.emplace(id, loaded);
  if (!added && loaded) Mix_FreeChunk(loaded);  // the other thread was first
  return it->second;
}

void Mixer::playClip(std::string_view, const Clip& clip) {
  if (!open_) return;
  // Channel -1 takes any free channel; when all are busy the clip is dropped.
  if (Mix_Chunk* c = chunk(clip.id)) Mix_PlayChannel(-1, c, 0);
}

void Mixer::setMusic(const Clip* clip) {
  musicId_ = clip ? clip->id : std::string();
  if (open_) startMusic();
}

void Mixer::startMusic() {
  if (musicId_ == playingId_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  // Recorded before loading, so music that fails to load is not tried again until another id is
  // wanted, and asking for the current music does not restart it.
  playingId_ = musicId_;
  if (musicId_.empty()) return;
  std::string path = fileOf(musicId_);
  music_ = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
  if (!music_) {
    std::lock_guard lock(mutex_);
    warnOnce(musicId_, path.empty() ? "no such file in " + folder_ : Mix_GetError());
    return;
  }
  Mix_PlayMusic(music_, -1);
}

}  // namespace er
