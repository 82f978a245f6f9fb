/*
 * Checks when the title's interstitial and the banner appear, stay and go. The first tests play
 * the real game through console commands and read the simulated network's adverts back as JSON,
 * keyed by the object that owns them. The later ones use a small world of two scenes that lead to
 * each other, to follow one banner through repeated returns to the title. In both, time moves only
 * when a test advances it, so each load or delay has to be waited out before its result is read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/services/ads/admob_banner.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

constexpr std::int64_t kFrame = 16667;
// This one key is enough for the title to treat a game as stored.
const StoreSnapshot kStoredGame = {{"KEY_DATE2", 1}};

// The state the network reports for the advert of `owner`, or "none".
std::string advertState(RealGame& game, const std::string& owner) {
  // An owner without an advert has no entry at all, so its presence is checked first: reading a
  // state from a missing entry would throw.
  auto ads = nlohmann::json::parse(game("ads"));
  return ads.contains(owner) ? ads[owner]["state"].get<std::string>() : "none";
}

// Each start of a game carries the interstitial handler of its state; the advert shows
// 4.5 s after the tap, half a second before the room loads. A handler in the wrong state
// schedules nothing.
TEST(TitleInterstitial, ShowsFourAndAHalfSecondsAfterTheStartOfItsState) {
  struct Case {
    const char* what;
    StoreSnapshot seed;
    std::vector<std::string> taps;
    bool shows;
  };
  const std::vector<Case> cases = {
      {"new game, nothing stored", {}, {"press NewGameButton"}, true},
      {"continue a stored game", kStoredGame, {"press ContinueButton"}, true},
      {"new game over a stored game, yes",
       kStoredGame,
       {"press NewGameButton", "press NewGameCheckYes"},
       true},
      {"new game over a stored game: only the dialog", kStoredGame, {"press NewGameButton"}, false},
      {"the stored-game handler, nothing stored",
       {},
       {"call AdMobinterstitial Push_Interstitial_2"},
       false},
      {"the first-run handler, a game stored",
       kStoredGame,
       {"call AdMobinterstitial Push_Interstitial"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RealGame game(c.seed);
    game.expect({{"wait 1", "ok"}});
    // The advert must be loaded before the taps; otherwise "not showing" later could just mean
    // that it was not ready.
    ASSERT_EQ(advertState(game, "AdMobinterstitial"), "loaded");
    for (const std::string& tap : c.taps) ASSERT_EQ(game(tap), "ok") << tap;
    // The two waits close in on the moment: still only loaded at 4.499 s, showing at 4.5 s.
    game.expect({{"wait 4.499", "ok"}});
    EXPECT_EQ(advertState(game, "AdMobinterstitial"), "loaded");
    game.expect({{"wait 0.001", "ok"}});
    EXPECT_EQ(advertState(game, "AdMobinterstitial"), c.shows ? "showing" : "loaded");
  }
}

TEST(TitleInterstitial, OneThatDidNotLoadIsSkippedAndTheRoomLoadsAllTheSame) {
  RealGame game;
  // The title has already asked for its advert when the game is built, so the relaunch is needed
  // to make it ask again under nofill.
  game.expect({{"ad-network nofill", "ok"}, {"relaunch", "ok"}, {"wait 1", "ok"}});
  ASSERT_EQ(advertState(game, "AdMobinterstitial"), "failed");
  // 4.5 s and then 0.5 s make up the usual 5 s, so a missing advert neither delays nor stops the
  // load.
  game.expect({{"press NewGameButton", "ok"}, {"wait 4.5", "ok"}});
  EXPECT_EQ(advertState(game, "AdMobinterstitial"), "failed");
  game.expect({{"wait 0.5", "ok"}, {"scene", "\"GameScene\""}});
  EXPECT_EQ(advertState(game, "AdMobinterstitial"), "none");  // it ends with the title
}

TEST(Banner, StaysAcrossTheLoadUntilTheDoorRemovesItAndARelaunchBringsOneBack) {
  RealGame game;
  game.expect({{"wait 1", "ok"}});
  // Compared as parsed JSON, so the order of the keys does not matter.
  const auto banner = nlohmann::json::parse(
      R"({"kind":"banner","unit":"sample-banner-unit","state":"loaded","visible":true})");
  EXPECT_EQ(nlohmann::json::parse(game("ads"))["AdMobBanner"], banner);
  game.expect({{"press NewGameButton", "ok"}, {"wait 5", "ok"}, {"scene", "\"GameScene\""}});
  EXPECT_EQ(nlohmann::json::parse(game("ads"))["AdMobBanner"], banner);

  // A second removal must do no harm, and the start handler must not bring the banner back
  // afterwards.
  game.expect({{"call AdMobBanner PushdestroyButton", "ok"},
               {"call AdMobBanner PushdestroyButton", "ok"},  // the door opened twice
               {"call AdMobBanner PushStartButton", "ok"},
               {"wait 1", "ok"}});
  EXPECT_FALSE(nlohmann::json::parse(game("ads")).contains("AdMobBanner"));

  game.expect({{"relaunch", "ok"}, {"wait 1", "ok"}});
  auto ads = nlohmann::json::parse(game("ads"));
  EXPECT_EQ(ads["AdMobBanner"], banner);
  EXPECT_EQ(ads.size(), 2u);  // the banner and the title's interstitial
}

// A title and a room that lead to each other, like the game's; the title carries the
// banner, and a component created after it in the same scene must still wake.
const char* const kTitle = R"({"scene": "TitleScene", "objects": [
  {"name": "AdMobBanner", "components": [{"type": "AdMobBanner",
    "fields": {"Android_Banner": "unit-banner"}}]},
  {"name": "AdmobReward", "components": [{"type": "AdmobReward"}]},
  {"name": "Doorway", "components": [{"type": "Probe", "fields": {"next": "GameScene"}}]}
]})";
// This scene lists no banner, so one found here has been carried over from the title.
const char* const kRoom = R"({"scene": "GameScene", "objects": [
  {"name": "Doorway", "components": [{"type": "Probe", "fields": {"next": "TitleScene"}}]}
]})";

class BannerReturnTest : public ::testing::Test {
 protected:
  BannerReturnTest() : world({{"TitleScene", kTitle}, {"GameScene", kRoom}}) {
    world.load("TitleScene");
    world.frames(30, kFrame);
  }
  // Load leads to the scene named in the Probe's next field; the frames give the change and the
  // new scene's adverts time to finish.
  void goThroughTheDoorway() {
    world.component<Probe>("Doorway").Load();
    world.frames(30, kFrame);
  }
  // The pointers lead into the network's own list, so fetch them again after any step that can add
  // or remove adverts.
  std::vector<const AdNetwork::Advert*> adverts(AdKind kind) {
    std::vector<const AdNetwork::Advert*> out;
    for (const auto& a : world.ads.adverts())
      if (a.kind == kind) out.push_back(&a);
    return out;
  }
  World world;
};

TEST_F(BannerReturnTest, ReturningToTheTitleKeepsTheOneBanner) {
  // The handle is kept rather than the pointer, because it still identifies the advert after the
  // list has changed.
  const AdNetwork::Handle first = adverts(AdKind::Banner).at(0)->handle;
  for (int visit = 0; visit < 2; ++visit) {
    goThroughTheDoorway();
    ASSERT_EQ(world.rt().sceneName(), "GameScene");
    goThroughTheDoorway();
    ASSERT_EQ(world.rt().sceneName(), "TitleScene");
    auto banners = adverts(AdKind::Banner);
    // One banner with the first handle means the title neither added a second nor replaced the old
    // one.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->handle, first);
    EXPECT_TRUE(banners[0]->visible);
    EXPECT_EQ(adverts(AdKind::Rewarded).size(), 1u);  // woke on this visit too
  }
}

TEST_F(BannerReturnTest, ABannerRemovedAtTheDoorStaysRemovedOnTheTitle) {
  goThroughTheDoorway();
  // Found while in GameScene, so the banner's object itself outlives the title scene.
  world.rt().find("AdMobBanner")->component<AdMobBanner>()->PushdestroyButton();
  goThroughTheDoorway();
  // The title lists the banner object again, yet no new banner is requested; in the real game it
  // takes a relaunch.
  EXPECT_TRUE(adverts(AdKind::Banner).empty());
}

}  // namespace
}  // namespace er::test
