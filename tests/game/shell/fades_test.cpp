/*
 * Steps a small scene in half-second frames and compares the image alpha of fading objects after
 * them. The fixture loads the scene in its constructor, so each test starts from the alphas
 * written in it. The stored colour is read directly and the draw list is asked separately, since
 * the two differ once alpha leaves the range 0 to 1.
 */
#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

constexpr std::int64_t kHalfSecond = 500000;

const char* const kWalls = R"({"scene": "Walls", "objects": [
  {"name": "In", "size": [720, 1280], "image": {"color": "#336699", "alpha": 1},
   "components": [{"type": "fadein", "fields": {"fadetime": 2}}]},
  {"name": "Out", "size": [720, 1280], "image": {"color": "#336699", "alpha": 0},
   "components": [{"type": "fadeout", "fields": {"fadetime": 2}}]},
  {"name": "Late", "active": false, "size": [720, 1280], "image": {"alpha": 0},
   "components": [{"type": "fadeout", "fields": {"fadetime": 2}}]}
]})";

class Fades : public ::testing::Test {
 protected:
  Fades() : world(Scenes{{"Walls", kWalls}}) { world.load("Walls"); }
  Color color(const char* name) { return world.object(name).image->color; }
  // The result points into `list`, which the next call fills again, so use it before asking for
  // another object.
  const DrawItem* drawn(const char* name) {
    world.rt().drawList(list);
    for (const DrawItem& d : list)
      if (d.object == &world.object(name)) return &d;
    return nullptr;
  }
  World world;
  DrawList list;
};

TEST_F(Fades, TheRampIsUnclampedAndLeavesTheColourAlone) {
  const Color start = color("In");
  // With a fadetime of 2, half a second moves alpha by 0.25. Floats hold these values exactly, so
  // plain equality works.
  const std::vector<float> in = {0.75f, 0.5f, 0.25f, 0.0f, -0.25f};
  const std::vector<float> out = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f};
  for (std::size_t i = 0; i < in.size(); ++i) {
    world.frames(1, kHalfSecond);
    SCOPED_TRACE(i);
    EXPECT_EQ(color("In").a, in[i]);
    EXPECT_EQ(color("Out").a, out[i]);
    for (const char* name : {"In", "Out"}) {
      EXPECT_EQ(color(name).r, start.r);
      EXPECT_EQ(color(name).g, start.g);
      EXPECT_EQ(color(name).b, start.b);
    }
  }
  // Drawing clamps: the faded-in wall is gone, the faded-out one fully opaque.
  EXPECT_EQ(drawn("In"), nullptr);
  ASSERT_NE(drawn("Out"), nullptr);
  EXPECT_EQ(drawn("Out")->color.a, 1.0f);
}

TEST_F(Fades, TheClockStartsWhenFirstShownAndPausesWhileHidden) {
  SceneObject& late = world.object("Late");
  // Had the clock run while hidden, these three frames would already have brought alpha to 0.75.
  world.frames(3, kHalfSecond);
  EXPECT_EQ(color("Late").a, 0.0f);
  late.setActive(true);
  world.frames(2, kHalfSecond);
  EXPECT_EQ(color("Late").a, 0.5f);
  late.setActive(false);
  world.frames(4, kHalfSecond);
  EXPECT_EQ(color("Late").a, 0.5f);
  late.setActive(true);
  world.frames(1, kHalfSecond);
  EXPECT_EQ(color("Late").a, 0.75f);  // resumed, not restarted
}

}  // namespace
}  // namespace er::test
