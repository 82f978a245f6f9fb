#include "frontends/console/console_main.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "app/command_line.hpp"
#include "app/paths.hpp"
#include "app/startup.hpp"
#include "engine/scene_loader.hpp"
#include "frontends/console/console.hpp"
#include "game/published_tables.hpp"
#include "game/register.hpp"
#include "native/open_store.hpp"
#include "native/settings_file.hpp"

#ifdef ER_HAVE_RENDERER
#include "frontends/render/screenshot.hpp"
#endif

namespace er {

namespace {

// Whether input arrives within `millis`. Lines already read into the input stream's buffer
// count: the pipe can be empty while they wait there to be answered.
bool inputWaiting(int millis) {
  if (std::cin.rdbuf()->in_avail() > 0) return true;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, millis) > 0;
}
}  // namespace

int consoleMain(int argc, char** argv) {
  std::string store = defaultStorePath();
  std::string settingsPath = ":memory:";  // the player's settings: in memory unless asked
  std::string assets = defaultAssetRoot(argv[0]);
  AdFill ads = AdFill::Fill;
  std::int64_t dt = 16667;
  bool strict = false;
  CommandLine options("escape-room console", "escape-room console [options]",
                      "Runs the game headless, driven line by line from standard input; one\n"
                      "answer line per command (docs/console.md).");
  options
      .option("--store", "PATH", "the progress store file; :memory: keeps it in memory only",
              textValue(store))
      .option("--assets", "DIR", "where the scenes, pictures and sounds are", textValue(assets))
      .option("--ads", "MODE", "how the sample advert network answers: fill, nofill, noshow",
              adFillValue(ads))
      .option("--dt", "SECONDS", "the length of one frame for wait (default 1/60)",
              secondsValue(dt))
      .flag("--strict", "exit with status 1 at the end if any command answered an error",
            [&strict] { strict = true; });
  if (int exit = options.handle(argc, argv, 2); exit >= 0) return exit;
  if (std::string why = assetsProblem(assets); !why.empty()) {
    reportAssetsProblem("escape-room console", why);
    return 2;
  }

  std::unique_ptr<DurableStore> durable = openDurableStore(store);
  std::unique_ptr<SettingsBacking> settings = openSettingsBacking(settingsPath);

  AppConfig config;
  config.assetRoot = assets;
  config.checkInstall = true;
  config.assetList = defaultAssetList(argv[0], assets);
  config.ads = ads;
  config.settings = settings.get();
  App app(config, *durable);
  std::vector<std::string> errors;
  if (!app.start(errors)) {
    reportStartErrors("escape-room console", errors);
    return 1;
  }
  ScreenshotWriter shot;
#ifdef ER_HAVE_RENDERER
  shot = &writeScreenshot;
#endif
  Console console(app, dt, shot);
  bool anyError = false;
  std::string line;
  std::ios::sync_with_stdio(false);
  // When the console first saw the change that is not yet durable.
  std::optional<std::chrono::steady_clock::time_point> changedAt;
  for (;;) {
    // The game's own rule holds while the console waits for its next command: what changed
    // becomes durable about half a second after the console saw it, so a console killed
    // while idle loses nothing, and a script whose lines arrive at once answers the same
    // however it is fed.
    if (!app.store().dirty()) {
      changedAt.reset();
    } else {
      const auto now = std::chrono::steady_clock::now();
      if (!changedAt) changedAt = now;
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(now - *changedAt).count();
      const auto left = std::max<long long>(0, ProgressStore::kFlushDelay / 1000 - waited);
      if (!inputWaiting(static_cast<int>(left)) && !app.store().flush())
        changedAt = std::chrono::steady_clock::now();  // try again after another delay
    }
    if (!std::getline(std::cin, line)) break;
    Console::Result r = console.execute(line);
    // Saves run off the frame; a script's answer comes once they are done, so that what is
    // durable follows game time however fast the frames ran.
    app.store().settle();
    anyError = anyError || r.error;
    if (r.quit) break;
    if (r.answered) {
      std::cout << r.answer << '\n';
      if (!inputWaiting(0)) std::cout.flush();
    }
  }
  std::cout.flush();
  app.close();
  return strict && anyError ? 1 : 0;
}

int typesMain() {
  ComponentRegistry registry;
  registerGameComponents(registry);
  std::fputs(publishedTables(registry).c_str(), stdout);
  return 0;
}

int checkSceneMain(int argc, char** argv) {
  std::string assets = defaultAssetRoot(argv[0]);
  std::vector<std::string> files;
  CommandLine line("escape-room check-scene", "escape-room check-scene [--assets DIR] FILE...",
                   "Checks scene files as the game loads them.");
  line.rest("FILE", "a scene file", [&files](const std::string& f) { files.push_back(f); })
      .option("--assets", "DIR", "where the pictures and sounds the scenes name are",
              textValue(assets));
  if (int exit = line.handle(argc, argv, 2); exit >= 0) return exit;
  if (files.empty()) {
    std::fprintf(stderr, "escape-room check-scene: no scene file given\n%s", line.help().c_str());
    return 2;
  }
  ComponentRegistry registry;
  registerGameComponents(registry);
  AssetRegistry assetRegistry;
  Settings settings;
  std::string text, why;
  bool haveSettings =
      readFile(assets + "/settings.json", text) && parseSettings(text, settings, why);
  if (!haveSettings)
    std::fprintf(stderr,
                 "escape-room check-scene: warning: no usable settings in %s/settings.json\n",
                 assets.c_str());
  SceneLoader loader({&registry, &assetRegistry, haveSettings ? &settings : nullptr, assets, 50});
  int bad = 0;
  for (const std::string& f : files) {
    std::vector<std::string> errors;
    if (!readFile(f, text)) {
      std::fprintf(stderr, "%s: cannot read the file\n", f.c_str());
      ++bad;
      continue;
    }
    if (!loader.build(f, text, errors)) {
      ++bad;
      for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    } else {
      std::printf("%s: ok\n", f.c_str());
    }
  }
  return bad ? 1 : 0;
}

}  // namespace er
