#pragma once

#include <cstdint>

#include "engine/draw_list.hpp"
#include "frontends/desktop/window_events.hpp"
#include "frontends/render/pixel_rect.hpp"

namespace er {

class App;
class Mixer;
class Painter;
class RasterCache;
class RasterWorkers;
class Window;
struct FrameStats;

// The player's part of a window request reaches the game through the app: a tap or a key.
// True if something took it.
bool deliverInput(App& app, const WindowRequest& request);

// The parts the loop drives.
struct LoopParts {
  App& app;
  Window& window;
  RasterCache& rasters;
  RasterWorkers& workers;
  Painter& painter;
  Mixer& mixer;
  FrameStats& stats;
};

// Runs the game in the window until the player closes it or a signal asks to quit; the
// progress is made durable on the way out.
//
// Game time follows the real clock. While something moves (a fade, a delayed call, a
// showing advert, a picture being made, a recent tap) frames run 60 times a second; once the
// screen has been still for a moment the loop sleeps in the window's event wait and runs
// only a few frames a second (delayed calls, the advert network and the save still advance),
// drawing nothing while the draw list stays the same.
class FrameLoop {
 public:
  explicit FrameLoop(LoopParts parts);
  void run();

  static constexpr std::int64_t kFrameMicros = 16667;
  static constexpr std::int64_t kIdleMicros = 100000;
  static constexpr std::int64_t kStillAfterMicros = 500000;  // still this long: idle
  static constexpr std::int64_t kMaxStepMicros = 250000;     // longer gaps are not caught up
  // How long the last frame stays while the next one's pictures are made; the first frame
  // waits longer, so the game does not open on missing pictures.
  static constexpr std::int64_t kHoldMicros = 250000;
  static constexpr std::int64_t kFirstHoldMicros = 1000000;

 private:
  bool handle(const WindowRequest& request);
  void placeScreen();
  void gameFrame(std::int64_t now);
  void refreshList(std::int64_t now);
  void lookAhead();
  void draw(std::int64_t now, std::int64_t turnStart);
  bool active(std::int64_t now) const;

  LoopParts parts_;
  WindowEvents events_;
  ScreenPlacement at_{};
  int pixelWidth_ = 0, pixelHeight_ = 0;
  DrawList list_, shown_;
  std::uint64_t frame_ = 1;
  std::int64_t lastFrame_ = 0, lastChange_ = 0, holdSince_ = -1;
  bool redraw_ = true, visible_ = true, quit_ = false, resized_ = false, input_ = false;
  bool mixerOpened_ = false;
};

}  // namespace er
