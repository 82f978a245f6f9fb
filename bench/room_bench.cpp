// The room's costs: one frame of both managers' per-frame steps with their 108 store writes,
// and a tap on a navigation button and on the back control, on the real GameScene.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/app.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "platform/progress_store.hpp"
#include "platform/scene_object.hpp"

namespace er {
namespace {

// The real app, past the title, in the room.
class RoomApp {
 public:
  RoomApp() : app(config(), durable) {
    std::vector<std::string> errors;
    if (!app.start(errors)) throw std::runtime_error("the game did not start");
    app.runtime().find("TitleManager")->components.back()->invokeHandler("PushNewGame");
    for (int i = 0; i < 400 && app.runtime().sceneName() != "GameScene"; ++i)
      app.runtime().frame(16667);
    if (app.runtime().sceneName() != "GameScene") throw std::runtime_error("no room");
    app.runtime().frame(16667);
    move = app.runtime().find("MoveManager")->component<MoveManager>();
    items = app.runtime().find("ItemManager")->component<ItemManager>();
  }
  static AppConfig config() {
    AppConfig c;
    c.assetRoot = ER_SOURCE_DIR "/assets";
    return c;
  }
  Button& button(const char* object) { return *app.runtime().find(object)->button; }

  MemoryDurableStore durable;
  App app;
  MoveManager* move = nullptr;
  ItemManager* items = nullptr;
};

void RoomFrame(benchmark::State& state) {
  RoomApp room;
  for (auto _ : state) {
    room.move->update(1.0f / 60);
    room.items->update(1.0f / 60);
  }
}
BENCHMARK(RoomFrame);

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
  SceneObject& turn = *room.app.runtime().find("USIRO_TurnLeft");
  for (auto _ : state) {
    room.move->wallNo = "USIRO";
    room.move->Display();
    benchmark::DoNotOptimize(room.app.runtime().press(turn));
  }
}
BENCHMARK(NavigationPress);

}  // namespace
}  // namespace er
