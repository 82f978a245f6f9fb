/*
 * Reads the steady clock and keeps the frame loop's counts and longest times, written out as one
 * "key value" line each.
 */
#include "frontends/desktop/frame_stats.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace er {

std::int64_t monotonicMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A frame with a new picture counts in both groups: after 9000 without one and 21000 with one,
// `presents` is 2, `newPictureFrames` is 1 and both maxima are 21000.
void FrameStats::frameDrawn(std::int64_t micros, bool newPicture) {
  ++presents;
  longestFrame = std::max(longestFrame, micros);
  if (newPicture) {
    ++newPictureFrames;
    longestNewPicture = std::max(longestNewPicture, micros);
  }
}

bool FrameStats::write(const std::string& path) const {
  // A path that cannot be opened leaves the stream failed, so the inserts do nothing and the
  // result is false.
  std::ofstream out(path);
  out << "started " << started << '\n'
      << "first_present " << firstPresent << '\n'
      << "first_complete " << firstComplete << '\n'
      << "longest_frame_us " << longestFrame << '\n'
      << "longest_new_picture_frame_us " << longestNewPicture << '\n'
      << "longest_turn_us " << longestGameFrame << '\n'
      << "longest_step_us " << longestStep << '\n'
      << "longest_runtime_frame_us " << longestRuntimeFrame << '\n'
      << "presents " << presents << '\n'
      << "new_picture_frames " << newPictureFrames << '\n'
      << "game_frames " << gameFrames << '\n'
      << "held_frames " << heldFrames << '\n'
      << "longest_hold_us " << longestHold << '\n'
      << "renderer " << renderer << '\n';
  return static_cast<bool>(out);
}

}  // namespace er
