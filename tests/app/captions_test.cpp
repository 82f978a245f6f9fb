// Captions, sound effects and what a screen reader hears, on the real room with the player's
// settings in memory and a mixer that records what would be heard.

#include <gtest/gtest.h>

#include <algorithm>

#include "frontends/console/console.hpp"
#include "tests/support/fixture.hpp"

namespace er {
namespace {

// Stands at the far end of the audio path, so a clip missing here was not heard, even if the
// console's "sounds" answer lists it. An empty music string means the music was stopped or never
// set.
class Heard : public AudioOut {
 public:
  void playClip(std::string_view, const Clip& clip) override { clips.push_back(clip.id); }
  void setMusic(const Clip* clip) override { music = clip ? clip->id : ""; }
  std::vector<std::string> clips;
  std::string music;
};

class Captions : public ::testing::Test {
 protected:
  Captions() : app(config(), durable), console(app, 16667) {
    std::vector<std::string> errors;
    // A gtest ASSERT cannot be used in a constructor, so a failed start throws, which fails the
    // test before its body runs.
    if (!app.start(errors)) throw std::runtime_error("the game did not start");
    run("ad-network nofill");
    run("call TitleManager PushNewGame");
    run("wait 7");
  }
  // Runs while app is being constructed, so it may use only members declared above app.
  AppConfig config() {
    AppConfig c;
    c.assetRoot = test::assetsDir();
    c.mixer = &mixer;
    c.settings = &settings;
    return c;
  }
  std::string run(const std::string& line) { return console.execute(line).answer; }
  // The caption strip on screen, if any.
  std::optional<DrawItem> strip() {
    // The part of the picture's id after the prefix is the caption's text. The item is returned as
    // a copy because the list ends with this call.
    DrawList drawn;
    app.drawList(drawn);
    for (const DrawItem& d : drawn)
      if (d.picture && d.picture->id.starts_with(":caption/")) return d;
    return std::nullopt;
  }
  // Flips the switch rather than setting it, so a second call with the same name restores the
  // first state. The last frame lets the closed menu take effect before the caller looks.
  void toggle(const char* sw) {
    run("press MenuButton");
    run(std::string("press ") + sw);
    run("press MenuClose");
    run("frames 1");
  }

