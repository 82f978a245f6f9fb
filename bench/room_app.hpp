#pragma once

// The real app, past the title, in the room: what the room's benchmarks measure on.

#include <stdexcept>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "engine/progress_store.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"

namespace er::bench {

inline constexpr std::int64_t kFrameMicros = 16667;

class RoomApp {
 public:
  RoomApp() : RoomApp(memory) {}
  // The room on a durable store of the caller's (a real file).
  explicit RoomApp(DurableStore& durable) : app(config(), durable) {
    std::vector<std::string> errors;
    if (!app.start(errors)) throw std::runtime_error("the game did not start");
    app.runtime().find("TitleManager")->components.back()->invokeHandler("PushNewGame");
    for (int i = 0; i < 400 && app.runtime().sceneName() != "GameScene"; ++i)
      app.runtime().frame(kFrameMicros);
    if (app.runtime().sceneName() != "GameScene") throw std::runtime_error("no room");
    app.runtime().frame(kFrameMicros);
    move = app.runtime().find("MoveManager")->component<MoveManager>();
    items = app.runtime().find("ItemManager")->component<ItemManager>();
  }
  static AppConfig config() {
    AppConfig c;
    c.assetRoot = ER_SOURCE_DIR "/assets";
    return c;
  }
  Runtime& rt() { return app.runtime(); }
  SceneObject& object(const char* name) { return *app.runtime().find(name); }
  Button& button(const char* name) { return *object(name).button; }
  // Shows a view at once, as the back control or a turn does.
  void show(const char* view) {
    move->wallNo = view;
    move->Display();
  }

  MemoryDurableStore memory;
  App app;
  MoveManager* move = nullptr;
  ItemManager* items = nullptr;
};

}  // namespace er::bench
