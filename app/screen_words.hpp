#pragma once

// The screen as a player meets it who cannot see it or cannot tap it: the buttons a tap could
// reach now in reading order, each with the point a tap reaches it at and its accessible
// name, and the words that say what is on screen. The keyboard focus, the console's
// `describe` and the web page's screen-reader layer all read it from here.

#include <optional>
#include <string>
#include <vector>

#include "engine/ads.hpp"
#include "engine/draw_list.hpp"
#include "engine/geometry.hpp"

namespace er {

class Runtime;
class SceneObject;
struct Words;

// The object named for an advert's close mark, which no scene carries.
inline constexpr const char* kAdvertCloseId = ":advert";

struct ScreenButton {
  const SceneObject* object = nullptr;  // null for the advert's close mark
  std::string id;                       // the object's name, or kAdvertCloseId
  ScreenRect rect;                      // its visible rectangle
  Vec2 point;                           // where a tap reaches it
  std::string phrase;                   // the name's phrase, for the advert's close mark
};

struct ScreenState {
  std::string view;  // the room's view, or the scene's name outside the room
  // Changes when the player is somewhere else: another view, another scene, a dialog or
  // the close-up over the room, an advert. The keyboard focus starts afresh then.
  std::string place;
  // Changes also when what stands for the whole screen shows another picture (the
  // walkthrough's page, the close-up's item): the screen reader reads it out again.
  std::string key;
  const SceneObject* cover = nullptr;  // the drawn object that stands for the screen, if any
  std::optional<AdKind> advert;        // a full-screen advert covers the game
  bool advertClosable = false;
  std::vector<ScreenButton> buttons;  // top to bottom, left to right
};

// `drawn` is the game's draw list (without the adverts).
ScreenState readScreen(const Runtime& rt, const AdNetwork& ads, std::int64_t nowMicros,
                       const Words& words, const DrawList& drawn);

// The button's accessible name with the state its pictures show ("wheel I, red rim: moon").
std::string buttonName(const ScreenButton& b, const Words& words, const DrawList& drawn);

// The words for what is on screen: the cover's text, or the view's description followed by
// the sentences of the overlays that show on it.
std::string describeScreen(const ScreenState& s, const Words& words, const DrawList& drawn);

// The overlays' sentences that show now (for telling the player which ones just appeared).
std::vector<std::string> overlaySentences(const ScreenState& s, const Words& words,
                                          const DrawList& drawn);

// Sorts buttons into reading order: rows from the top (a button whose top lies within
// kRowBand of the row's first joins the row), each row from the left.
inline constexpr float kRowBand = 32.0f;
void readingOrder(std::vector<ScreenButton>& buttons);

}  // namespace er
