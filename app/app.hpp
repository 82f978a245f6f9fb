#pragma once

#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/captions.hpp"
#include "app/install_check.hpp"
#include "app/keyboard_focus.hpp"
#include "app/keys.hpp"
#include "app/save_notice.hpp"
#include "app/screen_words.hpp"
#include "app/words.hpp"
#include "engine/ads.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/browser.hpp"
#include "engine/debug_log.hpp"
#include "engine/draw_list.hpp"
#include "engine/player_settings.hpp"
#include "engine/progress_store.hpp"
#include "engine/runtime.hpp"
#include "engine/scene.hpp"
#include "engine/settings.hpp"

namespace er {

struct AppConfig {
  std::string assetRoot;
  AdFill ads = AdFill::Fill;
  AudioOut* mixer = nullptr;            // a real mixer besides the recording, if any
  UrlLauncher* launcher = nullptr;      // the system's opener; null records addresses only
  bool checkAssetFiles = true;          // the loader checks that pictures and clips exist
  SettingsBacking* settings = nullptr;  // where the player's settings live; null: in memory
  std::string language = "en";          // the player's words (assets/words/<language>)
  // At start, before the title: the pictures and sounds against `assetList` (the list of
  // every file with its size and checksum, defaultAssetList; empty: none), and the files the
  // scenes name. The frontends' launches check; tests and tools that start many apps do not.
  bool checkInstall = false;
  std::string assetList;
};

// What a tap or a key did: the object whose button took it, or an advert that took it.
struct InputResult {
  const SceneObject* button = nullptr;
  bool advert = false;
  bool took() const { return button != nullptr || advert; }
};

// The screen in the player's words: what `describe` answers.
struct ScreenDescription {
  struct Button {
    std::string object;  // the scene object, or ":advert" for an advert's close mark
    std::string name;
    ScreenRect rect;
    Vec2 point;  // where a tap reaches it
  };
  std::string view;
  std::string description;
  std::vector<Button> buttons;  // in focus order
};

// The game as one app: settings, services and the running scenes. A relaunch or a crash
// starts the app afresh on "TitleScene" with the same durable store.
//
// It is also the one surface every frontend drives (the desktop window, the web page, the
// console and the screenshot): the player's taps, the back control and keys go in, and the
// screen with the adverts on top comes out. No frontend holds a rule of the game.
class App {
 public:
  App(AppConfig config, DurableStore& durable);
  ~App();

  // Reads the settings, checks the pictures and sounds against the assets folder's list and
  // loads "TitleScene"; false with messages on failure. When a file of the install is missing
  // or damaged, the app shows a screen that says which and how to repair it (`drawList`)
  // instead of the game: a frontend with a screen keeps showing it.
  bool start(std::vector<std::string>& errors);
  // What is wrong with the install, or empty.
  const std::vector<InstallProblem>& installProblems() const { return installProblems_; }
  Runtime& runtime() { return *runtime_; }
  const Runtime& runtime() const { return *runtime_; }

  void close();       // the app is closed normally: the store is made durable
  void background();  // the app goes to the background: the store is made durable at once
  bool relaunch(std::vector<std::string>& errors);
  bool crash(std::vector<std::string>& errors);

  // The progress record as a short code a player can copy (app/progress_code.hpp).
  std::string progressCode() const;
  // Replaces the progress record by `record`, makes it durable and starts the app again on
  // the title, where the managers restore it as at any start (the room's managers would
  // write their own fields over it otherwise).
  bool loadProgress(const StoreSnapshot& record, std::vector<std::string>& errors);

  // A tap at a screen point (reference pixels): an advert on screen takes it first, else the
  // game's hit test.
  InputResult tap(Vec2 point);
  // The back control (Escape, Backspace, a phone's or a browser's back): closes or skips a
  // full-screen advert, else taps the room's back control at its centre through the hit
  // test, so that nothing happens while the blocker covers it or where there is none.
  InputResult back();
  // A key press as every frontend takes it: Tab, Shift+Tab and the arrows move the focus,
  // Enter and Space tap the focused button where a tap reaches it, Escape and Backspace are
  // the back control, the digits 1 … 9 and 0 tap the item bar's slots 1 … 10. After a tap
  // (which hides the ring) the first Tab or arrow only brings the ring back where the focus is.
  InputResult key(Key key);

  // One frame of the game (the frontends' frame loop): the runtime's frame, then the focus
  // follows the screen.
  void frame(std::int64_t dtMicros);

