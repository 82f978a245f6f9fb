// Keyboard play on the real room: the focus ring drawn by the app, a focus that never rests
// on what a tap could not reach, and the screen's words for those who cannot see it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/support/fixture.hpp"

namespace er {
namespace {

class Keyboard : public ::testing::Test {
 protected:
  Keyboard() {
    game("ad-network nofill");
    game("call TitleManager PushNewGame");
    game("wait 7");
  }
  std::string focused() {
    std::optional<ScreenDescription::Button> b = game.app.focused();
    return b ? b->object : "none";
  }
  // The plain rectangles the app draws over the screen: the focus ring.
  std::vector<DrawItem> ring() {
    DrawList drawn;
    game.app.drawList(drawn);
    std::vector<DrawItem> out;
    for (const DrawItem& d : drawn)
      if (!d.picture && !d.object) out.push_back(d);
    return out;
  }
  test::RealGame game;
};

TEST_F(Keyboard, TheRingSurroundsTheFocusedButtonUntilATap) {
  EXPECT_TRUE(ring().empty()) << "no ring before the first key";
  game.app.key(Key::Tab);
  const std::vector<DrawItem> drawn = ring();
  ASSERT_FALSE(drawn.empty());
  std::optional<ScreenDescription::Button> b = game.app.focused();
  ASSERT_TRUE(b);
  // The ring lies round the button, outside it, in a dark and a light colour.
  std::set<std::pair<float, float>> colours;
  for (const DrawItem& d : drawn) {
    colours.insert({d.color.r, d.color.b});
    const bool outside = d.rect.x + d.rect.w <= b->rect.x || d.rect.x >= b->rect.x + b->rect.w ||
                         d.rect.y + d.rect.h <= b->rect.y || d.rect.y >= b->rect.y + b->rect.h;
    EXPECT_TRUE(outside) << "a piece of the ring lies over the button";
  }
  EXPECT_EQ(colours.size(), 2u);
  game("tap 30 1200");
  EXPECT_TRUE(ring().empty()) << "a tap hides the ring";
  EXPECT_EQ(focused(), "none");
}

TEST_F(Keyboard, TheFocusStaysOnWhatATapCanReach) {
  game.app.key(Key::Tab);
  game("press MenuButton");
  game("frames 1");
  // Under the menu's veil only the menu's own buttons can be reached.
  std::set<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    seen.insert(focused());
    game.app.key(Key::Tab);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"MenuMusicSwitch", "MenuCaptionsSwitch",
                                         "MenuEffectsSwitch", "MenuWalkthrough", "MenuClose"}));
  // While a fade covers the screen nothing can be tapped, so nothing is focused.
  game("press MenuClose");
  game("press USIRO_TurnRight");
  game("set MoveManager NoBack2_In 1");
  game("frames 1");
  game.app.key(Key::Tab);
  for (const ScreenDescription::Button& b : game.app.describe().buttons)
    EXPECT_NE(b.object, "BackButton") << "the back control lies under its blocker";
}

TEST_F(Keyboard, EnterTapsWhereATapReachesTheButtonAndANewViewStartsOnItsFirst) {
  game.app.key(Key::Tab);
  while (focused() != "USIRO_Counter2") game.app.key(Key::Tab);
  EXPECT_EQ(game.app.key(Key::Enter).button->name, "USIRO_Counter2");
  game("wait 0.5");
  EXPECT_EQ(game("get MoveManager wallNo"), "\"TUKUE2\"");
  EXPECT_EQ(focused(), game.app.describe().buttons.front().object);
  // The digits select the item bar's slots; an empty slot keeps the selection.
  while (focused() != "TUKUE2_BrassKey") game.app.key(Key::Tab);
  game.app.key(Key::Space);
  game("frames 1");
  game.app.key(Key::Digit1);
  EXPECT_EQ(game("get ItemManager item_Flame_Set"), "1");
  game.app.key(Key::Digit0);
  EXPECT_EQ(game("get ItemManager item_Flame_Set"), "1");
}

TEST_F(Keyboard, NamesCarryWhatTheControlsShow) {
  auto named = [&](const std::string& object) {
    for (const ScreenDescription::Button& b : game.app.describe().buttons)
      if (b.object == object) return b.name;
    return std::string("(not on screen)");
  };
  EXPECT_EQ(named("Item_Icon1"), "item 1: empty");
  EXPECT_EQ(named("USIRO_BrassKey"), "pick up: small brass key");
  game("press USIRO_BrassKey");
  game("frames 1");
  game("press Item_Icon1");
  EXPECT_EQ(named("Item_Icon1"), "item 1: small brass key, selected");
  game("press USIRO_WallCabinet");
  game("press OREPASS_Wheel1");
  game("frames 1");
  EXPECT_EQ(named("OREPASS_Wheel1"), "wheel I, red rim with a circle: moon");
  const std::string description = game.app.describe().description;
  EXPECT_NE(description.find("Wheel I has a red rim and a red circle"), std::string::npos)
      << description;
}

}  // namespace
}  // namespace er
