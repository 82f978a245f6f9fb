// The room's one condition type: the names data files use for flags, and what holds.

#include "game/rules/condition.hpp"

#include <gtest/gtest.h>

#include <map>

namespace er::rule {
namespace {

TEST(Condition, FlagNamesReadBothWays) {
  const std::pair<const char*, Flag> named[] = {
      {"t1open", tOpen(1)},    {"t25open", tOpen(25)},   {"cat3_In", cat(3)},
      {"tama30_In", tama(30)}, {"haveItem21", held(21)}, {"kakure_In", kKakure},
      {"Droom_In", kDroom},    {"LightOn_In", kLightOn}, {"door", kDoor},
  };
  // Checked in both directions, so a flag written out as text reads back as the same flag.
  for (const auto& [name, flag] : named) {
    EXPECT_EQ(parseFlag(name), flag) << name;
    EXPECT_EQ(flagName(flag), name);
  }
  // Each string misses by one detail: t0open and t26open fall just outside the numbers, t01open
  // has a leading zero, t+9open a sign and the last "door " a trailing space.
  for (const char* bad : {"t0open", "t26open", "t01open", "t9opened", "cat4_In", "haveItem",
                          "haveItem41", "tama_In", "t+9open", "door ", "", "wallNo"})
    EXPECT_EQ(parseFlag(bad), std::nullopt) << bad;
}

TEST(Condition, TextIsAFlagThatIsOneOrWithABangZero) {
  EXPECT_EQ(parseCondition("t9open"), is1(tOpen(9)));
  EXPECT_EQ(parseCondition("!Droom_In"), is0(kDroom));
  // A second bang is refused, not cancelled out.
  EXPECT_EQ(parseCondition("!!door"), std::nullopt);
  EXPECT_EQ(conditionText(is0(cat(2))), "!cat2_In");
  EXPECT_EQ(conditionText(Condition{}), "");
}

// A flag that was never set reads as 0, so is1(cat(1)) fails below without any setup.
class Flags : public FlagReader {
 public:
  std::map<std::pair<Flag::Source, int>, std::int32_t> values;
  std::int32_t value(Flag f) const override {
    auto it = values.find({f.source, f.number});
    return it == values.end() ? 0 : it->second;
  }
};

TEST(Condition, OnlyZeroIsZeroAndOnlyOneIsOne) {
  Flags flags;
  // is0 and is1 are not opposites: at 2 or -1 both fail, and only Want::Always holds.
  for (std::int32_t v : {0, 1, 2, -1}) {
    flags.values[{Flag::Source::Open, 4}] = v;
    EXPECT_EQ(holds(is0(tOpen(4)), flags), v == 0) << v;
    EXPECT_EQ(holds(is1(tOpen(4)), flags), v == 1) << v;
    EXPECT_TRUE(holds(Condition{tOpen(4), Want::Always}, flags));
  }
  flags.values[{Flag::Source::Open, 4}] = 1;
  // A default Condition holds whatever the flags say, so it can fill a spare place in the array.
  EXPECT_TRUE(allHold(std::array<Condition, 2>{is1(tOpen(4)), Condition{}}, flags));
  EXPECT_FALSE(allHold(std::array<Condition, 2>{is1(tOpen(4)), is1(cat(1))}, flags));
}

}  // namespace
}  // namespace er::rule
