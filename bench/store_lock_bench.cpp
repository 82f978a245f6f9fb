// A room frame while another process holds a lock on the SQLite store. The frame hands the
// record to the store's own thread and never waits for the disk, so a lock that lasts
// forever costs a frame nothing. Every frame changes a saved flag, so the store is handed a
// record every half second of game time and its thread retries the locked file meanwhile.
// Reported besides the mean: the worst frame seen (`worst_us`), the frames over 1 ms and over
// 5 ms, and the records handed over. Arg 3 runs the same frames on a store in memory, which
// saves inside the frame: how long the machine itself stalls a frame now and then.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/room_app.hpp"
#include "native/sqlite_store.hpp"

namespace er::bench {
namespace {

// How the other process holds the file: 0 not at all, 1 an exclusive transaction on a
// rollback-journal file, 2 exclusive locking mode on a write-ahead-log file.
const char* const kHolds[][2] = {
    {nullptr, nullptr},
    {"PRAGMA journal_mode=DELETE", "BEGIN EXCLUSIVE"},
    {"PRAGMA journal_mode=WAL",
     "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM progress"},
    {nullptr, nullptr},
};

// Another program that opens the file, takes its lock and keeps it until it is killed.
pid_t holdTheFile(const std::string& path, const char* journal, const char* hold) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, journal, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, hold, nullptr, nullptr, nullptr) != SQLITE_OK)
      _exit(3);
    if (write(ready[1], "r", 1) != 1) _exit(3);
    for (;;) pause();
  }
  char c = 0;
  bool held = pid > 0 && read(ready[0], &c, 1) == 1;
  close(ready[0]);
  close(ready[1]);
  return held ? pid : -1;
}

// The room's first second does work of its own once (the first frames of each repetition),
// on every kind of store alike: left out of the worst frame.
constexpr int kWarmUpFrames = 60;

void RoomFrameWithTheStoreLocked(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "er-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = folder + "/progress.sqlite";
  {
    SqliteStore seed(path);
    seed.load();
    seed.save({{"KEY_CAT1", 0}});  // no game stored: New game starts at once
  }
  const auto& hold = kHolds[state.range(0)];
  pid_t holder = hold[0] ? holdTheFile(path, hold[0], hold[1]) : 0;
  if (holder < 0) {
    state.SkipWithError("the other process could not lock the file");
  } else {
    SqliteStore file(path);
    MemoryDurableStore memory;
    DurableStore& durable = state.range(0) == 3 ? static_cast<DurableStore&>(memory) : file;
    RoomApp room(durable);
    std::int64_t worst = 0, over1 = 0, over5 = 0;
    const int savesBefore = room.app.store().flushes();
    int frame = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      room.items->haveItem[39] ^= 1;
      room.rt().frame(kFrameMicros);
      const auto took = std::chrono::steady_clock::now() - start;
      const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(took).count();
      if (++frame <= kWarmUpFrames) continue;
      worst = std::max(worst, ns);
      over1 += ns > 1000000;
      over5 += ns > 5000000;
    }
    state.counters["worst_us"] = static_cast<double>(worst) / 1000.0;
    state.counters["over_1ms"] = static_cast<double>(over1);
    state.counters["over_5ms"] = static_cast<double>(over5);
    state.counters["handed_over"] = room.app.store().flushes() - savesBefore;
    state.counters["saving"] = durable.status().saving() ? 1 : 0;
    if (holder > 0) {
      // Let go before the game closes, so that its last save lands.
      kill(holder, SIGKILL);
      waitpid(holder, nullptr, 0);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(RoomFrameWithTheStoreLocked)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace er::bench
