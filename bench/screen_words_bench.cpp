// What keyboard and screen-reader play cost on the real room, on the back wall: the screen in
// the player's words (every reachable button named, the description), which the web page asks
// for every frame; a frame with the focus ring following the screen; the screen reader's
// news of a frame; and a Tab.

#include <benchmark/benchmark.h>

#include "bench/room_app.hpp"

namespace er::bench {
namespace {

void DescribeScreen(benchmark::State& state) {
  RoomApp room;
  for (auto _ : state) benchmark::DoNotOptimize(room.app.describe());
}
BENCHMARK(DescribeScreen);

// A frame of the app while the ring shows: the runtime's frame, then the focus follows.
void FrameWithFocusRing(benchmark::State& state) {
  RoomApp room;
  room.app.key(Key::Tab);
  for (auto _ : state) room.app.frame(kFrameMicros);
}
BENCHMARK(FrameWithFocusRing);

// A frame of the app while a screen reader listens (the web page): the runtime's frame, what
// changed for the screen reader, and taking it.
void FrameWithScreenReader(benchmark::State& state) {
  RoomApp room;
  room.app.takeAnnouncements();
  for (auto _ : state) {
    room.app.frame(kFrameMicros);
    benchmark::DoNotOptimize(room.app.takeAnnouncements());
  }
}
BENCHMARK(FrameWithScreenReader);

void TabKey(benchmark::State& state) {
  RoomApp room;
  room.app.key(Key::Tab);
  for (auto _ : state) room.app.key(Key::Tab);
}
BENCHMARK(TabKey);

}  // namespace
}  // namespace er::bench
