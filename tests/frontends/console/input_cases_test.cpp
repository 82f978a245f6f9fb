// The console plays the frontends' table of input cases with its own commands.

#include <gtest/gtest.h>

#include "engine/json_text.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/input_cases.hpp"

namespace er {
namespace {

class ConsoleInput : public test::InputFrontend {
 public:
  std::string console(const std::string& command) override { return game(command); }
  void tap(Vec2 p) override { game("tap " + shortestFloat(p.x) + " " + shortestFloat(p.y)); }
  void key(const std::string& name) override { game("key " + name); }
  test::RealGame game;
};

TEST(InputCases, TheConsoleSeesWhatEveryFrontendSees) {
  for (const test::InputCase& c : test::loadInputCases()) {
    ConsoleInput console;
    EXPECT_EQ(test::playInputCase(c, console), "") << c.name;
  }
}

}  // namespace
}  // namespace er
