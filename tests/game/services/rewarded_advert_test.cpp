#include <gtest/gtest.h>

#include "game/services/ads/admob_reward.hpp"
#include "tests/support/advert_stand_in.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

constexpr std::int64_t kFrame = 16667;
constexpr std::int64_t kLoaded = AdNetwork::kLoadLatency + kFrame;  // a load has answered

const char* const kRoom = R"({"scene": "Room", "objects": [
  {"name": "MoveManager", "components": [{"type": "RoomStandIn"}]},
  {"name": "AdmobReward", "components": [{"type": "AdmobReward",
    "fields": {"Android_Reward": {"setting": "adUnits.reward"}}}]},
  {"name": "AdmobReward2", "components": [{"type": "AdmobReward2",
    "fields": {"Android_Reward": {"setting": "adUnits.reward2"}}}]}
]})";
// The same slot in a scene without the room's manager, and an empty scene to leave to.
const char* const kBare = R"({"scene": "Bare", "objects": [
  {"name": "AdmobReward", "components": [{"type": "AdmobReward",
    "fields": {"Android_Reward": {"setting": "adUnits.reward"}}}]}
]})";
const char* const kElsewhere = R"({"scene": "Elsewhere", "objects": []})";

const std::string kLoadedLine = "HandleRewardedAdLoaded event received";
const std::string kOpeningLine = "HandleRewardedAdOpening event received";
const std::string kClosedLine = "HandleRewardedAdClosed event received";
const std::string kEarnedLine = "HandleRewardedAdRewarded event received for 10 coins";
using Lines = std::vector<std::string>;

class RewardedTest : public ::testing::Test {
 protected:
  explicit RewardedTest(AdFill fill = AdFill::Fill)
      : world({{"Room", kRoom}, {"Bare", kBare}, {"Elsewhere", kElsewhere}}) {
    registerStandIn(world.registry);
    world.settings.adUnits = {{"reward", "unit-r1"}, {"reward2", "unit-r2"}};
    world.ads.setFill(fill);
  }
  void enter(const char* scene) {
    world.load(scene);
    world.advance(kLoaded, kFrame);
  }
  RewardedAdvert& slot(const char* name = "AdmobReward") {
    return *dynamic_cast<RewardedAdvert*>(world.object(name).components.front());
  }
  int opened() { return world.component<RoomStandIn>("MoveManager").walkthroughOpened; }
  // The adverts of one slot that the network holds, by state.
  std::vector<AdState> advertsOf(const std::string& owner) {
    std::vector<AdState> out;
    for (const auto& a : world.ads.adverts())
      if (a.owner == owner) out.push_back(a.state);
    return out;
  }
  // The player watches the slot's advert to its end, with or without the reward.
  void watch(bool earned, const char* name = "AdmobReward") {
    slot(name).UserChoseToWatchAd();
    world.frames(1, kFrame);
    ASSERT_TRUE(world.ads.finishRewarded(slot(name).rewardedAd, earned));
    world.frames(1, kFrame);
  }

  World world;
};

TEST_F(RewardedTest, EachSlotRequestsItsOwnAdvertWhenCreated) {
  world.load("Room");
  EXPECT_EQ(advertsOf("AdmobReward"), std::vector<AdState>{AdState::Loading});
  EXPECT_EQ(advertsOf("AdmobReward2"), std::vector<AdState>{AdState::Loading});
  EXPECT_EQ(world.ads.adverts()[0].unitId, "unit-r1");
  EXPECT_EQ(world.ads.adverts()[1].unitId, "unit-r2");
  world.advance(kLoaded, kFrame);
  EXPECT_EQ(world.log.take(), (Lines{kLoadedLine, kLoadedLine}));
  EXPECT_EQ(slot().LoadMiss, 0);
  EXPECT_EQ(slot().Kouryaku_In, 0);
}

// Closing opens the walkthrough whether or not the reward was earned, and asks for the
// next advert; the reward only writes its line.
TEST_F(RewardedTest, ClosingOpensTheWalkthroughAndRequestsTheNextAdvert) {
  struct Case {
    bool earned;
    Lines lines;
  };
  for (const Case& c : {Case{true, {kOpeningLine, kEarnedLine, kClosedLine}},
                        Case{false, {kOpeningLine, kClosedLine}}}) {
    SCOPED_TRACE(c.earned ? "earned" : "closed before the reward");
    enter("Room");
    world.log.take();
    watch(c.earned);
    EXPECT_EQ(world.log.take(), c.lines);
    EXPECT_EQ(slot().Kouryaku_In, 1);
    EXPECT_EQ(slot().LoadMiss, 0);
    EXPECT_EQ(opened(), 1);
    // The closed advert is gone and its replacement is loading.
    EXPECT_EQ(advertsOf("AdmobReward"), std::vector<AdState>{AdState::Loading});
    world.advance(kLoaded, kFrame);
    EXPECT_EQ(world.log.take(), Lines{kLoadedLine});

    watch(true);  // the replacement shows, rewards and opens the walkthrough again
    EXPECT_EQ(world.log.take(), (Lines{kEarnedLine, kClosedLine}));  // no opening event now
    EXPECT_EQ(opened(), 2);
  }
}

