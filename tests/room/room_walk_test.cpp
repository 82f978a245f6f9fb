// Every view of the room reached by a player's taps alone. The walk plays the
// game as tests/room/playthrough.txt does and, at each of its checkpoints, explores the room
// breadth-first from there: a fresh app on a copy of the record saved at the checkpoint,
// Continue on the title, then every button on screen tapped in turn, following each one that
// leads to a view not seen yet and coming back by the back control (or, where that does not
// lead back, by starting that app again). It reads the room's view only to know where it
// stands; a tap that leads to a cell that is no view of the room is a fault too.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "game/navigation/view_table.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/player.hpp"

namespace er::test {
namespace {

// The views of the room: every named cell of the game's view table.
std::set<std::string> roomViews() {
  std::set<std::string> out;
  for (int v = 0; v < view::kViewCount; ++v)
    if (!view::isPlaceholder(static_cast<view::ViewId>(v)))
      out.emplace(view::nameOf(static_cast<view::ViewId>(v)));
  return out;
}

// The item bar, the magnifier, the close-up and the menu lie outside the view window: they
// lead to no view, and a walk does not follow them.
bool followed(const OnScreen& b) {
  if (b.handlers.empty()) return false;
  for (const char* h :
       {"Push_About_Item", "Push_About_Item_Change", "Push_About_Item_End", "AAAAMenu_open"})
    if (b.has(h)) return false;
  return b.handlers.front().rfind("ItemManager.PushItem", 0) != 0;
}

// The taps from the start view to a view, each on a button as it was seen there.
using Path = std::vector<OnScreen>;

class Explorer {
 public:
  explicit Explorer(StoreSnapshot saved) : saved_(std::move(saved)) {}

  // The views reached from the checkpoint, each with the taps that first led there. Taps
  // that lead somewhere else on a second try are a fault of the game (it must do the same
  // thing for the same taps) and go to `faults`.
  std::map<std::string, Path> explore(std::vector<std::string>& faults) {
    std::map<std::string, Path> found;
    std::deque<std::string> queue;
    start_ = restart(faults);
    if (start_.empty()) return found;
    found[start_] = {};
    queue.push_back(start_);
    while (!queue.empty()) {
      const std::string v = queue.front();
      queue.pop_front();
      const Path path = found[v];
      if (!reach(path, v, faults)) continue;
      std::vector<OnScreen> here;
      for (OnScreen& b : player_->buttons()) {
        if (b.object == "BackButton") back_ = b;
        if (followed(b)) here.push_back(std::move(b));
      }
      for (const OnScreen& b : here) {
        if (player_->view() != v && !reach(path, v, faults)) break;
        const bool taken = tap(b);
        const std::string w = player_->view();
        if (w == v || w.empty()) continue;
        if (taken && !found.count(w)) {
          Path longer = path;
          longer.push_back(b);
          found[w] = longer;
          queue.push_back(w);
        }
        tap(back_);  // which may lead back here; if not, the next button walks the path again
      }
    }
    return found;
  }

 private:
  // A tap, and time for whatever it starts (a fade, an opening lock) to end; whether the
  // button meant took it.
  bool tap(const std::optional<OnScreen>& b) {
    if (!b) return false;
    const bool taken = player_->tap(*b) == b->object;
    player_->wait(kSettle);
    return taken;
  }

  std::string restart(std::vector<std::string>& faults) {
    player_ = std::make_unique<Player>(saved_);
    if (std::string e = enterRoom(*player_, false); !e.empty()) {
      faults.push_back("Continue: " + e);
      return "";
    }
    return player_->view();
  }

  // Back to the start view by the back control, as far as that leads there.
  bool home() {
    for (int i = 0; i < 12; ++i) {
      if (player_->view() == start_) return true;
      if (!tap(back_)) return false;
    }
    return false;
  }

  bool follow(const Path& path, const std::string& view) {
    for (const OnScreen& b : path)
      if (!tap(b)) return false;
    return player_->view() == view;
  }

  // Stands on `view` by following `path` from the start view: stepping back there if it can,
  // else on a fresh app. What earlier taps changed on the way (an item taken, a wheel
  // turned) may stay: it is still a state the player made.
  bool reach(const Path& path, const std::string& view, std::vector<std::string>& faults) {
    if (player_ && home() && follow(path, view)) return true;
    restart(faults);
    if (follow(path, view)) return true;
    std::string taps;
    for (const OnScreen& b : path) taps += " " + b.object;
    faults.push_back("the taps" + taps + " led to " + view + " once and to " + player_->view() +
                     " again");
    return false;
  }

  static constexpr double kSettle = 0.35;  // with the player's own pause, past a 0.52 s fade

  StoreSnapshot saved_;
  std::unique_ptr<Player> player_;
  std::string start_;             // where Continue puts the player
  std::optional<OnScreen> back_;  // the back control, as last seen
};

TEST(RoomWalk, EveryViewIsReachedByTaps) {
  std::map<std::string, std::string> reached;  // view -> where the walk first stood on it
  std::vector<std::string> faults;
  Player player;
  for (const Step& step : parseScript(readAll(ER_SOURCE_DIR "/tests/room/playthrough.txt"))) {
    std::string failed = perform(player, step);
    ASSERT_EQ(failed, "") << "tests/room/playthrough.txt";
    if (std::string v = player.view(); !v.empty()) reached.emplace(v, "the playthrough");
    if (step.verb != "checkpoint") continue;
    Explorer explorer(player.saved());
    for (const auto& [view, path] : explorer.explore(faults)) {
      std::string how = "from " + step.args[0] + " by";
      for (const OnScreen& b : path) how += " " + b.object;
      reached.emplace(view, how);
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  const std::set<std::string> views = roomViews();
  std::vector<std::string> missing, unknown;
  for (const std::string& v : views)
    if (!reached.count(v)) missing.push_back(v);
  for (const auto& [v, how] : reached)
    if (!views.count(v)) unknown.push_back(v + " (" + how + ")");
  EXPECT_EQ(missing, std::vector<std::string>{}) << "views no tap reached";
  EXPECT_EQ(unknown, std::vector<std::string>{}) << "cells that are no view of the room";
}

}  // namespace
}  // namespace er::test
