// The progress record survives the console being killed at any moment. A scripted game runs
// in the real program on a real SQLite file (in /dev/shm where there is one): it continues
// the stored game, then picks items up, opens places, uses spots and now and then clears
// everything, with pauses of random length between the steps. At a random moment the program
// gets SIGKILL. The file must then open cleanly and hold what the game's record held at some
// moment no more than a second before the kill; the next run continues from it.
// ER_CRASH_KILLS sets how many kills (50), ER_CRASH_SEED the seed (printed; a fresh one
// otherwise).

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/progress_keys.hpp"
#include "native/sqlite_store.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration_cast;
using std::chrono::microseconds;

// How stale the record may be at the kill: the console makes a change durable about half a
// second after it, and at once when it has waited that long for its next line.
constexpr auto kDurableWithin = std::chrono::milliseconds(1000);

// A step of the scripted game and what it does to the record once a frame has saved it.
struct Step {
  std::string command;
  std::function<void(StoreSnapshot&)> effect;
};

std::function<void(StoreSnapshot&)> sets(const std::string& key) {
  return [key](StoreSnapshot& r) { r[key] = 1; };
}
std::function<void(StoreSnapshot&)> clears(int first, int count) {
  return [first, count](StoreSnapshot& r) {
    for (int i = first; i < first + count; ++i)
      r[progressKeys()[static_cast<std::size_t>(i)].name] = 0;
  };
}

// The steps in the order the game plays them, round and round: items picked up, places
// opened, spots used, a panel piece, a cat, and at the end both managers cleared.
std::vector<Step> scriptedGame() {
  std::vector<Step> steps;
  for (int n = 1; n <= 40; ++n) {
    const std::string number = std::to_string(n);
    steps.push_back(
        {"call ItemManager APush_Item" + number + "Get", sets("KEY_HAVEITEM" + number)});
    if (n <= 25)
      steps.push_back({"set MoveManager t" + number + "open 1", sets("KEY_T" + number + "OPEN")});
    if (n <= 30 && n % 2 == 0)
      steps.push_back({"set ItemManager tama" + number + "_In 1", sets("KEY_TAMA" + number)});
    if (n == 10) steps.push_back({"set MoveManager kakure_In 1", sets("KEY_KAKURE")});
    if (n == 20) steps.push_back({"set ItemManager PanelA_In[1] 1", sets("KEY_PANEL1B")});
    if (n == 30) steps.push_back({"set MoveManager cat2_In 1", sets("KEY_CAT2")});
  }
  steps.push_back({"call MoveManager All", clears(kMoveKeysBegin, kMoveKeyCount)});
  steps.push_back({"call ItemManager All", clears(kItemKeysBegin, kItemKeyCount)});
  return steps;
}

// Entering the room: the stored game continued (or a new one started), 5 s of the title,
// then the room's first frame, which writes every room key and the title's mark.
Step enterRoom(bool started) {
  return {
      started ? "call TitleManager PushLoadGame\nwait 5" : "call TitleManager PushNewGame\nwait 5",
      [started](StoreSnapshot& r) {
        if (!started) r.clear();
        for (const ProgressKey& k : progressKeys()) r.emplace(k.name, 0);
        r[dateKey()] = 1;
      }};
}

// The record as the game holds it now: one `store` per key of the record.
std::string recordQuery() {
  std::string q;
  for (const ProgressKey& k : progressKeys()) q += "store " + k.name + "\n";
  return q;
}

// The console program on a store file, spoken to through pipes.
class Console {
 public:
  explicit Console(const std::string& store)
      : pid_(spawn({ER_BINARY, "console", "--store", store, "--assets", assetsDir()}, to_, from_)) {
  }
  ~Console() {
    close(to_);
    close(from_);
    if (pid_ > 0) reap();
  }
  pid_t pid() const { return pid_; }

  bool send(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      ssize_t k = write(to_, text.data() + done, text.size() - done);
      if (k <= 0) return false;
      done += static_cast<std::size_t>(k);
    }
    return true;
  }
  // The next `n` answer lines; false once the program is gone.
  bool read(std::size_t n, std::vector<std::string>& lines) {
    lines.clear();
    while (lines.size() < n) {
      std::size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        lines.push_back(buffer_.substr(0, nl));
        buffer_.erase(0, nl + 1);
        continue;
      }
      char chunk[8192];
      ssize_t k = ::read(from_, chunk, sizeof chunk);
      if (k <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(k));
    }
    return true;
  }
  // Waits up to `micros`, less if the program dies meanwhile (it says nothing unasked).
  void pause(std::int64_t micros) {
    pollfd p{from_, POLLIN, 0};
    poll(&p, 1, static_cast<int>(micros / 1000));
  }
  // How the program ended: the signal that killed it, or -1.
  int reap() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  }

 private:
  int to_ = -1, from_ = -1;
  pid_t pid_ = -1;
  std::string buffer_;
};

