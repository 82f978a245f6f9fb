/*
 * Plays the game from one seeded stream of draws, which picks the stored game, the taps, the
 * waits, the relaunches and the advert choices. A run alternates one action with a wait until the
 * game time is used up or a fault is set, which stops it. Actions go through the console as text,
 * while frames run straight on the runtime with the invariants checked around each. Both are
 * recorded in order, frames merged into one line, to a transcript and a short history that the
 * report prints after a fault. Call start before play.
 */
#include "tools/random-play/random_player.hpp"

#include <array>
#include <bitset>
#include <charconv>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "app/app.hpp"
#include "engine/ads.hpp"
#include "engine/component.hpp"
#include "engine/progress_store.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "frontends/console/console.hpp"
#include "game/navigation/view_table.hpp"
#include "game/shell/progress_keys.hpp"
#include "tools/random-play/room_invariants.hpp"

namespace er {

namespace {

// Draws from the seed in a way that is the same on every standard library.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // The remainder is used because the standard distributions may differ between libraries, while
  // the engine's output is fixed. n must not be zero.
  std::uint64_t below(std::uint64_t n) { return engine_() % n; }
  // The top 53 bits fill a double exactly, giving 0 up to but not including 1; so chance(0) is
  // never true and chance(1) always is.
  double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  bool chance(double p) { return unit() < p; }

 private:
  std::mt19937_64 engine_;
};

// A coordinate as the console reads it back to the same float.
std::string coordinate(float v) {
  char text[48];
  // Gives the shortest digits that read back to the same float, such as 125.125. to_chars writes
  // no terminator, hence the explicit end.
  auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

std::string gameTime(std::int64_t micros) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(micros) / 1e6);
  return text;
}

constexpr std::size_t kRecentCommands = 16;

}  // namespace

class RandomPlayer::Impl {
 public:
  explicit Impl(const RandomPlayOptions& options)
      : options_(options),
        dice_(options.seed),
        app_(config(options), withRandomProgress()),
        console_(app_, options.frameMicros),
        invariants_(app_.store()) {
    // The position of a key here is also its bit in flags_, so the saved fields must number no
    // more than 128.
    for (const auto& f : RoomInvariants::savedFields()) keys_.push_back(app_.store().key(f.key));
    if (!options.transcriptPath.empty()) transcript_.open(options.transcriptPath);
  }

  bool start() {
    report_.seed = options_.seed;
    std::vector<std::string> errors;
    if (!app_.start(errors)) {
      report_.fault = "the game did not start: " + (errors.empty() ? "?" : errors.front());
      return false;
    }
    if (transcript_) {
      transcript_ << "# random play, seed " << options_.seed << "; replay with\n"
                  << "#   escape-room console --store :memory: --dt "
                  << static_cast<double>(options_.frameMicros) / 1e6 << " < THIS_FILE\n";
      // A replay begins with an empty store, so the seeded values are set first and the relaunch
      // makes the app start from them. They go to the transcript alone, since this run's store was
      // filled before its app was built.
      if (!seeded_.empty()) {
        for (const auto& [key, value] : seeded_)
          transcript_ << "store-set " << key << " " << value << '\n';
        transcript_ << "relaunch\n";
      }
    }
    // A stored game is continued, not wiped by a random tap on New game while the title
    // fades out.
    if (!seeded_.empty()) {
      command("call TitleManager PushLoadGame");
      // wait stops at until_, which is still 0 here; without this line no frame of the fade would
      // run.
      until_ = options_.gameMicros;
      // Six seconds of frames, rounded down: at 16667 microseconds a frame that is 359. They count
      // as played time.
      wait(static_cast<int>(6'000'000 / options_.frameMicros));
    }
    return !report_.fault;
  }

