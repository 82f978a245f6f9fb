/*
 * Drives the room by console lines sent through a RealGame: two helpers run fixed steps and state
 * the answer each must give, and two parse a JSON answer into values a test can inspect.
 */
#include "tests/support/room_session.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace er::test {

void enterNewRoom(RealGame& game) {
  game.expect({{"call TitleManager PushNewGame", "ok"},
               {"wait 5", "ok"},
               {"scene", "\"GameScene\""},
               {"frames 1", "ok"}});
}

void putOnScreen(RealGame& game, const std::string& view) {
  game.expect({{"set MoveManager wallNo \"" + view + "\"", "ok"},
               {"call MoveManager Display", "ok"},
               {"frames 1", "ok"}});
}

bool Tappable::binds(const std::string& part) const {
  for (const std::string& bound : handlers)
    if (bound.find(part) != std::string::npos) return true;
  return false;
}

// std::to_string writes six decimals, so x 10, w 5, y 20, h 4 gives "tap 12.500000 22.000000".
std::string Tappable::tap() const {
  return "tap " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2);
}

std::vector<Tappable> tappables(RealGame& game) {
  std::vector<Tappable> out;
  // An answer that is not JSON, or an entry without one of these keys, throws rather than giving a
  // shorter list.
  for (const nlohmann::json& b : nlohmann::json::parse(game("buttons"))) {
    Tappable t;
    t.object = b.at("object").get<std::string>();
    const nlohmann::json& r = b.at("rect");
    t.x = r.at(0).get<float>();
    t.y = r.at(1).get<float>();
    t.w = r.at(2).get<float>();
    t.h = r.at(3).get<float>();
    for (const nlohmann::json& h : b.at("handlers")) t.handlers.push_back(h.get<std::string>());
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<std::string> soundsOf(RealGame& game, const std::string& source) {
  std::vector<std::string> out;
  for (const nlohmann::json& s : nlohmann::json::parse(game("sounds"))) {
    const std::string entry = s.get<std::string>();
    // The colon is part of the prefix: source Door takes "Door:open" as "open" but passes over
    // "Door2:open".
    if (entry.rfind(source + ":", 0) == 0) out.push_back(entry.substr(source.size() + 1));
  }
  return out;
}

}  // namespace er::test
