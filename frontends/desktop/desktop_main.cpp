/*
 * Starts the windowed game and hands it to the frame loop. Options and assets are checked before
 * any window opens; then come the window, the stores, the app, the picture cache with its worker
 * threads, and a painter chosen by whether the window has a renderer. The order of the locals
 * matters: the app, painter and loop are given references or pointers to things declared before
 * them, and C++ destroys locals in reverse, so the users go first. The exit status is 2 for bad
 * options or assets, and 1 for a failed window or start.
 */
#include "frontends/desktop/desktop_main.hpp"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "app/app.hpp"
#include "app/paths.hpp"
#include "app/startup.hpp"
#include "frontends/desktop/frame_loop.hpp"
#include "frontends/desktop/frame_stats.hpp"
#include "frontends/desktop/mixer.hpp"
#include "frontends/desktop/options.hpp"
#include "frontends/desktop/quit_signals.hpp"
#include "frontends/desktop/raster_workers.hpp"
#include "frontends/desktop/surface_painter.hpp"
#include "frontends/desktop/texture_painter.hpp"
#include "frontends/desktop/window.hpp"
#include "frontends/render/raster_cache.hpp"
#include "native/open_store.hpp"
#include "native/settings_file.hpp"
#include "native/system_launcher.hpp"

namespace er {

namespace {

// Budgets in full screens of pixels. Without a renderer the rasters are all there is and get eight
// screens; with one, the textures get the eight and the rasters four.
constexpr std::size_t kRasterScreens = 8;
constexpr std::size_t kTextureScreens = 8;
constexpr std::size_t kRasterScreensBesideTextures = 4;  // made ahead, waiting for upload

// Leaves one core for the main thread and stays between one and four: 2 cores give 1 worker, 8
// give 4. `hardware_concurrency` may return 0 when the count is unknown, which also gives 1.
int workerThreads() {
  unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u));
}

}  // namespace

int desktopMain(int argc, char** argv) {
  FrameStats stats;
  stats.started = monotonicMicros();
  DesktopOptions options;
  options.store = defaultStorePath();
  options.settings = defaultSettingsPath();
  options.assets = defaultAssetRoot(argv[0]);
  std::string error;
  if (!parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "escape-room: %s\n(escape-room --help lists the options)\n",
                 error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(desktopHelp().c_str(), stdout);
    return 0;
  }
  if (std::string why = assetsProblem(options.assets); !why.empty()) {
    reportAssetsProblem("escape-room", why);
    return 2;
  }
  // Pictures are large short-lived buffers made on several threads: give them back to the
  // system when freed rather than keeping them in per-thread pools.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // The frame loop polls `quitSignalled` each turn and leaves through `app.close()`, so a signal
  // ends the game with its progress made durable.
  installQuitSignals();

  // Opened before the stores, so a failure here returns without having touched them.
  std::unique_ptr<Window> window = Window::open(options.windowWidth, options.windowHeight, error);
  if (!window) {
    std::fprintf(stderr, "escape-room: %s\n", error.c_str());
    return 1;
  }

  std::unique_ptr<DurableStore> durable = openDurableStore(options.store);
  std::unique_ptr<SettingsBacking> settings = openSettingsBacking(options.settings);

  Mixer mixer(options.assets + "/sounds");
  SystemLauncher launcher;
  AppConfig config;
  config.assetRoot = options.assets;
  config.checkInstall = true;
  config.assetList = defaultAssetList(argv[0], options.assets);
  config.ads = options.ads;
  config.mixer = &mixer;
  config.launcher = &launcher;
  config.settings = settings.get();
  App app(config, *durable);
  std::vector<std::string> errors;
  const bool started = app.start(errors);
  if (!started) {
    reportStartErrors("escape-room", errors);
    // A broken install is also told in the window, until the player closes it.
    if (app.installProblems().empty()) return 1;
  }

  // The pictures' memory is counted in full screens at the window's first pixel size: the
  // rasters (on screen, recently drawn and made ahead) and, with a graphics card, the textures.
  int pw = 0, ph = 0;
  SDL_GetWindowSizeInPixels(window->sdl(), &pw, &ph);
  // Four bytes a pixel, and never less than a 720 by 1280 screen, which also covers a size left at
  // 0. At 1920 by 1080 a screen is 8,294,400 bytes, so eight screens of textures come to
  // 66,355,200.
  const std::size_t screenBytes = std::max<std::size_t>(
      static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4, 720u * 1280u * 4u);
  const bool gpu = window->renderer() != nullptr;
  RasterCache rasters(pictureFolder(options.assets + "/pictures"),
                      (gpu ? kRasterScreensBesideTextures : kRasterScreens) * screenBytes);
  // Needed only when textures are drawn by a renderer that does not blend premultiplied colours.
  rasters.setStraightAlpha(gpu && !window->premultiplied());
  // An event type of the program's own. SDL_PushEvent may be called from any thread, so a worker
  // can use it to end the loop's wait for events early.
  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  RasterWorkers workers(rasters, workerThreads(), [wakeEvent] {
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
  });
  std::unique_ptr<Painter> painter;
  if (gpu)
    painter = std::make_unique<TexturePainter>(window->renderer(), kTextureScreens * screenBytes,
                                               rasters, workers, window->premultiplied());
  else
    painter = std::make_unique<SurfacePainter>(window->sdl(), rasters, workers);
  stats.renderer = painter->name();

  FrameLoop loop({app, *window, rasters, workers, *painter, mixer, stats});
  loop.run();

  if (!options.statsPath.empty() && !stats.write(options.statsPath))
    std::fprintf(stderr, "escape-room: cannot write %s\n", options.statsPath.c_str());
  // A game that only showed its install problems in the window still reports failure. An unwritten
  // statistics file does not change the status.
  return started ? 0 : 1;
}

}  // namespace er