  // Keyboard and screen-reader play.
  ScreenDescription describe();
  // The focused button while its ring shows: its object and accessible name.
  std::optional<ScreenDescription::Button> focused();
  // A screen reader moved to the button of `object`: the focus goes there, and its ring
  // shows unless `showRing` is false (the page only tells where its own focus already is).
  bool focusOn(const std::string& object, bool showRing = true);
  // The captions of the clips started since the last call, oldest first.
  std::vector<std::string> takeCaptions();
  // What a screen reader should say since the last call, oldest first: the screen's words
  // when the player is somewhere else, the overlays that just appeared, "Picked up: …",
  // "Unlocked", and every caption (whatever the captions switch says).
  std::vector<std::string> takeAnnouncements();
  const Words& words() const { return words_; }
  PlayerSettings& playerSettings() { return playerSettings_; }

  // The screen as the player sees it: the game, the adverts on top, and over everything for
  // a few seconds after it changed, what the progress store has to tell the player.
  void drawList(DrawList& out);
  // The buttons a tap at the centre of their rectangle would reach now: none while a
  // full-screen advert covers the game, none under the banner.
  std::vector<ReachableButton> reachableButtons() const;
  bool fullScreenAdvert() const;
  // The pictures that the next taps may show, for drawing ahead: the managers' swappable
  // pictures, and the room canvas whose moves mean a new view (null outside the room).
  void swappablePictures(std::vector<const Picture*>& out) const;
  const SceneObject* viewCanvas() const;

  ProgressStore& store() { return store_; }
  RecordingAudio& sounds() { return recording_; }
  RecordingLauncher& urls() { return urls_; }
  DebugLog& log() { return log_; }
  AdNetwork& ads() { return *ads_; }
  AssetRegistry& assets() { return assets_; }
  const Settings& settings() const { return settings_; }
  const AppConfig& config() const { return config_; }

 private:
  bool boot(std::vector<std::string>& errors);
  // The adverts first, else the game's hit test; the focus ring is left as it is.
  InputResult touch(Vec2 point);
  ScreenState screen(DrawList& drawn) const;
  // Moves the captions of clips just started to the strip and the screen reader.
  void pumpCaptions();
  void announceChanges(const ScreenState& s, const DrawList& drawn);
  void bootEmpty();

  AppConfig config_;
  ProgressStore store_;
  AssetRegistry assets_;
  ComponentRegistry registry_;
  Settings settings_;
  MemorySettingsBacking memorySettings_;
  PlayerSettings playerSettings_;
  Words words_;
  RecordingAudio recording_;
  CaptionLog captionLog_;
  // Sound effects go to the mixer only while the player wants them; the music always does.
  class EffectsSwitch : public AudioOut {
   public:
    EffectsSwitch(AudioOut* mixer, const PlayerSettings& settings)
        : mixer_(mixer), settings_(settings) {}
    void playClip(std::string_view source, const Clip& clip) override {
      if (mixer_ && settings_.soundEffects()) mixer_->playClip(source, clip);
    }
    void setMusic(const Clip* clip) override {
      if (mixer_) mixer_->setMusic(clip);
    }

   private:
    AudioOut* mixer_;
    const PlayerSettings& settings_;
  } effects_;
  TeeAudio heard_;
  TeeAudio audio_;
  RecordingLauncher urls_;
  // Every page the game opens is recorded (the console's `urls`), then handed to the
  // system's opener, if the frontend has one.
  class RecordThenOpen : public UrlLauncher {
   public:
    RecordThenOpen(RecordingLauncher& record, UrlLauncher* opener)
        : record_(record), opener_(opener) {}
    void launch(const std::string& url) override {
      record_.launch(url);
      if (opener_) opener_->launch(url);
    }

   private:
    RecordingLauncher& record_;
    UrlLauncher* opener_;
  } launcher_;
  DebugLog log_;
  Browser browser_;
  std::unique_ptr<AdNetwork> ads_;
  std::unique_ptr<Runtime> runtime_;
  SaveNotice saveNotice_;
  std::vector<InstallProblem> installProblems_;

  KeyboardFocus focus_;
  CaptionStrip strip_;
  // What the screen reader was last told, to tell it only what changed.
  struct Told {
    int boot = -1;
    std::string scene;
    std::string key;
    std::vector<std::string> overlays;
    std::bitset<64> held;
    int open = 0;
  } told_;
  int boots_ = 0;
  bool announcing_ = false;  // someone reads the announcements (the web page)
  std::vector<std::string> announcements_;
};

// Reads a whole file; false if it cannot be read.
bool readFile(const std::string& path, std::string& out);

}  // namespace er