  void play(std::int64_t gameMicros) {
    // The limit is set from the time already played, so repeated calls add up. The last frame may
    // run past it by less than its own length.
    until_ = played_ + gameMicros;
    invariants_.resume();
    while (played_ < until_ && !report_.fault) {
      act();
      if (!report_.fault) wait(waitFrames());
    }
  }

  RandomPlayReport run() {
    // Takes off what start spent: of 60 s, 359 frames of 16667 microseconds leave 54,016,547.
    if (start()) play(options_.gameMicros - played_);
    return report();
  }

  RandomPlayReport report() {
    // Frames after the last command are still pending; unless they are written out, a replay would
    // stop before the state recorded below.
    flushFrames();
    report_.gameMicros = played_;
    report_.viewsSeen = static_cast<int>(views_.count());
    report_.flagsSet = static_cast<int>(flags_.count());
    report_.longestBlock = invariants_.longestBlock();
    for (const std::string& key : app_.store().keys()) report_.record[key] = *app_.store().get(key);
    // The report is kept between calls and the lines are appended, so a second call would
    // otherwise repeat them.
    report_.lastCommands.clear();
    if (report_.fault) {
      for (const std::string& line : recent_) report_.lastCommands += "  " + line + "\n";
      if (transcript_) transcript_ << "# " << *report_.fault << '\n';
    }
    return report_;
  }

  App& app() { return app_; }
  Console& console() { return console_; }
  // Records a line without executing it, after the frames that ran before it.
  void note(const std::string& line) {
    flushFrames();
    record(line);
  }

 private:
  static AppConfig config(const RandomPlayOptions& o) {
    AppConfig c;
    c.assetRoot = o.assetRoot;
    return c;
  }
  Runtime& rt() { return app_.runtime(); }

  // A stored game, written as another program might have before the app starts.
  DurableStore& withRandomProgress() {
    // A given record wins over the progress chance and draws nothing from the dice. With a chance
    // above 0, each saved field costs one draw, which shifts all later choices of the same seed.
    if (!options_.record.empty()) {
      seeded_ = options_.record;
      durable_.save(seeded_);
      return durable_;
    }
    if (options_.progress <= 0) return durable_;
    for (const auto& f : RoomInvariants::savedFields())
      if (dice_.chance(options_.progress)) seeded_[f.key] = 1;
    // Set whatever the dice gave, so seeded_ is not empty and start continues the stored game.
    seeded_[dateKey()] = 1;
    durable_.save(seeded_);
    return durable_;
  }

  // One command through the console, as a script would give it.
  std::string command(const std::string& line) {
    flushFrames();
    // Recorded before it runs, so the history holds the command even if it goes wrong. An error
    // comes back as an empty string, which callers take as failure.
    record(line);
    Console::Result r = console_.execute(line);
    return r.error ? std::string() : r.answer;
  }
  void record(const std::string& line) {
    if (transcript_) transcript_ << line << '\n';
    recent_.push_back(line);
    if (recent_.size() > kRecentCommands) recent_.pop_front();
  }
  // The frames run since the last command, as one console line.
  void flushFrames() {
    if (pendingFrames_ == 0) return;
    const int frames = pendingFrames_;
    pendingFrames_ = 0;
    record("frames " + std::to_string(frames));
  }

  void act() {
    if (closeAdvert()) return;
    // One draw chooses by bands: below 0.0005 a relaunch (1 in 2000), the next 0.001 an advert
    // network change (1 in 1000), the rest a tap.
    const double r = dice_.unit();
    if (r < 0.0005) {
      command("relaunch");
      ++report_.relaunches;
    } else if (r < 0.0015) {
      command(std::string("ad-network ") + kAdFillNames[dice_.below(kAdFillNames.size())].first);
    } else {
      tap();
    }
  }

