// The costs the game pays every frame or at every save: the room's writes of the progress
// record, one SQLite save after a change, and loading the title and the room scenes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/install_check.hpp"
#include "engine/ads.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/browser.hpp"
#include "engine/debug_log.hpp"
#include "engine/progress_store.hpp"
#include "engine/runtime.hpp"
#include "engine/settings.hpp"
#include "game/register.hpp"
#include "game/shell/progress_keys.hpp"
#include "native/sqlite_store.hpp"

namespace er {
namespace {

std::vector<ProgressStore::Key> recordKeys(ProgressStore& store) {
  std::vector<ProgressStore::Key> keys;
  for (const ProgressKey& k : progressKeys()) keys.push_back(store.key(k.name));
  return keys;
}

// One frame's writes of all 109 keys through their handles. Arg 0: the values stay as
// they are (the usual frame); arg 1: every value changes.
void StoreWrites109(benchmark::State& state) {
  MemoryDurableStore durable;
  ProgressStore store(durable);
  auto keys = recordKeys(store);
  const bool changing = state.range(0) == 1;
  int value = 0;
  for (auto _ : state) {
    if (changing) value ^= 1;
    for (ProgressStore::Key k : keys) store.write(k, value);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(StoreWrites109)->Arg(0)->Arg(1);

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "er-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// One save of the 109-key record to an SQLite file after `range(0)` keys changed.
void SqliteFlush109(benchmark::State& state) {
  TempFolder dir;
  SqliteStore durable(dir.path("progress.sqlite"));
  ProgressStore store(durable);
  auto keys = recordKeys(store);
  for (ProgressStore::Key k : keys) store.write(k, 0);
  store.flush();
  const auto changed = static_cast<std::size_t>(state.range(0));
  int value = 0;
  for (auto _ : state) {
    value ^= 1;
    for (std::size_t i = 0; i < changed; ++i) store.write(keys[i], value);
    if (!store.flush()) state.SkipWithError("the save failed");
  }
}
BENCHMARK(SqliteFlush109)->Arg(1)->Arg(109)->Unit(benchmark::kMicrosecond);

// The launch's check of every picture and sound of the real assets against their list:
// reading each file and its CRC-32 (the files in the page cache, as at a second launch).
void CheckInstall(benchmark::State& state) {
  for (auto _ : state)
    if (!checkInstall(ER_SOURCE_DIR "/assets", ER_ASSET_LIST).empty())
      state.SkipWithError("the install is broken");
}
BENCHMARK(CheckInstall)->Unit(benchmark::kMillisecond);

// Loading a scene from the real assets, with the loader's checks of picture and sound
// files: reading, parsing, building, binding, and every scene-start step.
void LoadScene(benchmark::State& state, const char* scene) {
  const std::string assetRoot = ER_SOURCE_DIR "/assets";
  MemoryDurableStore durable;
  ProgressStore store(durable);
  RecordingAudio audio;
  RecordingLauncher urls;
  DebugLog log;
  Browser browser(urls, log);
  AdNetwork ads;
  AssetRegistry assets;
  Settings settings;
  std::string text, why;
  if (!readFile(assetRoot + "/settings.json", text) || !parseSettings(text, settings, why)) {
    state.SkipWithError("the settings did not load");
    return;
  }
  ComponentRegistry registry;
  registerGameComponents(registry);
  Runtime runtime(Services{store, audio, browser, ads, log, assets, settings, registry,
                           sceneFolder(assetRoot), assetRoot, nullptr});
  for (auto _ : state) {
    std::vector<std::string> errors;
    if (!runtime.loadScene(scene, errors)) {
      state.SkipWithError(errors.empty() ? "the scene did not load" : errors.front().c_str());
      break;
    }
  }
}
BENCHMARK_CAPTURE(LoadScene, TitleScene, "TitleScene")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadScene, GameScene, "GameScene")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace er
