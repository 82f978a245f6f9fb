// The way to a goal's view over the game's own navigation tables, on a small canvas built in
// the test: the light's state is part of the way (the balcony's shelf shows its dark side
// only to someone who left the dark room), and buttons of handlers the tables do not know
// are no way anywhere.

#include "game/hints/route.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/scene_object.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/presentation/wall_turns.hpp"
#include "tests/support/fixture.hpp"

namespace er::hint {
namespace {

// Flags set by name; everything else 0.
class Flags : public rule::FlagReader {
 public:
  std::map<std::string, std::int32_t> set;
  std::int32_t value(rule::Flag f) const override {
    auto it = set.find(rule::flagName(f));
    return it == set.end() ? 0 : it->second;
  }
};

class Canvas {
 public:
  Canvas() : canvas_("RoomCanvas") {}

  // A button on `view`, bound to these handlers (component, handler name) in order.
  const SceneObject* button(const char* view, std::vector<std::pair<Component*, const char*>> h) {
    auto o =
        std::make_unique<SceneObject>(std::string(view) + "_" + std::to_string(objects_.size()));
    const Vec3 at = view::offsetOf(view::find(view));
    o->localPosition = {-at.x + static_cast<float>(objects_.size() % 5) * 90 - 200, -at.y, 0};
    o->size = {80, 80};
    o->image.emplace();
    o->button.emplace();
    for (auto [c, name] : h) o->button->onClick.push_back({c, c->type().handlerIndex(name)});
    o->parent = &canvas_;
    canvas_.children.push_back(o.get());
    objects_.push_back(std::move(o));
    return objects_.back().get();
  }
  RoomMap map() const { return RoomMap(canvas_); }
  const SceneObject& root() const { return canvas_; }

