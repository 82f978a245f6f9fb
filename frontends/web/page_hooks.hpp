#pragma once

#include "engine/audio.hpp"
#include "engine/browser.hpp"

namespace er {

// Sound for the page: each started clip and each change of music goes to the page's script,
// which plays them through WebAudio once the player's first tap has unlocked it.
class PageAudio : public AudioOut {
 public:
  void playClip(std::string_view source, const Clip& clip) override;
  void setMusic(const Clip* clip) override;
};

// Opens a web page in a new tab. Only http and https addresses get here (the game's Browser
// checks them); the page's script checks the scheme once more before it opens anything.
class PageOpener : public UrlLauncher {
 public:
  void launch(const std::string& url) override;
};

}  // namespace er