// Kills a process with SIGKILL at a given moment, which may still be moved earlier.
class Killer {
 public:
  Killer(pid_t pid, Clock::time_point at) : at_(at), thread_([this, pid] { run(pid); }) {}
  ~Killer() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      standDown_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void moveTo(Clock::time_point at) {
    {
      std::lock_guard lock(mutex_);
      at_ = at;
    }
    wake_.notify_all();
  }
  // Once the kill has been sent: when.
  std::optional<Clock::time_point> killedAt() {
    thread_.join();
    return killedAt_;
  }

 private:
  void run(pid_t pid) {
    std::unique_lock lock(mutex_);
    for (;;) {
      const Clock::time_point at = at_;
      if (wake_.wait_until(lock, at, [&] { return standDown_ || at_ != at; })) {
        if (standDown_) return;
        continue;
      }
      killedAt_ = Clock::now();
      kill(pid, SIGKILL);
      return;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  Clock::time_point at_;
  bool standDown_ = false;
  std::optional<Clock::time_point> killedAt_;
  std::thread thread_;
};

// One state of the game's record and when it held: from some moment between `sent` and
// `answered` until the next state took over.
struct Held {
  StoreSnapshot record;
  Clock::time_point sent, answered;
};

std::optional<StoreSnapshot> parseRecord(const std::vector<std::string>& answers) {
  StoreSnapshot record;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (answers[i] == "absent") continue;
    char* end = nullptr;
    long v = std::strtol(answers[i].c_str(), &end, 10);
    if (end == answers[i].c_str() || *end) return std::nullopt;
    record[progressKeys()[i].name] = static_cast<std::int32_t>(v);
  }
  return record;
}

// A folder for the store file, in memory where the machine has /dev/shm: what is tested is
// when the console saves and that a kill never leaves half a save; a busy disk can take over
// a second to sync, which would be measured as staleness of the game's own.
class StoreFolder {
 public:
  StoreFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "er-crash-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed in " + base.string());
    dir_ = pattern;
  }
  ~StoreFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

