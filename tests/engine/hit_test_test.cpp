#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// A button object that records its taps: "NAME.Tap".
std::string button(const std::string& name, float y, float w = 200, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "pos": [0, )" + std::to_string(y) + R"(], "size": [)" +
         std::to_string(w) + R"(, 80], "image": {}, "components": [{"type": "Probe"}],
            "button": {"handlers": [")" +
         name + R"(.Tap"])" + extra + "}}";
}

// One strip of the screen per case; screen y = 640 - scene y.
const char* const kStrips = R"({"scene": "Hits", "objects": [
  LOW1, {"name": "High1", "pos": [0, 500], "size": [200, 80], "image": {},
         "components": [{"type": "Probe"}], "button": {"handlers": ["High1.B", "High1.A"]}},
  LOW2, {"name": "Cover2", "pos": [0, 380], "size": [200, 80], "image": {}},
  LOW3, OFF3,
  LOW4, THROUGH4,
  OUTER5,
  LOW6, {"name": "Clip6", "pos": [0, -100], "size": [100, 80], "clipChildren": true,
         "children": [WIDE6]},
  LOW7, {"name": "Hidden7", "active": false, "children": [BTN7]},
  LOW8, {"name": "Glass8", "pos": [0, -340], "size": [200, 80], "image": {"catchTaps": false}}
]})";

std::string stripsScene() {
  std::string s = kStrips;
  auto put = [&](const std::string& token, const std::string& json) {
    s.replace(s.find(token), token.size(), json);
  };
  put("LOW1", button("Low1", 500));
  put("LOW2", button("Low2", 380));
  put("LOW3", button("Low3", 260));
  put("OFF3", button("Off3", 260, 200, R"(, "interactable": false)"));
  put("LOW4", button("Low4", 140));
  put("THROUGH4", button("Through4", 140, 200, R"(, "kind": "IgnoreTouch")"));
  // Outer5 holds Inner5, which holds a plain picture.
  std::string outer = button("Outer5", 20, 400);
  std::string inner = button("Inner5", 0);
  inner.insert(inner.size() - 1,
               R"(, "children": [{"name": "Leaf5", "size": [100, 80], "image": {}}])");
  outer.insert(outer.size() - 1, R"(, "children": [)" + inner + "]");
  put("OUTER5", outer);
  put("LOW6", button("Low6", -100, 400));
  put("WIDE6", button("Wide6", 0, 400));
  put("LOW7", button("Low7", -220));
  put("BTN7", button("Btn7", -220));
  put("LOW8", button("Low8", -340));
  return s;
}

class HitTest : public ::testing::Test {
 protected:
  HitTest() : world({{"Hits", stripsScene()}}) {
    world.load("Hits");
    trace().clear();
  }
  World world;
};

