// Showing a view moves the room canvas to the view's cell; names are exact.

#include <gtest/gtest.h>

#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

struct Offset {
  const char* view;
  float x, y;
};

TEST(NavigationViews, DisplayMovesTheCanvasToTheViewsCell) {
  // Corners and edges of the grid, the longest names and a placeholder cell.
  const Offset cases[] = {
      {"MAE", -700, 0},
      {"USIRO", -1400, 0},
      {"ORE", -700, 716},
      {"KAKURE", -700, 1316},
      {"7_17", -11200, 3716},
      {"1_21", -14000, 0},
      {"9_21", -14000, 4916},
      {"OBPASSOPEN", -14000, 3116},
      {"NEKOKANPASSOPEN", -11900, 3116},
      {"BERANDATOBIRA", -9100, 1916},
      {"LIGHTPASSOPEN", -10500, 3716},
      {"8_2", -700, 4316},
  };
  Room room;
  for (const Offset& c : cases) {
    room.move.wallNo = c.view;
    room.call("Display");
    EXPECT_EQ(room.canvas(), (Vec3{c.x, c.y, 0})) << c.view;
  }
}

TEST(NavigationViews, NamesThatAreNotViewsLeaveTheCanvasWhereItIs) {
  Room room;
  room.move.wallNo = "HIDARI";
  room.call("Display");
  for (const char* name :
       {"usiro", "", "USIRO ", " USIRO", "NEKOKANPASSOPENX", "7_16", "10_1", "OPEN", "USIR"}) {
    room.move.wallNo = name;
    room.call("Display");
    EXPECT_EQ(room.canvas(), (Vec3{-2800, 0, 0})) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace er::test