int fromEnvironment(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

TEST(CrashDurability, TheRecordSurvivesKillsAtRandomMoments) {
  const int kills = fromEnvironment("ER_CRASH_KILLS", 50);
  const unsigned seed = static_cast<unsigned>(
      fromEnvironment("ER_CRASH_SEED", static_cast<int>(std::random_device{}() % 1000000)));
  std::printf("crash durability: %d kills, seed %u (ER_CRASH_SEED=%u replays the choices)\n", kills,
              seed, seed);
  std::mt19937 dice(seed);
  auto uniform = [&](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(dice() % 1000000) / 1e6;
  };

  StoreFolder dir;
  const std::string file = dir.path("progress.sqlite");
  const std::vector<Step> steps = scriptedGame();
  const std::string query = recordQuery();
  const std::size_t keyCount = progressKeys().size();
  std::size_t next = 0;  // the script's next step, across runs
  StoreSnapshot durable;
  std::int64_t worstStaleness = 0;
  int stepsPlayed = 0, inPause = 0, inStep = 0;

  for (int run = 0; run < kills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + " of seed " + std::to_string(seed));
    const bool started = durable.count(dateKey()) && durable.at(dateKey()) == 1;
    std::vector<Held> held{{durable, Clock::now(), Clock::now()}};
    std::optional<Clock::time_point> killedAt;
    {
      Console game(file);
      // Most kills come at a random moment, which mostly falls in a pause; the others a few
      // milliseconds after a step is sent, while its frames run and the store may be saving.
      const bool inAStep = uniform(0, 1) < 0.4;
      const std::size_t killedStep = 1 + dice() % 8;
      Killer killer(game.pid(), Clock::now() + microseconds(static_cast<std::int64_t>(
                                                   uniform(0.02, inAStep ? 10 : 1.5) * 1e6)));
      Step step = enterRoom(started);
      for (bool first = true;; first = false) {
        // A second of the game's time now and then: the store saves within the step.
        const bool longer = !first && uniform(0, 1) < 0.3;
        const std::size_t lines = (first ? 2 : 1) + (longer ? 1 : 0);
        StoreSnapshot expected = held.back().record;
        step.effect(expected);
        const Clock::time_point sent = Clock::now();
        std::vector<std::string> answers;
        const bool sentAll =
            game.send(step.command + (longer ? "\nwait 1" : "") + "\nframes 1\n" + query);
        if (inAStep && held.size() == killedStep)
          killer.moveTo(Clock::now() + microseconds(static_cast<std::int64_t>(uniform(0, 4000))));
        if (!sentAll || !game.read(lines + 1 + keyCount, answers)) {
          // Killed with the step under way: the file may hold what it did, or not.
          held.push_back({expected, sent, Clock::time_point::max()});
          break;
        }
        for (std::size_t i = 0; i < lines + 1; ++i) ASSERT_EQ(answers[i], "ok") << step.command;
        std::optional<StoreSnapshot> record =
            parseRecord({answers.begin() + static_cast<long>(lines) + 1, answers.end()});
        ASSERT_TRUE(record) << "the store answered oddly after " << step.command;
        ASSERT_EQ(*record, expected) << "the record after " << step.command;
        held.push_back({*record, sent, Clock::now()});
        ++stepsPlayed;
        if (!first) next = (next + 1) % steps.size();
        step = steps[next];
        // Mostly straight on; sometimes a pause, long enough now and then for the console to
        // make the record durable while it waits.
        const double r = uniform(0, 1);
        const double pause = r < 0.5 ? 0 : r < 0.8 ? uniform(0, 0.2) : uniform(0.2, 1.2);
        if (pause > 0) game.pause(static_cast<std::int64_t>(pause * 1e6));
      }
      killedAt = killer.killedAt();
      ASSERT_TRUE(killedAt) << "the console ended before it was killed";
      EXPECT_EQ(game.reap(), SIGKILL);
    }

    // Where the kill fell: in a pause between two steps, or with a step under way.
    (held.back().sent > *killedAt ? inPause : inStep) += 1;

    SqliteStore after(file);
    StoreSnapshot record = after.load();
    ASSERT_TRUE(after.status().saving()) << after.status().troubleText();
    ASSERT_TRUE(after.setAside().empty()) << "the file was not readable after the kill";
    // State i may have lasted until state i + 1 was answered: how long before the kill the
    // file's record had been overtaken, at the least.
    std::optional<std::int64_t> staleness;
    for (std::size_t i = 0; i < held.size() && held[i].sent <= *killedAt; ++i) {
      if (held[i].record != record) continue;
      std::int64_t s = 0;
      if (i + 1 < held.size() && held[i + 1].answered < *killedAt)
        s = duration_cast<microseconds>(*killedAt - held[i + 1].answered).count();
      if (!staleness || s < *staleness) staleness = s;
    }
    auto timeline = [&] {
      std::string t;
      for (const Held& h : held) {
        auto ms = [&](Clock::time_point p) {
          return p == Clock::time_point::max()
                     ? std::string("-")
                     : std::to_string(duration_cast<microseconds>(p - *killedAt).count() / 1000);
        };
        t += "  sent " + ms(h.sent) + " ms, answered " + ms(h.answered) + " ms" +
             (h.record == record ? ": the file's record\n" : "\n");
      }
      return t;
    };
    ASSERT_TRUE(staleness) << "after the kill the file holds a record the game never held\n"
                           << timeline();
    EXPECT_LE(*staleness, duration_cast<microseconds>(kDurableWithin).count())
        << "the file holds a record " << *staleness / 1000 << " ms older than the kill\n"
        << timeline();
    worstStaleness = std::max(worstStaleness, *staleness);
    durable = record;
  }
  std::printf(
      "crash durability: %d kills survived (%d in a pause, %d with a step under way), %d steps "
      "played; the file was at most %lld ms behind the kill\n",
      kills, inPause, inStep, stepsPlayed, static_cast<long long>(worstStaleness / 1000));
}

// Lines that arrive together are answered together: the console makes the record durable
// only once it has run out of lines to answer, so a killed console loses a change that was
// answered a moment ago, and a script fed through a pipe never stalls on the save.
TEST(CrashDurability, LinesSentTogetherAreAnsweredBeforeTheIdleSave) {
  TempDir dir;
  const std::string file = dir.path("progress.sqlite");
  {
    Console game(file);
    std::vector<std::string> answers;
    ASSERT_TRUE(game.send("store-set KEY_T7OPEN 1\nstore KEY_T7OPEN\nstore KEY_T8OPEN\n"));
    ASSERT_TRUE(game.read(3, answers));
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "1", "absent"}));
    kill(game.pid(), SIGKILL);
    EXPECT_EQ(game.reap(), SIGKILL);
  }
  SqliteStore after(file);
  EXPECT_EQ(after.load(), StoreSnapshot{});
}

}  // namespace
}  // namespace er::test
