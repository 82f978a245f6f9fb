// The menu, the music switch and the walkthrough's book on the room's fixture scene: what
// each handler shows and plays, the music following the switch from the next frame, and the
// page buttons that keep the book within its pages (as many as the walkthrough's table has).

#include <gtest/gtest.h>

#include "game/services/walkthrough.hpp"
#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

const std::vector<std::string> kKan = {"MoveManager:Kan_Oto"};
const std::vector<std::string> kKami = {"MoveManager:Kami_Oto"};
constexpr int kLastPage = walkthrough::kPages - 1;

TEST(ServicesMenu, TheMenuAndTheBookOpenAndCloseWithTheirSounds) {
  struct Case {
    const char *open, *close, *object;
    std::vector<std::string> sound;
  };
  for (const Case& c : {Case{"AAAAMenu_open", "AAAAMenu_close", "Menu_Go", kKan},
                        Case{"Kouryaku_Open", "Kouryaku_Close", "Kouryaku_Go", kKami}}) {
    SCOPED_TRACE(c.object);
    Room room;
    room.call(c.open);
    EXPECT_TRUE(room.shown(c.object));
    EXPECT_EQ(room.sounds(), c.sound);
    room.call(c.close);
    EXPECT_FALSE(room.shown(c.object));
    EXPECT_EQ(room.sounds(), c.sound);
  }
}

TEST(ServicesMenu, TheMusicSwitchTurnsTheMusicOffAndOnFromTheNextFrame) {
  Room room;
  room.frame();
  EXPECT_TRUE(room.shown("BGM"));
  room.call("AAAABGM_ONOFF");
  EXPECT_EQ(room.move.BGMOFF_In, 1);
  EXPECT_FALSE(room.shown("BGMON_Go"));
  EXPECT_TRUE(room.shown("BGMOFF_Go"));
  EXPECT_TRUE(room.shown("BGM"));  // until the frame
  room.frame();
  EXPECT_FALSE(room.shown("BGM"));
  room.call("AAAABGM_ONOFF");
  EXPECT_EQ(room.move.BGMOFF_In, 0);
  EXPECT_TRUE(room.shown("BGMON_Go"));
  EXPECT_FALSE(room.shown("BGMOFF_Go"));
  room.frame();
  EXPECT_TRUE(room.shown("BGM"));
  EXPECT_TRUE(room.sounds().empty());
  // Any other value counts as off: the switch turns the music on.
  room.move.BGMOFF_In = 2;
  room.call("AAAABGM_ONOFF");
  EXPECT_EQ(room.move.BGMOFF_In, 0);
}

std::string page(Room& room) {
  const Picture* p = room.picture("Kouryaku_Go");
  return p ? p->id : "none";
}

TEST(ServicesWalkthrough, ThePageButtonsShowOnlyWhereThereIsAPageToTurnTo) {
  Room room;
  room.object("Kouryaku_Go").image->picture = room.pictureId("Kouryaku_Sp_0");
  room.call("Kouryaku_Open");
  struct Seen {
    int page;
    bool back, forward;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    room.frame();
    seen.push_back({room.move.KouryakuPage_In, room.shown("KouryakuPageButton1_Go"),
                    room.shown("KouryakuPageButton2_Go")});
  };
  look();
  for (int turn = 0; turn < kLastPage; ++turn) {
    room.call("KouryakuPage2");
    look();
  }
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(walkthrough::kPages));
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.page);
    EXPECT_EQ(s.back, s.page != 0);
    EXPECT_EQ(s.forward, s.page != kLastPage);
  }
  EXPECT_EQ(page(room), "Kouryaku_Sp_" + std::to_string(kLastPage));
  // The opening and a turn to every page after the first.
  EXPECT_EQ(room.sounds().size(), static_cast<std::size_t>(walkthrough::kPages));
}

TEST(ServicesWalkthrough, ReopeningShowsThePageLastRead) {
  Room room;
  room.call("Kouryaku_Open");
  room.call("KouryakuPage2");
  room.call("KouryakuPage2");
  room.call("KouryakuPage1");
  room.call("Kouryaku_Close");
  room.call("Kouryaku_Open");
  EXPECT_EQ(room.move.KouryakuPage_In, 1);
  EXPECT_EQ(page(room), "Kouryaku_Sp_1");
}

// Two taps within one frame, or a call by name, could turn past either end before the page
// buttons hide: the book refuses to leave its pages.
TEST(ServicesWalkthrough, ATurnPastTheFirstOrTheLastPageIsRefused) {
  struct Case {
    std::int32_t from;
    const char* turn;
  };
  for (const Case& c : {Case{0, "KouryakuPage1"}, Case{kLastPage, "KouryakuPage2"},
                        Case{-5, "KouryakuPage1"}, Case{40, "KouryakuPage2"}}) {
    SCOPED_TRACE(c.turn + std::to_string(c.from));
    Room room;
    room.call("Kouryaku_Open");
    room.sounds();
    room.move.KouryakuPage_In = c.from;
    const Picture* before = room.picture("Kouryaku_Go");
    room.call(c.turn);
    EXPECT_EQ(room.move.KouryakuPage_In, c.from);
    EXPECT_EQ(room.picture("Kouryaku_Go"), before);
    EXPECT_TRUE(room.sounds().empty());
  }
}

// Without the advert slot the gate stays shut: the dialog asks, and watching closes it.
TEST(ServicesWalkthrough, WithoutTheAdvertSlotTheGateAsks) {
  Room room;
  room.move.NoBack_In = 1;
  room.call("Kouryaku_Check");
  EXPECT_TRUE(room.shown("KouryakuCheck_Go"));
  EXPECT_FALSE(room.shown("Kouryaku_Go"));
  EXPECT_EQ(room.sounds(), kKami);
  room.call("Kouryaku_Miru");
  EXPECT_FALSE(room.shown("KouryakuCheck_Go"));
  EXPECT_EQ(room.move.NoBack_In, 0);
  EXPECT_TRUE(room.sounds().empty());
}

}  // namespace
}  // namespace er::test
