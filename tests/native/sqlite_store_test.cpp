/*
 * Drives the SQLite-backed progress store through real files and real processes and checks what a
 * later opening finds. Keys written to a ProgressStore stay in memory until a flush, direct or due
 * by time, hands the record to the SqliteStore underneath. The tests therefore write, flush or
 * withhold the flush, drop or kill the owner, then load the same path through a new SqliteStore.
 * Files that cannot be read take another path: they are renamed aside, and play starts from an
 * empty record. The last tests do the same from outside, over pipes to the console program.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "native/sqlite_store.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

namespace fs = std::filesystem;

// The bytes of the store's files (the database and its write-ahead log), to see whether
// anything touched them.
std::string filesOf(const std::string& path) {
  // The separator keeps the two files apart, so bytes that moved from one to the other still show
  // as a change.
  return readAll(path) + "|" + readAll(path + "-wal");
}

TEST(SqliteStore, SavesAreReadBackByTheNextRunIncludingRemovedKeys) {
  TempDir dir;
  std::string path = dir.path("progress.sqlite");
  {
    SqliteStore durable(path);
    ProgressStore store(durable);
    store.write("KEY_T1OPEN", 1);
    store.write("KEY_T2OPEN", 1);
    store.write("KEY_DATE2", 1);
    ASSERT_TRUE(store.flush());
    // The wipe and the rewrite reach the file in one flush, which has to delete KEY_T1OPEN and
    // KEY_T2OPEN as well as keep KEY_DATE2.
    store.wipe();
    store.write("KEY_DATE2", 1);
    ASSERT_TRUE(store.flush());
  }
  SqliteStore again(path);
  EXPECT_EQ(again.load(), (StoreSnapshot{{"KEY_DATE2", 1}}));
  EXPECT_TRUE(again.setAside().empty());
}

TEST(SqliteStore, FramesThatChangeNothingLeaveTheFileUntouched) {
  TempDir dir;
  std::string path = dir.path("progress.sqlite");
  SqliteStore durable(path);
  ProgressStore store(durable);
  std::vector<ProgressStore::Key> keys;
  for (int n = 1; n <= 109; ++n) keys.push_back(store.key("KEY_N" + std::to_string(n)));
  for (ProgressStore::Key k : keys) store.write(k, 0);
  // The first call only starts the delay; the second, 500000 later, is the one that saves.
  // settle() comes before the files are read, so a save still under way cannot change them after
  // `before` is taken.
  store.flushIfDue(0, 0);
  store.flushIfDue(500000, 0);
  store.settle();
  ASSERT_FALSE(store.dirty());
  std::string before = filesOf(path);
  struct stat st0 {};
  ASSERT_EQ(stat(path.c_str(), &st0), 0);
  // 270 frames of 109 writes each, spanning nine flush delays: if rewriting an equal value marked
  // the store dirty, a save would fall due well within the loop.
  for (std::int64_t t = 500000; t < 5000000; t += 16667) {
    for (ProgressStore::Key k : keys) store.write(k, 0);
    store.flushIfDue(t, t);
  }
  store.settle();
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(filesOf(path), before);
  // Equal bytes alone would not reveal a file rewritten with the same content; the modification
  // time does.
  struct stat st1 {};
  ASSERT_EQ(stat(path.c_str(), &st1), 0);
  EXPECT_EQ(st1.st_mtim.tv_nsec, st0.st_mtim.tv_nsec);
  EXPECT_EQ(st1.st_mtim.tv_sec, st0.st_mtim.tv_sec);
}

// ---- unreadable files --------------------------------------------------------------------

std::string randomBytes(std::size_t n) {
  // The fixed seed makes each call with the same length return the same bytes, so a test can call
  // again for the expected content instead of keeping a copy.
  std::mt19937 gen(42);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xff);
  return s;
}

// A valid SQLite database of some other program.
std::string foreignDatabase(const TempDir& dir) {
  std::string path = dir.path("other.sqlite");
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(
      sqlite3_exec(db, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('shopping list');",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  // Closed before reading, so the bytes returned are those of a finished database. The file stays
  // in `dir`, and a second call with the same folder would fail on CREATE TABLE.
  sqlite3_close(db);
  return readAll(path);
}

TEST(SqliteStore, AnUnreadableFileIsSetAsideWithAMessageAndTheGameStartsEmpty) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"random bytes", randomBytes(8192)},
      {"an SQLite database that is not ours", foreignDatabase(dir)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The index comes from the element's address, giving store-0 and store-1, so `c` must stay a
    // reference into the vector.
    std::string path = dir.path(std::string("store-") + std::to_string(&c - cases.data()));
    writeAll(path, c.bytes);
    testing::internal::CaptureStderr();
    std::string aside;
    {
      SqliteStore durable(path);
      ProgressStore store(durable);
      EXPECT_TRUE(store.keys().empty());
      aside = durable.setAside();
      store.write("KEY_DATE2", 1);
      EXPECT_TRUE(store.flush());
    }
    std::string err = testing::internal::GetCapturedStderr();
    // Must stop the test here: searching for an empty name succeeds at position 0, and the check
    // of the message below would prove nothing.
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(err.find(aside), std::string::npos) << err;
    EXPECT_EQ(readAll(aside), c.bytes);  // kept as it was
    SqliteStore again(path);
    EXPECT_EQ(again.load(), (StoreSnapshot{{"KEY_DATE2", 1}}));
  }
}

TEST(SqliteStore, ASecondUnreadableFileDoesNotReplaceTheFirstOneSetAside) {
  TempDir dir;
  std::string path = dir.path("progress.sqlite");
  std::vector<std::string> asides;
  for (const std::string& bytes : {randomBytes(4096), std::string("not a database at all")}) {
    writeAll(path, bytes);
    // In the second round these may be left from the store made in the first, and SQLite would
    // read them together with the new bytes. Removing a missing file is no error, which covers the
    // first round.
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    testing::internal::CaptureStderr();
    SqliteStore durable(path);
    // The record is not needed, only the loading, which comes before asking where the file went.
    durable.load();
    testing::internal::GetCapturedStderr();
    asides.push_back(durable.setAside());
  }
  ASSERT_NE(asides[0], asides[1]);
  EXPECT_EQ(readAll(asides[0]), randomBytes(4096));
  EXPECT_EQ(readAll(asides[1]), "not a database at all");
}

// ---- a real process kill -----------------------------------------------------------------

// A child process that writes to the store, tells the parent it is done and waits to be
// killed.
void writeThenWaitForTheKill(const std::string& path, int readyFd) {
  SqliteStore durable(path);
  ProgressStore store(durable);
  store.write("KEY_T1OPEN", 1);
  store.write("KEY_HAVEITEM3", 1);
  store.flush();
  store.write("KEY_T1OPEN", 0);  // changed, and not yet made durable
  store.write("KEY_CAT2", 1);
  store.flushIfDue(0, 0);
  // One short of the 500000 delay, so the two changes above are still only in memory.
  store.flushIfDue(499999, 499999);
  // Sent after the last store call, so the parent cannot kill too early. _exit leaves without
  // running the test program's exit handlers in this forked copy.
  if (write(readyFd, "r", 1) != 1) _exit(3);
  // Never returns, so no destructor gets a chance to write the pending values.
  for (;;) pause();
}

TEST(SqliteStore, AfterAKillTheRecordIsExactlyWhatHadBeenMadeDurable) {
  TempDir dir;
  std::string path = dir.path("progress.sqlite");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    writeThenWaitForTheKill(path, ready[1]);
  }
  // With the parent's copy of the write end closed, a child that dies early makes the read return
  // 0 instead of blocking forever.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  SqliteStore after(path);
  // KEY_T1OPEN is 1, not the later 0, and KEY_CAT2 is absent: both changes came after the flush.
  EXPECT_EQ(after.load(), (StoreSnapshot{{"KEY_HAVEITEM3", 1}, {"KEY_T1OPEN", 1}}));
  EXPECT_TRUE(after.setAside().empty());
}

// The console program, spoken to one line at a time.
class ConsoleProcess {
 public:
  explicit ConsoleProcess(const std::vector<std::string>& args) : pid_(spawn(args, to_, from_)) {}
  ~ConsoleProcess() {
    if (pid_ > 0) kill9();
    close(to_);
    close(from_);
  }
  // Sends one command and waits for its answer.
  std::string ask(const std::string& command) {
    std::string line = command + "\n";
    if (write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "?";
    std::string answer;
    // Read byte by byte up to the newline, so nothing of a later answer is swallowed. If the
    // process ends first, the loop stops and returns what had arrived.
    char ch = 0;
    while (read(from_, &ch, 1) == 1 && ch != '\n') answer += ch;
    return answer;
  }
  int kill9() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Marks the process as reaped, so the destructor does not signal it again.
    pid_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  }

 private:
  // Members are initialised in declaration order; with pid_ first, the -1 defaults would overwrite
  // the descriptors spawn had stored.
  int to_ = -1, from_ = -1;  // before pid_: spawning sets them
  pid_t pid_ = -1;
};

TEST(SqliteStore, AKilledConsoleKeepsWhatItsStoreHadMadeDurableAndNothingElse) {
  TempDir dir;
  std::string store = dir.path("progress.sqlite");
  const std::vector<std::string> args = {ER_BINARY, "console",  "--store",
                                         store,     "--assets", assetsDir()};
  {
    ConsoleProcess game(args);
    EXPECT_EQ(game.ask("store-set KEY_DATE2 1"), "ok");
    EXPECT_EQ(game.ask("wait 1"), "ok");  // half a second on, the store is durable
    EXPECT_EQ(game.ask("store-set KEY_T5OPEN 1"), "ok");
    // The running game already sees the value, though it is not yet durable; the kill follows
    // before the delay has passed.
    EXPECT_EQ(game.ask("store KEY_T5OPEN"), "1");
    EXPECT_EQ(game.kill9(), SIGKILL);
  }
  ProgramRun next = runProgram(args,
                               "store KEY_DATE2\nstore KEY_T5OPEN\nframes 1\n"
                               "press ContinueButton\n");
  EXPECT_EQ(next.out, "1\nabsent\nok\nok\n") << next.err;
}

// Two games on one store: the second reads the record (Continue works) and tells its player
// that the other window saves, writes nothing while the first runs, and takes over once the
// first has gone. The file holds one game's whole record at every moment.
TEST(SqliteStore, ASecondGameOnTheSameStoreWritesNothingUntilTheFirstHasGone) {
  TempDir dir;
  const std::string path = dir.path("progress.sqlite");
  const std::vector<std::string> args = {ER_BINARY, "console",  "--store",
                                         path,      "--assets", assetsDir()};
  ConsoleProcess first(args);
  EXPECT_EQ(first.ask("store-set KEY_DATE2 1"), "ok");
  EXPECT_EQ(first.ask("store-set KEY_HAVEITEM7 1"), "ok");
  EXPECT_EQ(first.ask("wait 1"), "ok");
  // KEY_T3OPEN is set further down, while the second game is running, to show that the first can
  // still save.
  const StoreSnapshot firstHeld = {{"KEY_DATE2", 1}, {"KEY_HAVEITEM7", 1}, {"KEY_T3OPEN", 1}};
  {
    ConsoleProcess second(args);
    EXPECT_EQ(second.ask("store KEY_HAVEITEM7"), "1");
    EXPECT_NE(second.ask("store-status").find("\"trouble\":\"other-window\""), std::string::npos);
    EXPECT_EQ(second.ask("store-set KEY_HAVEITEM1 1"), "ok");
    // Long enough for a save to fall due, yet KEY_HAVEITEM1 must stay in the second game's memory.
    EXPECT_EQ(second.ask("wait 1"), "ok");
    EXPECT_EQ(first.ask("store-set KEY_T3OPEN 1"), "ok");
    EXPECT_EQ(first.ask("wait 1"), "ok");
    // The temporary store is gone by the end of the statement, before the first game is killed.
    EXPECT_EQ(SqliteStore(path).load(), firstHeld);
    first.kill9();
    std::string status;
    // Asks up to 40 times, 100 ms apart, so the second game has about four seconds to take over.
    for (int i = 0; i < 40 && status.find("\"saving\":true") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      status = second.ask("store-status");
    }
    EXPECT_NE(status.find("\"saving\":true"), std::string::npos) << status;
    // The second game writes its own whole record: the two keys it read at the start plus
    // KEY_HAVEITEM1. Records are not merged, so KEY_T3OPEN is missing here and is found in the
    // previous generation below.
    EXPECT_EQ(SqliteStore(path).load(),
              (StoreSnapshot{{"KEY_DATE2", 1}, {"KEY_HAVEITEM1", 1}, {"KEY_HAVEITEM7", 1}}));
  }
  // What the first game saved last is the previous generation, not lost.
  StoreSnapshot previous;
  ASSERT_TRUE(readPreviousRecord(path, previous));
  EXPECT_EQ(previous, firstHeld);
}

}  // namespace
}  // namespace er::test
