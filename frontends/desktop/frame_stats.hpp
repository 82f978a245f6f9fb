#pragma once

#include <cstdint>
#include <string>

namespace er {

// Timings of the frame loop, for the measurement script (`--stats FILE`). Times are
// microseconds of the system's monotonic clock, so a script can compare them with its own.
struct FrameStats {
  std::int64_t started = 0;            // desktopMain began
  std::int64_t firstPresent = -1;      // the first frame was on screen
  std::int64_t firstComplete = -1;     // the first frame with every picture at its own size
  std::int64_t longestFrame = 0;       // the longest loop turn that drew a frame
  std::int64_t longestNewPicture = 0;  // ... among those that drew a picture for the first time
  std::int64_t longestGameFrame = 0;   // the longest turn of any kind
  // The longest part of a turn before painting: the window's events and what they run (a
  // tap's handlers, going to the background), the game's frame and its draw list. What the
  // store could cost a frame shows here, apart from making pictures. A turn that loads a
  // scene is left out: loading the room takes its own time once.
  std::int64_t longestStep = 0;
  // The longest game frame alone (the runtime's frame: the managers' steps, the due calls and
  // the store's save check, where the record is handed to the store), scene loads left out.
  std::int64_t longestRuntimeFrame = 0;
  std::int64_t presents = 0, newPictureFrames = 0, gameFrames = 0;
  std::int64_t heldFrames = 0;   // turns that kept the last frame while pictures were made
  std::int64_t longestHold = 0;  // the longest time the last frame was kept so
  std::string renderer;

  void frameDrawn(std::int64_t micros, bool newPicture);
  // Writes "key value" lines; false if the file cannot be written.
  bool write(const std::string& path) const;
};

// The monotonic clock, in microseconds.
std::int64_t monotonicMicros();

}  // namespace er
