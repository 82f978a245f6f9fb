// Every control of every lock in the room answers its tap at once: the screen taken right
// after the tap differs from the one taken before it, or a sound plays. Checked on every view
// of the room with lock controls, in a new game (locks live, most switched off by a place not
// yet reached) and with every place open (the locks inert, so the managers show and play
// nothing: the tap must still be seen).

#include <gtest/gtest.h>

#include <set>

#include "game/navigation/view_table.hpp"
#include "tests/support/room_session.hpp"
#ifdef ER_HAVE_RENDERER
#include "frontends/render/screenshot.hpp"
#endif

namespace er::test {
namespace {

// A control of a lock: its lock's own handler, or a lock-open handler behind it.
bool lockControl(const Tappable& t) {
  return t.binds("ButtonPassManager.") || t.binds("Button_Pass_Open");
}

struct Silent {
  std::string view, control;
};

// Taps every lock control on screen view by view; the lock-open handlers seen, and the
// controls whose tap changed nothing.
std::vector<Silent> tapEveryLockControl(RealGame& game, TempDir& dir, std::set<std::string>& seen) {
  std::vector<Silent> silent;
  for (view::ViewId v = 0; v < view::kViewCount; ++v) {
    if (view::isPlaceholder(v)) continue;
    const std::string name(view::nameOf(v));
    putOnScreen(game, name);
    for (const Tappable& control : tappables(game)) {
      if (!lockControl(control)) continue;
      for (const std::string& h : control.handlers)
        if (h.find("Button_Pass_Open") != std::string::npos) seen.insert(h);
      // Let the previous tap's answer settle: keys back up, the pressed look gone.
      putOnScreen(game, name);
      game("wait 0.5");
      game("sounds");
      const std::string before = dir.path("before.png"), after = dir.path("after.png");
      EXPECT_EQ(game("shot " + before), "ok");
      EXPECT_NE(game(control.tap()), "null") << name << " " << control.object;
      EXPECT_EQ(game("shot " + after), "ok");
      const bool heard = game("sounds") != "[]";
      if (!heard && readAll(before) == readAll(after)) silent.push_back({name, control.object});
    }
  }
  return silent;
}

TEST(LockFeedback, EveryLockControlChangesTheScreenOrSoundsAtOnce) {
#ifndef ER_HAVE_RENDERER
  GTEST_SKIP() << "this build has no renderer for screenshots";
#else
  TempDir dir;
  for (bool allOpen : {false, true}) {
    SCOPED_TRACE(allOpen ? "every place open" : "a new game");
    RealGame game({}, 16667, &writeScreenshot);
    enterNewRoom(game);
    // The electric box's keys are hidden until its cover is unscrewed.
    ASSERT_EQ(game("set ItemManager tama4_In 1"), "ok");
    for (int place = 1; allOpen && place <= 19; ++place)
      ASSERT_EQ(game("set MoveManager t" + std::to_string(place) + "open 1"), "ok");
    std::set<std::string> seen;
    for (const Silent& s : tapEveryLockControl(game, dir, seen))
      ADD_FAILURE() << s.view << ": a tap on " << s.control << " changed nothing";
    // The walk found the controls of all 19 places.
    EXPECT_EQ(seen.size(), 19u);
  }
#endif
}

}  // namespace
}  // namespace er::test
