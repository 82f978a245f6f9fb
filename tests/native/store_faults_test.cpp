// The progress store under the trouble a player's machine makes: a full disk, read-only files,
// folders and disks, locks of other programs, a second game on the same store, a folder
// removed during play, links to other files and flipped bits. A store that is ours is never
// moved aside, a readable record is always loaded (so Continue works), the player is told
// once why progress cannot be saved, and nothing is lost once the trouble ends.

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "native/sqlite_store.hpp"
#include "tests/support/as_a_player.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

namespace fs = std::filesystem;

// A small disk of its own (a tmpfs of 1 MB) where the test may mount one (as root), to fill
// it up or make it read-only.
class SmallDisk {
 public:
  explicit SmallDisk(std::string dir) : dir_(std::move(dir)) {
    fs::create_directories(dir_);
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=1m,mode=0777") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Writes a file until the disk has no room left.
  void fill() {
    int fd = ::open((dir_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }
  void unfill() { fs::remove(dir_ + "/filler"); }
  void readOnly(bool on) {
    ASSERT_EQ(::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | (on ? MS_RDONLY : 0),
                      "size=1m,mode=0777"),
              0)
        << std::strerror(errno);
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};

const StoreSnapshot kEarlier = {{"KEY_DATE2", 1}, {"KEY_HAVEITEM3", 1}};
const StoreSnapshot kStored = {{"KEY_DATE2", 1}, {"KEY_HAVEITEM3", 1}, {"KEY_T1OPEN", 1}};

StoreSnapshot with(StoreSnapshot record, const std::string& key, std::int32_t value) {
  record[key] = value;
  return record;
}

// A stored game: `kEarlier` saved, then `kStored`, so the previous generation is `kEarlier`.
void storeAGame(const std::string& path) {
  SqliteStore durable(path);
  durable.load();
  ASSERT_TRUE(durable.save(kEarlier));
  ASSERT_TRUE(durable.save(kStored));
}

// The record in the file as it lies on disk, read by SQLite without locks or side files,
// without the store's code.
StoreSnapshot recordOnDisk(const std::string& path) {
  StoreSnapshot out;
  sqlite3* db = nullptr;
  std::string uri = "file:" + path + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// Another program reads the store once, as SQLite's own reader does: on a read-only file it
// leaves its side files read-only behind.
void readByAnotherProgram(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "SELECT count(*) FROM progress", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

StoreSnapshot recordOf(const ProgressStore& store) {
  StoreSnapshot out;
  for (const std::string& k : store.keys()) out[k] = *store.get(k);
  return out;
}

std::vector<std::string> setAsideIn(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".unreadable") != std::string::npos)
      found.push_back(e.path().string());
  return found;
}

bool waitUntilSaving(const SqliteStore& durable) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!durable.status().saving()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Where a fault happens: the folder of the store (on the small disk when there is one), the
// store's path, and what the fault holds while it lasts.
struct Site {
  std::string folder, store;
  SmallDisk* disk = nullptr;
  sqlite3* holder = nullptr;  // another program's connection holding a lock
  pid_t otherGame = -1;
};

void holdLock(Site& s, const char* journalMode, const char* sql) {
  ASSERT_EQ(sqlite3_open(s.store.c_str(), &s.holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(s.holder, journalMode, nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(s.holder, sql, nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(s.holder);
}

void releaseLock(Site& s) {
  sqlite3_exec(s.holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(s.holder);
  s.holder = nullptr;
}

// Another game on the same store, in a process of its own: it opens the store and waits.
void startOtherGame(Site& s) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  s.otherGame = fork();
  ASSERT_GE(s.otherGame, 0);
  if (s.otherGame == 0) {
    SqliteStore durable(s.store);
    durable.load();
    if (write(ready[1], "r", 1) != 1) _exit(3);
    for (;;) pause();
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  close(ready[1]);
}

void endOtherGame(Site& s) {
  kill(s.otherGame, SIGKILL);
  waitpid(s.otherGame, nullptr, 0);
}

struct Fault {
  const char* what;
  bool onSmallDisk;      // needs a disk of its own (mounting: root)
  bool stored;           // a game is stored before the trouble starts
  StoreTrouble told;     // what the player is told
  StoreSnapshot loaded;  // what the game starts from
  std::function<void(Site&)> start, end;
};

TEST(StoreFaults, TroubleThatIsNotTheFilesFaultKeepsTheRecordAndSavesOnceItEnds) {
  const std::vector<Fault> faults = {
      {"a full disk", true, true, StoreTrouble::DiskFull, kStored, [](Site& s) { s.disk->fill(); },
       [](Site& s) { s.disk->unfill(); }},
      {"a full disk and no store yet",
       true,
       false,
       StoreTrouble::DiskFull,
       {},
       [](Site& s) { s.disk->fill(); },
       [](Site& s) { s.disk->unfill(); }},
      {"a read-only disk", true, true, StoreTrouble::ReadOnlyFolder, kStored,
       [](Site& s) { s.disk->readOnly(true); }, [](Site& s) { s.disk->readOnly(false); }},
      {"a read-only store file", false, true, StoreTrouble::ReadOnlyFile, kStored,
       [](Site& s) {
         fs::permissions(s.store, fs::perms(0444));
         readByAnotherProgram(s.store);
       },
       [](Site& s) { fs::permissions(s.store, fs::perms(0644)); }},
      {"a read-only folder", false, true, StoreTrouble::ReadOnlyFolder, kStored,
       [](Site& s) { fs::permissions(s.folder, fs::perms(0555)); },
       [](Site& s) { fs::permissions(s.folder, fs::perms(0755)); }},
      // Nothing of the file can be read: the game goes on from the previous generation.
      {"a store file the game may not read", false, true, StoreTrouble::NoAccess, kEarlier,
       [](Site& s) { fs::permissions(s.store, fs::perms(0)); },
       [](Site& s) { fs::permissions(s.store, fs::perms(0644)); }},
      {"an exclusive lock on a rollback-journal file", false, true, StoreTrouble::Locked, kStored,
       [](Site& s) { holdLock(s, "PRAGMA journal_mode=DELETE", "BEGIN EXCLUSIVE"); }, releaseLock},
      {"an exclusive lock on a write-ahead-log file", false, true, StoreTrouble::Locked, kStored,
       [](Site& s) { holdLock(s, "PRAGMA journal_mode=WAL", "BEGIN EXCLUSIVE"); }, releaseLock},
      {"exclusive locking mode on a write-ahead-log file", false, true, StoreTrouble::Locked,
       kStored,
       [](Site& s) {
         holdLock(s, "PRAGMA journal_mode=WAL",
                  "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM progress");
       },
       releaseLock},
      {"another game with the store open", false, true, StoreTrouble::OtherWindow, kStored,
       startOtherGame, endOtherGame},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    TempDir dir;
    std::unique_ptr<SmallDisk> disk;
    Site site;
    site.folder = dir.path("saves");
    if (f.onSmallDisk) {
      disk = std::make_unique<SmallDisk>(site.folder);
      if (!disk->mounted()) {
        std::printf("skipped \"%s\": mounting a small disk needs root\n", f.what);
        continue;
      }
      site.disk = disk.get();
    }
    fs::create_directories(site.folder);
    site.store = site.folder + "/progress.sqlite";
    if (f.stored) storeAGame(site.store);
    f.start(site);

    testing::internal::CaptureStderr();
    {
      AsAPlayer player;
      SqliteStore durable(site.store);
      ProgressStore store(durable);
      EXPECT_EQ(recordOf(store), f.loaded);
      // Told at once where opening the store shows the trouble, else at the first save.
      const StoreTrouble atStart = durable.status().trouble;
      EXPECT_TRUE(atStart == f.told || atStart == StoreTrouble::None) << troubleCode(atStart);
      store.write("KEY_CAT1", 1);
      EXPECT_FALSE(store.flush());
      EXPECT_FALSE(store.flush());  // tried again: told once all the same
      const StoreStatus status = durable.status();
      EXPECT_STREQ(troubleCode(status.trouble), troubleCode(f.told));
      EXPECT_NE(status.troubleText().find(troubleWords(f.told)), std::string::npos);
      EXPECT_TRUE(durable.setAside().empty());
      player.restore();
      EXPECT_EQ(recordOnDisk(site.store), f.stored ? kStored : StoreSnapshot{});

      f.end(site);
      EXPECT_TRUE(waitUntilSaving(durable)) << "still not saving after the trouble ended";
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(err, "cannot be saved right now"), 1) << err;
    EXPECT_EQ(count(err, "saved again"), 1) << err;
    EXPECT_TRUE(setAsideIn(site.folder).empty());
    SqliteStore after(site.store);
    EXPECT_EQ(after.load(), with(f.loaded, "KEY_CAT1", 1));
    EXPECT_TRUE(after.status().saving());
  }
}

// The folder of the store removed while the game runs (a cleaning tool, a synced folder):
// the next save makes it again and writes the whole record, so nothing is lost.
TEST(StoreFaults, AStoreFolderRemovedDuringPlayIsMadeAgainWithTheWholeRecord) {
  TempDir dir;
  const std::string folder = dir.path("saves");
  const std::string path = folder + "/progress.sqlite";
  SqliteStore durable(path);
  ProgressStore store(durable);
  store.write("KEY_DATE2", 1);
  store.write("KEY_HAVEITEM3", 1);
  ASSERT_TRUE(store.flush());
  fs::remove_all(folder);
  store.write("KEY_T1OPEN", 1);
  // From a frame, as the game saves.
  store.flushIfDue(0, 0);
  store.flushIfDue(ProgressStore::kFlushDelay, 0);
  store.settle();
  EXPECT_TRUE(durable.status().saving());
  // The lock was made again too: a second game reads the record but may not write.
  SqliteStore second(path);
  EXPECT_EQ(second.load(), kStored);
  EXPECT_STREQ(troubleCode(second.status().trouble), "other-window");
}

// A store path that is a link is followed only to a store of ours; a link to anything else
// is set aside itself (the file it leads to stays as it was) and the game keeps its own file.
TEST(StoreFaults, ALinkIsFollowedOnlyToAStoreOfOurs) {
  struct Case {
    const char* what;
    std::function<std::string(const TempDir&)> target;  // makes the file the link leads to
    bool ours;
  };
  const std::vector<Case> cases = {
      {"a text file",
       [](const TempDir& d) {
         writeAll(d.path("notes.txt"), "milk, eggs\n");
         return d.path("notes.txt");
       },
       false},
      {"another program's database",
       [](const TempDir& d) {
         sqlite3* db = nullptr;
         sqlite3_open(d.path("other.db").c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE notes(body TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return d.path("other.db");
       },
       false},
      {"an empty file",
       [](const TempDir& d) {
         writeAll(d.path("empty"), "");
         return d.path("empty");
       },
       false},
      {"nothing", [](const TempDir& d) { return d.path("missing"); }, false},
      {"a store of ours",
       [](const TempDir& d) {
         storeAGame(d.path("synced.sqlite"));
         return d.path("synced.sqlite");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string target = c.target(dir);
    const std::string before = fs::exists(target) ? readAll(target) : "(none)";
    const std::string path = dir.path("progress.sqlite");
    fs::create_symlink(target, path);
    testing::internal::CaptureStderr();
    std::string aside;
    {
      SqliteStore durable(path);
      ProgressStore store(durable);
      EXPECT_EQ(recordOf(store), c.ours ? kStored : StoreSnapshot{});
      aside = durable.setAside();
      store.write("KEY_CAT1", 1);
      EXPECT_TRUE(store.flush());
    }
    testing::internal::GetCapturedStderr();
    if (c.ours) {
      EXPECT_TRUE(aside.empty());
      EXPECT_TRUE(fs::is_symlink(path));
      EXPECT_EQ(recordOnDisk(target), with(kStored, "KEY_CAT1", 1));
      continue;
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(fs::is_symlink(aside));  // the link, not what it leads to
    EXPECT_EQ(fs::exists(target) ? readAll(target) : "(none)", before);
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(recordOnDisk(path), (StoreSnapshot{{"KEY_CAT1", 1}}));
  }
}

// Flipped bits anywhere in the file: the game starts from the stored record, or, when the
// flip changed it, from the previous one with the damaged file set aside and the player
// told. Never from a record the game did not hold.
TEST(StoreFaults, AFlippedBitIsFoundAndTheGameGoesBackToThePreviousRecord) {
  TempDir dir;
  const std::string pristine = dir.path("pristine.sqlite");
  {
    SqliteStore durable(pristine);
    durable.load();
    ASSERT_TRUE(durable.save(kEarlier));
    // The whole record, as the room keeps it, so that the rows fill pages of their own.
    StoreSnapshot full = kStored;
    for (int n = 1; n <= 40; ++n) full.emplace("KEY_HAVEITEM" + std::to_string(n), 0);
    full["KEY_HAVEITEM3"] = 1;
    ASSERT_TRUE(durable.save(full));
  }
  const std::string bytes = readAll(pristine);
  const std::string previous = readAll(pristine + ".previous");
  const StoreSnapshot stored = SqliteStore(pristine).load();
  ASSERT_EQ(stored.size(), 42u);
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < 100; ++i) positions.push_back(i);  // the header
  std::mt19937 gen(15);
  for (int n = 0; n < 400; ++n) positions.push_back(gen() % bytes.size());
  int same = 0, wentBack = 0;
  for (std::size_t at : positions) {
    SCOPED_TRACE("bit " + std::to_string(at % 8) + " of byte " + std::to_string(at));
    const std::string path = dir.path("progress.sqlite");
    std::string flipped = bytes;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
    for (const auto& e : fs::directory_iterator(dir.path("")))
      if (e.path().filename().string().rfind("progress.sqlite", 0) == 0) fs::remove(e.path());
    writeAll(path, flipped);
    writeAll(path + ".previous", previous);
    testing::internal::CaptureStderr();
    SqliteStore durable(path);
    StoreSnapshot loaded = durable.load();
    testing::internal::GetCapturedStderr();
    if (loaded == stored && durable.setAside().empty()) {
      ++same;
      continue;
    }
    ++wentBack;
    EXPECT_EQ(loaded, kEarlier);
    EXPECT_FALSE(durable.setAside().empty());
    EXPECT_TRUE(readAll(durable.setAside()) == flipped);  // kept as it was
    EXPECT_STREQ(noticeCode(durable.status().notice), "went-back");
  }
  std::printf("%zu flipped bits: %d left the record as it was, %d sent the game back\n",
              positions.size(), same, wentBack);
  EXPECT_GT(wentBack, 0);
}

}  // namespace
}  // namespace er::test
