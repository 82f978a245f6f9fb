// Showing a view moves the room canvas to the view's cell; names are exact.

#include <gtest/gtest.h>

#include "game/navigation/view_table.hpp"
#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

struct Offset {
  int column, row;  // the cell, whatever view it holds now
  float x, y;
};

TEST(NavigationViews, DisplayMovesTheCanvasToTheViewsCell) {
  // Corners and edges of the grid, the longest names and the placeholder cell of the
  // stand-ins. Cells are named by the table, so that a view taking a free cell keeps them.
  const Offset cases[] = {
      {1, 1, -700, 0},        // MAE
      {2, 1, -1400, 0},       // USIRO
      {1, 2, -700, 716},      // ORE
      {1, 3, -700, 1316},     // KAKURE
      {16, 7, -11200, 3716},  // free today
      {20, 1, -14000, 0},     // free today
      {20, 9, -14000, 4916},  // free today
      {20, 6, -14000, 3116},  // OBPASSOPEN
      {17, 6, -11900, 3116},  // NEKOKANPASSOPEN
      {13, 4, -9100, 1916},   // BERANDATOBIRA
      {15, 7, -10500, 3716},  // LIGHTPASSOPEN
      {1, 8, -700, 4316},     // the stand-ins' cell
  };
  Room room;
  for (const Offset& c : cases) {
    const auto cell = static_cast<view::ViewId>((c.column - 1) * view::kRows + c.row - 1);
    room.move.wallNo = view::nameOf(cell);
    room.call("Display");
    EXPECT_EQ(room.canvas(), (Vec3{c.x, c.y, 0})) << room.move.wallNo;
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