  // A full-screen advert takes every tap: the player closes it first.
  bool closeAdvert() {
    for (const AdNetwork::Advert& a : app_.ads().adverts()) {
      if (a.state != AdState::Showing) continue;
      std::string answer;
      if (a.kind == AdKind::Interstitial)
        answer = command("ad-close");
      else if (a.kind == AdKind::Rewarded)
        answer = command("ad-finish " + a.owner + (dice_.chance(0.5) ? " earned" : " skipped"));
      else
        continue;
      if (answer == "ok") {
        ++report_.advertsClosed;
        return true;
      }
    }
    return false;
  }

  void tap() {
    float x, y;
    std::vector<ReachableButton> buttons;
    // Three taps in four aim at a button; the others, and those that find none reachable, land
    // anywhere.
    if (dice_.chance(0.75)) buttons = rt().reachableButtons();
    if (!buttons.empty()) {
      const ReachableButton& b = pick(buttons);
      x = b.rect.x + b.rect.w / 2;
      y = b.rect.y + b.rect.h / 2;
      ++report_.buttonTaps;
    } else {
      // Steps of an eighth are exact in a float: a draw of 1001 gives 125.125, and the largest x
      // is 719.875. The order of the draws is part of what a seed means.
      x = static_cast<float>(dice_.below(720 * 8)) / 8;
      y = static_cast<float>(dice_.below(1280 * 8)) / 8;
    }
    ++report_.taps;
    std::string answer = command("tap " + coordinate(x) + " " + coordinate(y));
    if (!answer.empty() && answer != "null") ++report_.tapsTaken;
  }

  // A button the player has tapped less often from the view on screen is likelier, so that
  // it goes on finding new places instead of wearing out the ways it knows.
  const ReachableButton& pick(const std::vector<ReachableButton>& buttons) {
    // Scene and view are part of the key, so a button shown in two views is counted apart in each.
    const std::string* view = textField("MoveManager", "wallNo");
    const std::string where = rt().sceneName() + "/" + (view ? *view : std::string()) + "/";
    std::vector<double> weight;
    double total = 0;
    keysOfButtons_.clear();
    for (const ReachableButton& b : buttons) {
      std::string key = where + b.object->name;
      auto it = tapsOn_.find(key);
      const double n = 1.0 + (it == tapsOn_.end() ? 0 : it->second);
      weight.push_back(1.0 / (n * n));
      total += weight.back();
      keysOfButtons_.push_back(std::move(key));
    }
    // Walks the weights until the draw is used up. With counts 0 and 1 the weights are 1 and 0.25;
    // a draw of 0.9 gives 1.125, which passes the first and picks the second. Stopping at the last
    // index keeps rounding from running past the end.
    double at = dice_.unit() * total;
    std::size_t i = 0;
    for (; i + 1 < buttons.size() && at >= weight[i]; ++i) at -= weight[i];
    ++tapsOn_[keysOfButtons_[i]];
    return buttons[i];
  }
  const FieldInfo* fieldOf(const char* object, const char* field, Component*& c) {
    const SceneObject* o = rt().find(object);
    c = o ? rt().componentWithField(*o, field) : nullptr;
    return c ? c->type().field(field) : nullptr;
  }
  // Null when the scene lacks the object or the field, or the field is not text; the kind is
  // checked before the cast. The pointer is to the live field, so use it before the next frame or
  // relaunch.
  const std::string* textField(const char* object, const char* field) {
    Component* c = nullptr;
    const FieldInfo* f = fieldOf(object, field, c);
    return f && f->kind == FieldKind::Text ? static_cast<std::string*>(f->address(*c, f->arg))
                                           : nullptr;
  }

  // Mostly a moment, sometimes a second or a few.
  int waitFrames() {
    const double r = dice_.unit();
    // Seven waits in ten last 1 to 10 frames, a quarter 10 to 39, and one in twenty 40 to 239.
    if (r < 0.7) return 1 + static_cast<int>(dice_.below(10));
    if (r < 0.95) return 10 + static_cast<int>(dice_.below(30));
    return 40 + static_cast<int>(dice_.below(200));
  }

