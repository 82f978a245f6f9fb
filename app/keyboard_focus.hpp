#pragma once

// The keyboard's place among the buttons a tap could reach now: Tab and the arrows move it in
// reading order, Enter and Space tap where it is. It never rests on a button a tap could not
// reach; when the player is somewhere else (another view, a dialog) it starts on the first
// button there. Its ring is drawn by the app over everything, and hidden by a tap until the
// next key.

#include <string>

#include "app/screen_words.hpp"
#include "engine/draw_list.hpp"

namespace er {

class KeyboardFocus {
 public:
  // Brings the focus in step with the screen.
  void follow(const ScreenState& s);
  // Moves to the next (by > 0) or previous button in reading order, round at the ends.
  void step(const ScreenState& s, int by);
  // Puts the focus on the button `id` (a screen reader moved there); false if it is not one.
  bool focusOn(const ScreenState& s, const std::string& id);
  // The focused button, or null when there is none.
  const ScreenButton* focused(const ScreenState& s) const;

  bool ringShown() const { return shown_; }
  void showRing(bool shown) { shown_ = shown; }
  // Appends the ring around the focused button, if it shows.
  void drawRing(const ScreenState& s, DrawList& out) const;

 private:
  std::string id_;
  std::string place_;
  bool shown_ = false;
};

}  // namespace er
