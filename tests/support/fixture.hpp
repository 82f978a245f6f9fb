#pragma once

// Test fixtures: small scenes written inline and run through a Runtime with in-memory
// services, the real app on the real assets driven through its console, and the real
// program run as a child process.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/app.hpp"
#include "engine/ads.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/browser.hpp"
#include "engine/component.hpp"
#include "engine/debug_log.hpp"
#include "engine/progress_store.hpp"
#include "engine/runtime.hpp"
#include "engine/scene.hpp"
#include "engine/settings.hpp"
#include "frontends/console/console.hpp"

namespace er::test {

// What the probe components did, oldest first ("Low.Tap", "Clock.Mark@20000", ...).
std::vector<std::string>& trace();

// A component that exists only in tests. Its handlers record what they do in `trace()`:
//   Tap        "OBJECT.Tap" (and counts in `count`)
//   Mark       "OBJECT.Mark@MICROS", the game time it runs at
//   A B C D    "OBJECT.A" ...
//   Work       "OBJECT.Work:N" with N the running count, in two steps
//   Twice      schedules Work twice after `delay` s
//   Ordered    schedules A (2 delay), B (delay), C (2 delay), D (delay), in that order
//   ChainStart a chain of `steps` ChainStep calls `stepDelay` s apart; each ChainStep keeps the
//              game time it runs at in `chainTimes`
//   Load       asks for the scene named `next`
//   LoadLater  schedules Load after `delay` s
// Its scene-start step records "OBJECT.start".
class Probe : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  std::int32_t count = 0;
  std::int32_t steps = 27;
  float stepDelay = 0.02f;
  float delay = 1.0f;
  std::string next;
  std::vector<std::int32_t> list_In;
  std::vector<std::int64_t> chainTimes;

  void start() override;

  void Tap();
  void Mark();
  void Letter(int letter);
  void Work();
  void Twice();
  void Ordered();
  void ChainStart();
  void ChainStep();
  void Load();
  void LoadLater();

 private:
  void record(const std::string& what);
};

// A component whose scene must supply things, for the loader's checks.
class Needy : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  SceneObject* target_Go = nullptr;
  std::vector<SceneObject*> list_Go;
  std::vector<const Picture*> face_Sp;
  const Clip* sound_Oto = nullptr;
  std::int32_t count_In = 0;
};

// A component that hears of taps: records "OBJECT.heard BUTTON" in `trace()` after a tap's
// handlers ran.
class Ear : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }
  void tapped(const SceneObject& button) override;
};

// The game's component types and button kinds, plus Probe, Needy and Ear.
void registerTestComponents(ComponentRegistry& registry);

// The real assets folder of the source tree.
std::string assetsDir();

// Builds a scene from inline JSON text with the test registry; null with the loader's
// messages in `errors`. With `assetRoot` set, pictures and clips must exist below it.
std::unique_ptr<Scene> buildScene(const std::string& text, std::vector<std::string>& errors,
                                  const std::string& file = "test.json",
                                  const std::string& assetRoot = "");

// Scenes given as inline JSON texts by name, run through a Runtime with in-memory services.
// Clears `trace()`.
using Scenes = std::map<std::string, std::string>;  // scene name -> JSON text

class World {
 public:
  explicit World(std::map<std::string, std::string> scenes);
  ~World();

  // Loads a scene at once; fails the test with the loader's messages if it cannot.
  bool load(const std::string& name);
  Runtime& rt() { return *runtime_; }
  SceneObject& object(const std::string& name);
  template <class T>
  T& component(const std::string& objectName) {
    T* c = object(objectName).component<T>();
    if (!c) throw std::runtime_error("the object " + objectName + " has no such component");
    return *c;
  }

  // `n` frames of `dtMicros`.
  void frames(int n, std::int64_t dtMicros);
  // Frames of `dtMicros` until `micros` more of game time have passed, the last one
  // shortened so that the time is exact (as the console's `wait`).
  void advance(std::int64_t micros, std::int64_t dtMicros);
  // A tap at a screen point; the name of the object whose button took it, or "null".
  std::string tap(float x, float y);

  MemoryDurableStore durable;
  ProgressStore store{durable};
  RecordingAudio audio;
  RecordingLauncher urls;
  DebugLog log;
  Browser browser{urls, log};
  AdNetwork ads;
  AssetRegistry assets;
  Settings settings;
  ComponentRegistry registry;

 private:
  std::map<std::string, std::string> scenes_;
  std::unique_ptr<Runtime> runtime_;
};

// The real app on the real assets with an in-memory durable store, driven through its
// console. `seed` is what the durable store holds before the app starts; `ads` is how the
// advert network answers.
class RealGame {
 public:
  // `shot` takes the console's screenshots (none: `shot` answers that there is no renderer).
  explicit RealGame(const StoreSnapshot& seed = {}, std::int64_t frameMicros = 16667,
                    ScreenshotWriter shot = {}, AdFill ads = AdFill::Fill);

  // One console command; its answer, or "" for a line that answers nothing.
  std::string operator()(const std::string& command);
  // Runs commands and checks each answer: {command, expected answer}.
  void expect(const std::vector<std::pair<std::string, std::string>>& transcript);

  Runtime& rt() { return app.runtime(); }

  MemoryDurableStore durable;
  App app;
  Console console;
};

// A run of a program: exit status (or 128 + signal), standard output and error.
struct ProgramRun {
  int status = -1;
  std::string out, err;
};
// Starts `args` (args[0] the program, no shell involved) with pipes to its standard input
// and output, and its error too when `errFromChild` is given; returns its process id.
int spawn(const std::vector<std::string>& args, int& toChild, int& fromChild,
          int* errFromChild = nullptr);
// Runs `args` (args[0] the program) with `input` on standard input, no shell involved.
ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input = "");

// A fresh empty folder for this test, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

std::string readAll(const std::string& path);
void writeAll(const std::string& path, const std::string& bytes);

}  // namespace er::test
