#pragma once

// The real game on the real assets, played the way a person plays it: look at what is on
// screen (the console's `buttons`), tap it (`tap X Y`), wait, and close an advert by its
// cross. Nothing is called or set behind the game's back; the room's view is read only to
// know where the player stands, and a few read-only looks check what the screen shows.
//
// Play scripts are plain text, one action a line, `#` to the end of a line is a comment:
//   tap H [N]        tap N times (default 1) the button on screen whose handlers include H
//                    ("Handler" or "Object.Handler"); waits up to 5 s for it to appear
//   slot K           tap slot K of the item bar (selects the item it shows)
//   back             tap the back control
//   wait S           let S seconds of game time pass
//   view V           the room shows view V (within 3 s)
//   scene S          the scene S is loaded (within 8 s)
//   shown O          the object O is on screen (within 3 s); `hidden O`: it is not
//   picture O P      the object O shows the picture P
//   holds I          the item bar holds item I
//   advert           a full-screen advert on screen, if any, is closed by its cross
//   walkthrough      open the walkthrough from the menu (watching the advert if the game asks
//                    for one), read all its pages forward, turn one back, close it and the menu
//   checkpoint NAME  no action; the room walk explores every view from here

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "engine/ads.hpp"
#include "engine/progress_store.hpp"
#include "frontends/console/console.hpp"

namespace er::test {

// The real game on a device of its own: an in-memory store holding `saved`, the app started
// on the title with the advert network answering as `ads`, and its console.
struct GameDevice {
  GameDevice(const StoreSnapshot& saved, AdFill ads);
  static AppConfig config(AdFill ads);
  MemoryDurableStore durable;
  App app;
  Console console;
};

// One entry of `buttons`: a button a tap at the centre of its rectangle reaches now.
struct OnScreen {
  std::string object;
  float x = 0, y = 0, w = 0, h = 0;
  std::vector<std::string> handlers;  // "Object.Handler", in binding order
  bool has(const std::string& handler) const;
};

class Player {
 public:
  // A fresh app on the title screen whose device holds `saved`, with the advert network
  // answering as `ads`.
  explicit Player(const StoreSnapshot& saved = {}, AdFill ads = AdFill::Fill);
  ~Player();

  // A console command and its answer; throws on an `error:` answer.
  std::string console(const std::string& command);

  std::vector<OnScreen> buttons();
  std::string scene();
  // The room's view, or "" outside the room.
  std::string view();
  void wait(double seconds);
  // Whether a full-screen advert covers the game.
  bool advertShowing();
  // Taps the centre of `b`, then gives the game a quarter of a second, as a person would;
  // the name of the object that took the tap, or "" for none.
  std::string tap(const OnScreen& b);
  // The one button on screen whose handlers include `handler`, waiting up to `patience` s
  // for it; nullopt if none came (or more than one, which `why` then says).
  std::optional<OnScreen> await(const std::string& handler, double patience, std::string* why);
  // After a tap that moves elsewhere: waits until the screen takes taps again (a fade over).
  void settle();
  // What the device has saved, as the game makes it durable on going to the background.
  StoreSnapshot saved();
  // What is on screen and where, for failure messages.
  std::string describe();
  // The app itself, for checks that read the game directly.
  App& app();

  int taps = 0;              // taps on buttons, all of them
  int walkthroughAsked = 0;  // times the walkthrough asked for an advert first
  int advertsWatched = 0;    // rewarded adverts watched to the end

 private:
  std::unique_ptr<GameDevice> device_;
};

struct Step {
  int line = 0;
  std::string text;  // the line as written, without its comment
  std::string verb;
  std::vector<std::string> args;
};

// The steps of a play script; throws std::runtime_error naming the line of an unknown or
// malformed step.
std::vector<Step> parseScript(const std::string& text);

// Performs one step; "" when it went as written, else what went wrong and what the screen
// showed.
std::string perform(Player& player, const Step& step);

// Enters the room from the title: New game on a fresh device, or Continue on one that has a
// saved game; the title's advert is closed. "" on success.
std::string enterRoom(Player& player, bool newGame);

}  // namespace er::test