  void wait(int frames) {
    for (int i = 0; i < frames && played_ < until_ && !report_.fault; ++i) {
      invariants_.beforeFrame(rt());
      // Read before the frame, which may change the scene: not in the room before but in it after
      // counts as one entry.
      const bool room = rt().sceneName() == "GameScene";
      rt().frame(options_.frameMicros);
      ++pendingFrames_;
      ++report_.frames;
      played_ += options_.frameMicros;
      if (auto fault = invariants_.afterFrame(rt())) {
        // Puts the failing frame into the history before the fault is written.
        flushFrames();
        report_.fault = "frame " + std::to_string(report_.frames) + ", game time " +
                        gameTime(played_) + ", scene \"" + rt().sceneName() + "\": " + *fault;
        return;
      }
      if (room) ++report_.roomFrames;
      if (rt().sceneName() == "GameScene") noteRoom(!room);
    }
  }

  void noteRoom(bool entered) {
    if (entered) ++report_.roomStarts;
    if (const std::string* wallNo = textField("MoveManager", "wallNo")) {
      view::ViewId v = view::find(*wallNo);
      if (v != view::kNoView) views_.set(v);
    }
    // Bits are set and not cleared, so a flag that later returns to 0 still counts as seen.
    for (std::size_t i = 0; i < keys_.size(); ++i)
      if (app_.store().read(keys_[i], 0) == 1) flags_.set(i);
  }

  // Order matters: building app_ calls withRandomProgress, which uses the four members above it,
  // and console_ and invariants_ take app_ or its store.
  RandomPlayOptions options_;
  Dice dice_;
  MemoryDurableStore durable_;
  StoreSnapshot seeded_;
  App app_;
  Console console_;
  RoomInvariants invariants_;
  std::vector<ProgressStore::Key> keys_;
  std::bitset<view::kViewCount> views_;
  std::bitset<128> flags_;
  std::ofstream transcript_;
  std::deque<std::string> recent_;
  std::map<std::string, std::uint32_t> tapsOn_;
  std::vector<std::string> keysOfButtons_;
  int pendingFrames_ = 0;
  std::int64_t played_ = 0;
  std::int64_t until_ = 0;
  RandomPlayReport report_;
};

RandomPlayer::RandomPlayer(const RandomPlayOptions& options)
    : impl_(std::make_unique<Impl>(options)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
RandomPlayer::~RandomPlayer() = default;
bool RandomPlayer::start() {
  return impl_->start();
}
void RandomPlayer::play(std::int64_t gameMicros) {
  impl_->play(gameMicros);
}
RandomPlayReport RandomPlayer::report() {
  return impl_->report();
}
App& RandomPlayer::app() {
  return impl_->app();
}
Console& RandomPlayer::console() {
  return impl_->console();
}
void RandomPlayer::note(const std::string& command) {
  impl_->note(command);
}

RandomPlayReport playRandomly(const RandomPlayOptions& options) {
  RandomPlayer player(options);
  return player.impl_->run();
}

// Built from the report alone, with no wall-clock time, so two runs of one seed can be compared as
// text.
std::string describe(const RandomPlayReport& r) {
  std::ostringstream out;
  out << "seed " << r.seed << ": " << gameTime(r.gameMicros) << " of game time, " << r.frames
      << " frames (" << r.roomFrames << " in the room, entered " << r.roomStarts << " times), "
      << r.taps << " taps (" << r.buttonTaps << " aimed at buttons, " << r.tapsTaken
      << " taken by a button), " << r.advertsClosed << " adverts closed, " << r.relaunches
      << " relaunches; " << r.viewsSeen << " views seen, " << r.flagsSet
      << " saved flags set; the back control stayed blocked at most " << gameTime(r.longestBlock)
      << " after a sequence's step\n";
  if (r.fault) out << "FAULT at " << *r.fault << "\nthe commands before it:\n" << r.lastCommands;
  return out.str();
}

}  // namespace er