 private:
  SceneObject canvas_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

TEST(Route, ButtonsLieOnTheViewWhoseCellHoldsThem) {
  MoveManager m;
  Canvas c;
  const SceneObject* b = c.button("OREPASS", {{&m, "AAMigi"}});
  const RoomMap map = c.map();
  ASSERT_EQ(map.on(view::find("OREPASS")).size(), 1u);
  EXPECT_EQ(map.on(view::find("OREPASS")).front(), b);
  EXPECT_EQ(map.viewsWith("AAMigi"), std::vector<view::ViewId>{view::find("OREPASS")});
  EXPECT_EQ(cellAt(7000, -716), view::find("OREPASS"));
  EXPECT_EQ(cellAt(7000, -390), view::kNoView);  // between two rows of cells
}

TEST(Route, OnlyButtonsOfTheNavigationTablesMoveThePlayer) {
  MoveManager m;
  ButtonPassManager locks;
  test::Probe ours;
  Canvas c;
  const SceneObject* unknown = c.button("USIRO", {{&ours, "Tap"}});
  const SceneObject* withFeedback = c.button("USIRO", {{&ours, "Tap"}, {&m, "AAMigi"}});
  const SceneObject* lockControl =
      c.button("USIRO", {{&locks, "APush_Iroiro1_1"}, {&m, "AAHidari"}});
  const SceneObject* plain = c.button("USIRO", {{&m, "AAHidari"}});
  const Flags flags;
  EXPECT_FALSE(moveOf(*unknown, flags));
  EXPECT_FALSE(moveOf(*lockControl, flags));
  ASSERT_TRUE(moveOf(*withFeedback, flags));
  ASSERT_TRUE(moveOf(*plain, flags));

  RouteStart start;
  start.place = {view::find("USIRO"), false};
  start.reachable = {unknown, withFeedback, lockControl, plain};
  EXPECT_EQ(firstTap(c.map(), start, {view::find("HIDARI")}, flags), plain);
  EXPECT_EQ(firstTap(c.map(), start, {view::find("MIGI")}, flags), withFeedback);
  // A button a tap does not reach now is no first step.
  start.reachable = {unknown, lockControl};
  EXPECT_EQ(firstTap(c.map(), start, {view::find("HIDARI")}, flags), nullptr);
}

TEST(Route, TheLightIsPartOfTheWay) {
  MoveManager m;
  Canvas c;
  const SceneObject* toNezi = c.button("USIRO", {{&m, "AAAANezi"}});
  const SceneObject* toMigi = c.button("USIRO", {{&m, "AAMigi"}});
  c.button("NEZI", {{&m, "AAAANeziopen"}});
  c.button("NEZIOPEN", {{&m, "AAAADroom1"}});  // lights off
  c.button("DROOM4", {{&m, "AAAPanel"}});      // through the fade to the balcony
  c.button("MIGI", {{&m, "AAABerandatobira"}});
  c.button("BERANDATOBIRA", {{&m, "AAAPanel"}});
  c.button("SOTO", {{&m, "AAAAOnofftana"}});  // the shelf: dark or lit
  const SceneObject* back = c.button("MAE", {{&m, "PushButtonBack"}});
  Flags flags;
  flags.set["t9open"] = 1;  // the grille is open
  RouteStart start;
  start.place = {view::find("USIRO"), false};
  start.reachable = {toNezi, toMigi};
  start.beside = {back};
  // The dark shelf: switch the light off, turn round in the dark room, out through the door.
  EXPECT_EQ(firstTap(c.map(), start, {view::find("OFFTANA")}, flags), toNezi);
  EXPECT_EQ(firstTap(c.map(), start, {view::find("ONTANA")}, flags), toMigi);
  // In the dark room the switch is behind the player: back from DROOM4 leads to DROOM3.
  EXPECT_EQ(after(Move{Move::Kind::Back, 0}, {view::find("DROOM4"), true}, flags),
            (Place{view::find("DROOM3"), true}));
  // The balcony's way back leads into the dark room while it is dark.
  EXPECT_EQ(after(Move{Move::Kind::Back, 0}, {view::find("SOTO"), true}, flags),
            (Place{view::find("DROOM4"), true}));
  // Before the grille opens, its door shows the lock box instead.
  flags.set["t9open"] = 0;
  EXPECT_EQ(firstTap(c.map(), start, {view::find("OFFTANA")}, flags), nullptr);
}

// The walls' turn controls are ours and move by their own rule: a quarter turn to the wall on
// that side, only from a wall.
TEST(Route, TheWallsTurnControlsTurnThePlayer) {
  MoveManager m;
  WallTurns turns;
  Canvas c;
  const SceneObject* toKakure = c.button("HIDARI", {{&m, "AAAKakure"}});
  const SceneObject* back = c.button("MAE", {{&m, "PushButtonBack"}});
  const SceneObject* left = c.button("MAE", {{&turns, "TurnLeft"}});
  const SceneObject* right = c.button("MAE", {{&turns, "TurnRight"}});
  const Flags flags;
  EXPECT_EQ(after(*moveOf(*left, flags), {view::find("HIDARI"), false}, flags),
            (Place{view::find("USIRO"), false}));
  EXPECT_EQ(after(*moveOf(*right, flags), {view::find("USIRO"), false}, flags),
            (Place{view::find("HIDARI"), false}));
  EXPECT_EQ(after(*moveOf(*left, flags), {view::find("KAKURE"), false}, flags), std::nullopt);

  RouteStart start;
  start.place = {view::find("HIDARI"), false};
  start.reachable = {toKakure, back, left, right};
  start.beside = {back, left, right};
  // One turn instead of back to the front wall and back again.
  EXPECT_EQ(firstTap(c.map(), start, {view::find("USIRO")}, flags), left);
  // From the skirting's close-up the way starts with the back control.
  start.place = {view::find("KAKURE"), false};
  start.reachable = {back, left, right};
  EXPECT_EQ(firstTap(c.map(), start, {view::find("USIRO")}, flags), back);
}

}  // namespace
}  // namespace er::hint
