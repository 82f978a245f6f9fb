#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

constexpr std::int64_t kSixtieth = 16667;

const char* const kCalls = R"({"scene": "Calls", "objects": [
  {"name": "Clock", "components": [{"type": "Probe", "fields": {"next": "Next"}}]}
]})";
const char* const kNext = R"({"scene": "Next", "objects": [
  {"name": "Arrival", "components": [{"type": "Probe"}]}
]})";

class DelayedCallsTest : public ::testing::Test {
 protected:
  DelayedCallsTest() : world({{"Calls", kCalls}, {"Next", kNext}}) {
    world.load("Calls");
    trace().clear();
  }
  Probe& clock() { return world.component<Probe>("Clock"); }
  void call(const char* handler) { ASSERT_TRUE(clock().invokeHandler(handler)); }
  World world;
};

TEST_F(DelayedCallsTest, TheSameNameScheduledTwiceRunsTwiceInFull) {
  call("Twice");
  world.advance(999999, kSixtieth);
  EXPECT_TRUE(trace().empty());
  world.advance(1, kSixtieth);
  EXPECT_EQ(trace(), (std::vector<std::string>{"Clock.Work:1", "Clock.Work:1 done", "Clock.Work:2",
                                               "Clock.Work:2 done"}));
}

TEST_F(DelayedCallsTest, EarliestDueRunsFirstAndTiesInSchedulingOrder) {
  const std::vector<std::string> expected = {"Clock.B", "Clock.D", "Clock.A", "Clock.C"};
  for (std::int64_t dt : {kSixtieth, std::int64_t{3000000}}) {  // many frames, or all in one
    SCOPED_TRACE(dt);
    trace().clear();
    call("Ordered");
    world.advance(2000000, dt);
    EXPECT_EQ(trace(), expected);
  }
}

TEST_F(DelayedCallsTest, PendingCallsEndWithTheirScene) {
  call("LoadLater");
  world.advance(500000, kSixtieth);
  call("LoadLater");  // due half a second after the first has loaded the next scene
  call("Twice");
  world.advance(3000000, kSixtieth);
  EXPECT_EQ(world.rt().sceneName(), "Next");
  EXPECT_EQ(trace(), (std::vector<std::string>{"Clock.Load", "Arrival.start"}));
  EXPECT_EQ(world.rt().pendingCalls(), 0u);
}

// Each step of a chain counts from its own due time, so steps land exactly 0.02 s apart
// however long the frames are; several may run in one frame.
TEST_F(DelayedCallsTest, AChainCountsFromEachStepsDueTimeWhateverTheFrameLength) {
  for (std::int64_t dt : {kSixtieth, std::int64_t{5000}, std::int64_t{20000}, std::int64_t{33333},
                          std::int64_t{100000}, std::int64_t{500000}}) {
    SCOPED_TRACE(dt);
    world.frames(1, 7777);  // start between frames at an odd time
    call("ChainStart");
    world.advance(259999, dt);
    EXPECT_EQ(clock().chainTimes.size(), 12u);
    world.advance(1, dt);
    EXPECT_EQ(clock().chainTimes.size(), 13u);  // the middle step, exactly 0.26 s on

    // From a fresh start with plain frames: step k runs in the first frame that reaches
    // start + k * 0.02 s.
    world.advance(1000000, dt);
    const std::int64_t restart = world.rt().now();
    call("ChainStart");
    std::vector<std::int64_t> frameTimes;
    while (world.rt().now() < restart + 600000) {
      world.rt().frame(dt);
      frameTimes.push_back(world.rt().now());
    }
    ASSERT_EQ(clock().chainTimes.size(), 27u);
    for (std::size_t k = 0; k < 27; ++k) {
      std::int64_t due = restart + static_cast<std::int64_t>(k + 1) * 20000;
      std::int64_t firstFrame = *std::lower_bound(frameTimes.begin(), frameTimes.end(), due);
      EXPECT_EQ(clock().chainTimes[k], firstFrame) << "step " << k + 1;
    }
    EXPECT_EQ(world.rt().pendingCalls(), 0u);
  }
}

}  // namespace
}  // namespace er::test