TEST_F(HitTest, TapGoesToTheTopmostImageAndItsNearestButton) {
  struct Case {
    const char* what;
    float x, y;
    const char* taken;  // the object whose button took the tap, or "null"
    std::vector<std::string> ran;
  };
  const std::vector<Case> cases = {
      {"the later-drawn button lies on top; handlers run in binding order",
       360,
       140,
       "High1",
       {"High1.B", "High1.A"}},
      {"a picture that is no button swallows the tap", 360, 260, "null", {}},
      {"a button refusing taps swallows the tap", 360, 380, "null", {}},
      {"a touch-through button lets the tap reach the button below",
       360,
       500,
       "Low4",
       {"Low4.Tap"}},
      {"a plain picture inside a button belongs to its nearest button",
       360,
       620,
       "Inner5",
       {"Inner5.Tap"}},
      {"beside the inner button the outer one takes the tap", 510, 620, "Outer5", {"Outer5.Tap"}},
      {"inside the clipping parent the child takes the tap", 360, 740, "Wide6", {"Wide6.Tap"}},
      {"outside the clipping parent the child is not there", 510, 740, "Low6", {"Low6.Tap"}},
      {"a button under a hidden parent is not there", 360, 860, "Low7", {"Low7.Tap"}},
      {"an image that catches no taps is not there", 360, 980, "Low8", {"Low8.Tap"}},
      {"a tap on nothing", 360, 1200, "null", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    EXPECT_EQ(world.tap(c.x, c.y), c.taken);
    EXPECT_EQ(trace(), c.ran);
  }
}

TEST_F(HitTest, PressRefusesWhatATapCouldNotReach) {
  struct Case {
    const char* object;
    const char* why;  // part of the refusal, or "" for a press that runs the handlers
  };
  const std::vector<Case> cases = {
      {"Cover2", "has no button"},
      {"Off3", "refuses taps"},
      {"Through4", "lets every tap through"},
      {"Btn7", "not shown"},
      {"Low2", ""},  // covered by a picture, but a press goes to the button itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    trace().clear();
    std::optional<std::string> refused = world.rt().press(world.object(c.object));
    if (*c.why) {
      ASSERT_TRUE(refused.has_value());
      EXPECT_NE(refused->find(c.why), std::string::npos) << *refused;
      EXPECT_NE(refused->find(c.object), std::string::npos) << *refused;
      EXPECT_TRUE(trace().empty());
    } else {
      EXPECT_FALSE(refused.has_value()) << *refused;
      EXPECT_EQ(trace(), std::vector<std::string>{std::string(c.object) + ".Tap"});
    }
  }
}

TEST_F(HitTest, ReachableButtonsAreExactlyThoseATapAtTheirCentreReaches) {
  std::vector<std::string> names;
  for (const ReachableButton& b : world.rt().reachableButtons()) {
    names.push_back(b.object->name);
    EXPECT_EQ(world.rt().hit({b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2}, nullptr),
              b.object);
  }
  // Not Low1 (under High1), Low2 (covered), Off3 (refuses), Through4 (lets taps through),
  // Low4's centre is reached through Through4; Outer5's centre lies on Inner5; Low6's on
  // Wide6; Btn7 is hidden.
  EXPECT_EQ(names, (std::vector<std::string>{"High1", "Low4", "Inner5", "Wide6", "Low7", "Low8"}));
  // Wide6 is cut to its clipping parent.
  for (const ReachableButton& b : world.rt().reachableButtons())
    if (b.object->name == "Wide6") {
      EXPECT_EQ(b.rect.w, 100);
    }
}

// What the keyboard and the screen reader may tap: a button whose centre something covers
// is still reached beside it; one that a picture covers whole is not; the point given for
// each reaches it.
TEST(TappableButtons, AreReachedWhereNothingCoversThem) {
  const std::string scene =
      R"({"scene": "Cover", "objects": [)" + button("Wide", 300, 400) +
      R"(, {"name": "Middle", "pos": [0, 300], "size": [200, 80], "image": {}},)" +
      button("Whole", 100) +
      R"(, {"name": "Veil", "pos": [0, 100], "size": [720, 100], "image": {}},)" +
      button("Free", -100) + "]}";
  World cover({{"Cover", scene}});
  cover.load("Cover");
  std::vector<std::string> centred;
  for (const ReachableButton& b : cover.rt().reachableButtons()) centred.push_back(b.object->name);
  EXPECT_EQ(centred, std::vector<std::string>({"Free"}));
  std::vector<std::string> tappable;
  for (const TappableButton& b : cover.rt().tappableButtons()) {
    tappable.push_back(b.object->name);
    bool accepted = false;
    EXPECT_EQ(cover.rt().hit(b.point, &accepted), b.object) << b.object->name;
    EXPECT_TRUE(accepted) << b.object->name;
  }
  EXPECT_EQ(tappable, std::vector<std::string>({"Wide", "Free"}));
}

// Components hear of a player's tap once its handlers have run, whichever way it came; a
// tap that no button took, a refused press and a hidden component hear nothing.
TEST(TapHeard, AfterTheHandlersEveryShownComponentHearsOfTheTap) {
  World world(Scenes{{"Ears", R"({"scene": "Ears", "objects": [
      {"name": "Key", "pos": [0, 0], "size": [200, 80], "image": {},
       "components": [{"type": "Probe"}], "button": {"handlers": ["Key.Tap"]}},
      {"name": "Off", "pos": [0, 200], "size": [200, 80], "image": {},
       "components": [{"type": "Probe"}], "button": {"handlers": ["Off.Tap"], "interactable": false}},
      {"name": "Ear1", "components": [{"type": "Ear"}]},
      {"name": "Deaf", "active": false, "components": [{"type": "Ear"}]}]})"}});
  ASSERT_TRUE(world.load("Ears"));
  trace().clear();
  EXPECT_EQ(world.tap(360, 640), "Key");
  EXPECT_EQ(world.tap(360, 1000), "null");
  EXPECT_EQ(world.tap(360, 440), "null");
  EXPECT_FALSE(world.rt().press(world.object("Key")));
  EXPECT_TRUE(world.rt().press(world.object("Off")));
  EXPECT_EQ(trace(),
            (std::vector<std::string>{"Key.Tap", "Ear1.heard Key", "Key.Tap", "Ear1.heard Key"}));
}

}  // namespace
}  // namespace er::test