TEST_F(RewardedTest, TheSecondSlotOpensTheWalkthroughWithItsOwnFlags) {
  enter("Room");
  watch(false, "AdmobReward2");
  EXPECT_EQ(slot("AdmobReward2").Kouryaku_In, 1);
  EXPECT_EQ(slot("AdmobReward").Kouryaku_In, 0);
  EXPECT_EQ(opened(), 1);
}

TEST_F(RewardedTest, AnAdvertNotYetLoadedIsNotShown) {
  world.load("Room");
  slot().UserChoseToWatchAd();
  world.frames(1, kFrame);
  EXPECT_EQ(advertsOf("AdmobReward"), std::vector<AdState>{AdState::Loading});
  EXPECT_EQ(world.log.take(), Lines{});
}

class NoFillTest : public RewardedTest {
 protected:
  NoFillTest() : RewardedTest(AdFill::NoFill) {}
};

TEST_F(NoFillTest, TheFirstLoadFailingOpensTheGateOfBothSlots) {
  enter("Room");
  const std::string line = "HandleRewardedAdFailedToLoad event received with message: No fill";
  EXPECT_EQ(world.log.take(), (Lines{line, line}));
  EXPECT_EQ(slot().LoadMiss, 1);
  EXPECT_EQ(slot("AdmobReward2").LoadMiss, 1);
  EXPECT_EQ(slot().Kouryaku_In, 0);
  slot().UserChoseToWatchAd();  // nothing to show
  world.frames(1, kFrame);
  EXPECT_EQ(advertsOf("AdmobReward"), std::vector<AdState>{AdState::Failed});
  EXPECT_EQ(opened(), 0);
}

TEST_F(RewardedTest, AnAdvertThatCannotBeShownOpensTheGate) {
  world.ads.setFill(AdFill::NoShow);
  enter("Room");
  world.log.take();
  slot().UserChoseToWatchAd();
  world.frames(1, kFrame);
  EXPECT_EQ(world.log.take(), Lines{"HandleRewardedAdFailedToShow event received with message: "
                                    "The advert could not be shown"});
  EXPECT_EQ(slot().LoadMiss, 1);
  EXPECT_EQ(slot().Kouryaku_In, 0);
  EXPECT_EQ(opened(), 0);
}

// The advert that follows a close does not report failures: they leave LoadMiss at 0 and
// write nothing.
TEST_F(RewardedTest, TheReplacementsFailuresChangeNothing) {
  struct Case {
    AdFill fill;
    Lines lines;  // a no-show advert loads as usual, then fails unreported when shown
  };
  for (const auto& [fill, lines] :
       {Case{AdFill::NoFill, {}}, Case{AdFill::NoShow, {kLoadedLine}}}) {
    SCOPED_TRACE(fill == AdFill::NoFill ? "nofill" : "noshow");
    world.ads.setFill(AdFill::Fill);
    enter("Room");
    slot().UserChoseToWatchAd();
    world.frames(1, kFrame);
    world.ads.setFill(fill);  // the network drops while the advert shows
    ASSERT_TRUE(world.ads.finishRewarded(slot().rewardedAd, false));
    world.frames(1, kFrame);
    world.log.take();
    world.advance(kLoaded, kFrame);
    slot().UserChoseToWatchAd();
    world.advance(kLoaded, kFrame);
    EXPECT_EQ(world.log.take(), lines);
    EXPECT_EQ(advertsOf("AdmobReward"), std::vector<AdState>{AdState::Failed});
    EXPECT_EQ(slot().LoadMiss, 0);
    EXPECT_EQ(slot().Kouryaku_In, 1);
    EXPECT_EQ(opened(), 1);
  }
}

TEST_F(RewardedTest, WithoutTheRoomsManagerAClosedAdvertOpensNothing) {
  enter("Bare");
  watch(false);
  EXPECT_EQ(slot().Kouryaku_In, 1);
  EXPECT_EQ(advertsOf("AdmobReward"), std::vector<AdState>{AdState::Loading});
}

// Leaving the room destroys the slots' adverts, so the events still on their way (the
// opening of a shown advert, a load answer) reach nobody.
TEST_F(RewardedTest, NoEventReachesASlotThatIsGone) {
  enter("Room");
  slot().UserChoseToWatchAd();  // its opening event is queued
  world.log.take();
  world.load("Elsewhere");
  world.advance(kLoaded, kFrame);
  EXPECT_TRUE(world.ads.adverts().empty());
  EXPECT_EQ(world.log.take(), Lines{});
}

TEST(GeneralNumber, WholeAmountsHaveNoFractionalPart) {
  const std::vector<std::pair<double, std::string>> cases = {
      {10, "10"}, {0, "0"}, {2.5, "2.5"}, {-3, "-3"}, {0.1, "0.1"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(generalNumber(value), text) << value;
}

}  // namespace
}  // namespace er::test