  // Declaration order matters: app receives pointers to mixer and settings and a reference to
  // durable, so they must be built before it and destroyed after it.
  Heard mixer;
  MemorySettingsBacking settings;
  MemoryDurableStore durable;
  App app;
  Console console;
};

TEST_F(Captions, TheStripShowsACaptionForTwoSecondsClearOfTheControls) {
  run("press USIRO_TurnLeft");
  run("frames 1");
  EXPECT_FALSE(strip()) << "captions are off until the player turns them on";
  toggle("MenuCaptionsSwitch");
  EXPECT_TRUE(app.playerSettings().captions());
  // Lets any caption raised by the menu presses run out, so the strip found later can only come
  // from the chair.
  run("wait 2");
  ASSERT_FALSE(strip());
  run("press MIGI_Chair1");  // into the chair's close-up
  run("press ISU1_Seat");    // the seat creaks
  run("frames 1");
  std::optional<DrawItem> shown = strip();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->picture->id, ":caption/[a chair creaks]");
  for (const ScreenDescription::Button& b : app.describe().buttons) {
    // Two rectangles are apart if one ends before the other begins on either axis. Touching edges
    // pass, because the comparison is <=.
    const bool apart =
        shown->rect.x + shown->rect.w <= b.rect.x || b.rect.x + b.rect.w <= shown->rect.x ||
        shown->rect.y + shown->rect.h <= b.rect.y || b.rect.y + b.rect.h <= shown->rect.y;
    EXPECT_TRUE(apart) << "the strip covers " << b.object;
  }
  // The two waits straddle the limit: after about 1.9 seconds the strip is still up, and after
  // about 2.1 it is gone.
  run("wait 1.9");
  EXPECT_TRUE(strip());
  run("wait 0.2");
  EXPECT_FALSE(strip());
}

TEST_F(Captions, WithSoundEffectsOffTheClipsPlayButAreNotHeard) {
  // Reading the sounds also empties the list, so the next answer holds only what the menu presses
  // played.
  run("sounds");
  toggle("MenuEffectsSwitch");
  EXPECT_FALSE(app.playerSettings().soundEffects());
  EXPECT_EQ(run("sounds"), R"(["MoveManager:Kan_Oto","MoveManager:Kan_Oto"])")
      << "the menu still sounds for the console";
  // Clips from before the switch went off may have reached the mixer, so they are dropped before
  // the silent part is measured.
  mixer.clips.clear();
  run("press USIRO_BrassKey");
  EXPECT_EQ(run("sounds"), R"(["ItemManager:ItemGet"])");
  EXPECT_EQ(run("captions").find("[a bright chime]") != std::string::npos, true);
  EXPECT_TRUE(mixer.clips.empty());
  EXPECT_EQ(mixer.music, "BGM") << "the music is no sound effect";
  toggle("MenuEffectsSwitch");
  run("press USIRO_TurnLeft");
  run("press MIGI_Chair1");
  run("press ISU1_Seat");
  // Searches instead of comparing the whole list, since the menu and the turn may add clips of
  // their own.
  EXPECT_NE(std::find(mixer.clips.begin(), mixer.clips.end(), "Kisimi_Oto"), mixer.clips.end());
}

TEST_F(Captions, TheSwitchesAreThePlayersSettingsAndOutliveARelaunch) {
  toggle("MenuEffectsSwitch");
  toggle("MenuCaptionsSwitch");
  std::optional<std::string> text = settings.read();
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"soundEffects\": false"), std::string::npos) << *text;
  EXPECT_NE(text->find("\"captions\": true"), std::string::npos) << *text;
  // The missing first letter lets one search match both "captions" and "Captions", and likewise
  // for effects.
  for (const auto& [key, value] : durable.load())
    EXPECT_TRUE(key.find("aption") == std::string::npos && key.find("ffect") == std::string::npos)
        << "the progress record got " << key;
  // The new launch reads the same settings backing, and it needs the fixture's opening steps
  // again, this time loading the saved game.
  run("relaunch");
  run("ad-network nofill");
  run("call TitleManager PushLoadGame");
  run("wait 7");
  run("press MenuButton");
  EXPECT_EQ(run("shown EffectsOFF_Go"), "1");
  EXPECT_EQ(run("shown EffectsON_Go"), "0");
  EXPECT_EQ(run("shown CaptionsON_Go"), "1");
}

TEST_F(Captions, TheScreenReaderHearsWhatChangesAndEveryCaption) {
  std::vector<std::string> said = app.takeAnnouncements();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("The back wall.", 0), 0u) << "the screen is read out once";
  // Taking the announcements empties the queue, so each later check sees only what was said since
  // the last take.
  EXPECT_TRUE(app.takeAnnouncements().empty());
  run("press USIRO_BrassKey");
  run("frames 1");
  EXPECT_EQ(app.takeAnnouncements(),
            (std::vector<std::string>{"[a bright chime]", "Picked up: small brass key"}))
      << "captions reach the screen reader with the captions switch off";
  run("set MoveManager t1open 1");
  run("frames 1");
  said = app.takeAnnouncements();
  EXPECT_NE(std::find(said.begin(), said.end(), "Unlocked"), said.end());
  EXPECT_NE(std::find(said.begin(), said.end(), "The wall cabinet's door has swung open."),
            said.end())
      << "an overlay that appears is told";
  run("press USIRO_TurnRight");
  run("frames 1");
  said = app.takeAnnouncements();
  ASSERT_FALSE(said.empty());
  // Compares the last entry because other announcements may come before the new view's
  // description.
  EXPECT_EQ(said.back().rfind("The left wall.", 0), 0u) << said.back();
}

}  // namespace
}  // namespace er
