// The room's costs: one frame (both managers' per-frame steps with their 108 store writes,
// and the whole frame the runtime runs), a tap on a navigation button, on the back control
// and on a lock's control (pressed through its button and tapped at its point), on the real
// GameScene.

#include <benchmark/benchmark.h>

#include "bench/room_app.hpp"
#include "game/presentation/room_state_view.hpp"

namespace er::bench {
namespace {

// The two managers' per-frame steps: what the room derives and stores every frame.
void RoomFrame(benchmark::State& state) {
  RoomApp room;
  for (auto _ : state) {
    room.move->update(1.0f / 60);
    room.items->update(1.0f / 60);
  }
}
BENCHMARK(RoomFrame);

// The room state view's step: every overlay's terms read and its object shown or hidden, on
// a room half opened (so that reading a guard or a navigation row goes past its first flag).
void RoomStateFrame(benchmark::State& state) {
  RoomApp room;
  for (std::size_t i = 0; i < room.move->tOpen.size(); i += 2) room.move->tOpen[i] = 1;
  room.move->Droom_In = 1;
  Component* view = room.object("RoomStateView").components.back();
  for (auto _ : state) view->update(1.0f / 60);
  state.counters["overlays"] =
      static_cast<double>(static_cast<RoomStateView*>(view)->overlays.size());
}
BENCHMARK(RoomStateFrame);

// The same step in a frame after a flag changed: every overlay's terms read again.
void RoomStateFrameAfterAChange(benchmark::State& state) {
  RoomApp room;
  for (std::size_t i = 0; i < room.move->tOpen.size(); i += 2) room.move->tOpen[i] = 1;
  Component* view = room.object("RoomStateView").components.back();
  for (auto _ : state) {
    room.move->Droom_In = 1 - room.move->Droom_In;
    view->update(1.0f / 60);
  }
}
BENCHMARK(RoomStateFrameAfterAChange);

// A whole frame of the runtime in the room: the clock, the advert events, every component's
// step, the due delayed calls, the music and the store's save check.
void RoomRuntimeFrame(benchmark::State& state) {
  RoomApp room;
  for (auto _ : state) room.rt().frame(kFrameMicros);
}
BENCHMARK(RoomRuntimeFrame);

// The handlers bound to a navigation button (AAMigi on the back wall), as a tap runs them.
void NavigationTap(benchmark::State& state) {
  RoomApp room;
  Button& turn = room.button("USIRO_TurnLeft");
  for (auto _ : state) {
    turn.click();
    room.move->wallNo = "USIRO";
  }
}
BENCHMARK(NavigationTap);

// The same tap from a screen point: the hit test over everything drawn, then the handlers.
void NavigationTapAtPoint(benchmark::State& state) {
  RoomApp room;
  room.show("USIRO");
  ScreenRect r = room.object("USIRO_TurnLeft").screenRect();
  const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  for (auto _ : state) {
    benchmark::DoNotOptimize(room.rt().tap(centre));
    room.show("USIRO");
  }
}
BENCHMARK(NavigationTapAtPoint);

// The back control: clears the lock code, looks the view up in the back table, shows it.
void BackTap(benchmark::State& state) {
  RoomApp room;
  Button& back = room.button("BackButton");
  for (auto _ : state) {
    room.move->wallNo = "DRINKPASSUP";
    back.click();
  }
}
BENCHMARK(BackTap);

// A press as the console makes it: the button's checks, then its handlers.
void NavigationPress(benchmark::State& state) {
  RoomApp room;
  SceneObject& turn = room.object("USIRO_TurnLeft");
  for (auto _ : state) {
    room.show("USIRO");
    benchmark::DoNotOptimize(room.rt().press(turn));
  }
}
BENCHMARK(NavigationPress);

// A lock's control: the wall cabinet's first wheel turns, the lock compares its code, and
// the place's lock-open handler behind it finds no code to open on.
void LockPress(benchmark::State& state) {
  RoomApp room;
  room.show("OREPASS");
  Button& wheel = room.button("OREPASS_Wheel1");
  for (auto _ : state) wheel.click();
}
BENCHMARK(LockPress);

// The same wheel tapped at its point, as a finger taps it: the hit test, the handlers, and
// then every component hearing of the tap (the room's pressed look placed over the wheel).
void LockTapAtPoint(benchmark::State& state) {
  RoomApp room;
  room.show("OREPASS");
  ScreenRect r = room.object("OREPASS_Wheel1").screenRect();
  const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  for (auto _ : state) benchmark::DoNotOptimize(room.rt().tap(centre));
}
BENCHMARK(LockTapAtPoint);

}  // namespace
}  // namespace er::bench
