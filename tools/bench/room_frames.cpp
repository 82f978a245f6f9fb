// room_frames: runs room frames for tools/bench/callgrind-frame, which counts the instructions
// spent inside `measuredFrames` only (the game's start and the warm-up frames are left out).
//
//   room_frames steps|runtime FRAMES
//
// steps: the two managers' per-frame steps; runtime: the whole frame the runtime runs.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/room_app.hpp"

namespace er::bench {

void frames(RoomApp& room, bool whole, int count) {
  for (int i = 0; i < count; ++i) {
    if (whole) {
      room.rt().frame(kFrameMicros);
    } else {
      room.move->update(1.0f / 60);
      room.items->update(1.0f / 60);
    }
  }
}

__attribute__((noinline)) void measuredFrames(RoomApp& room, bool whole, int count) {
  frames(room, whole, count);
  asm volatile("" ::: "memory");
}

}  // namespace er::bench

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 0;
  if ((mode != "steps" && mode != "runtime") || frames <= 0) {
    std::fputs("usage: room_frames steps|runtime FRAMES\n", stderr);
    return 2;
  }
  er::bench::RoomApp room;
  er::bench::frames(room, true, 120);  // warm-up, outside the count
  er::bench::measuredFrames(room, mode == "runtime", frames);
  return 0;
}
