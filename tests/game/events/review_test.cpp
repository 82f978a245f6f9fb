#include <gtest/gtest.h>

#include "game/events/review_manager.hpp"
#include "tests/support/advert_stand_in.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

constexpr std::int64_t kFrame = 16667;
constexpr std::int64_t kStep = 10000000;  // the review step follows a tap by 10 s

const char* const kRoom = R"({"scene": "Room", "objects": [
  {"name": "MoveManager", "components": [{"type": "RoomStandIn"}]},
  {"name": "ReviewManager", "components": [{"type": "ReviewManager"}]}
]})";

class ReviewTest : public ::testing::Test {
 protected:
  ReviewTest() : world(Scenes{{"Room", kRoom}}) {
    registerStandIn(world.registry);
    world.settings.storePageUrl = "https://example.com/store";
    world.load("Room");
    world.frames(1, kFrame);
  }
  void unlockDoor() { world.component<RoomStandIn>("MoveManager").door = 1; }
  void tap() { world.component<ReviewManager>("ReviewManager").PushButtonReview_0(); }

  World world;
};

TEST_F(ReviewTest, ALockedDoorSchedulesNothing) {
  tap();
  EXPECT_EQ(world.rt().pendingCalls(), 0u);
  world.advance(kStep + kFrame, kFrame);
  EXPECT_TRUE(world.urls.take().empty());
}

TEST_F(ReviewTest, TenSecondsAfterATapOnTheUnlockedDoorTheStorePageOpensOnce) {
  unlockDoor();
  tap();
  world.advance(kStep / 2, kFrame);
  tap();  // every tap schedules a step, but the page opens only once
  EXPECT_EQ(world.rt().pendingCalls(), 2u);
  world.advance(kStep / 2 - 1, kFrame);
  EXPECT_TRUE(world.urls.take().empty());
  world.advance(1, kFrame);
  EXPECT_EQ(world.urls.take(), std::vector<std::string>{"https://example.com/store"});
  // The second tap came at 5 s, so its step falls due at 15 s, inside this stretch.
  world.advance(kStep, kFrame);
  EXPECT_TRUE(world.urls.take().empty());
}

// The step is still scheduled and runs at 10 s, but it logs one line instead of opening the
// address.
TEST_F(ReviewTest, AStorePageThatIsNoWebAddressIsNotOpened) {
  world.settings.storePageUrl = "file:///etc/passwd";
  unlockDoor();
  tap();
  world.advance(kStep, kFrame);
  EXPECT_TRUE(world.urls.take().empty());
  EXPECT_EQ(world.log.take().size(), 1u);  // the refusal
}

}  // namespace
}  // namespace er::test
