#include <gtest/gtest.h>

#include "game/shell/progress_keys.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

constexpr std::int64_t kSixtieth = 16667;

// The 109 keys of the record, resolved once, as the managers hold them.
std::vector<ProgressStore::Key> recordKeys(ProgressStore& store) {
  std::vector<ProgressStore::Key> keys;
  for (const ProgressKey& k : progressKeys()) keys.push_back(store.key(k.name));
  return keys;
}

void writeAll(ProgressStore& store, const std::vector<ProgressStore::Key>& keys, int value) {
  for (ProgressStore::Key k : keys) store.write(k, value);
}

TEST(ProgressStore, AnAbsentKeyReadsAsTheDefaultAndAWrittenZeroIsPresent) {
  MemoryDurableStore durable;
  ProgressStore store(durable);
  ProgressStore::Key k = store.key("KEY_T1OPEN");
  EXPECT_EQ(store.read(k, 0), 0);
  EXPECT_EQ(store.read(k, 7), 7);
  EXPECT_FALSE(store.get("KEY_T1OPEN").has_value());
  store.write(k, 0);
  EXPECT_EQ(store.read(k, 7), 0);
  EXPECT_EQ(store.keys(), std::vector<std::string>{"KEY_T1OPEN"});
  EXPECT_EQ(store.key("KEY_T1OPEN"), k);  // one handle per key
}

TEST(ProgressStore, WritesNeverFlushByThemselves) {
  MemoryDurableStore durable;
  ProgressStore store(durable);
  auto keys = recordKeys(store);
  for (int frame = 0; frame < 100; ++frame) writeAll(store, keys, frame % 2);
  EXPECT_EQ(durable.saves(), 0);
  EXPECT_TRUE(durable.load().empty());
  EXPECT_TRUE(store.dirty());
}

// The first frame that sees a change starts the clocks; the table is saved once half a
// second of game time or of real time has passed since.
TEST(ProgressStore, TheTableIsSavedHalfASecondAfterTheFrameThatSawTheChange) {
  struct Case {
    const char* what;
    std::int64_t game, real;
    int saves;
  };
  const std::vector<Case> cases = {
      {"almost half a second of game time", 599999, 1000, 0},
      {"half a second of game time", 600000, 1000, 1},
      {"half a second of real time while the game stands still", 100001, 500000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDurableStore durable;
    ProgressStore store(durable);
    store.write("KEY_CAT1", 1);
    store.flushIfDue(100000, 0);
    EXPECT_EQ(durable.saves(), 0);
    store.flushIfDue(c.game, c.real);
    EXPECT_EQ(durable.saves(), c.saves);
    EXPECT_EQ(store.dirty(), c.saves == 0);
  }
}

// A layer that takes every change at once (the web page's) gets it from the first frame that
// sees it, and only once.
TEST(ProgressStore, ALayerWithoutDelayGetsTheChangeFromTheFirstFrameThatSeesIt) {
  class AtOnce : public MemoryDurableStore {
   public:
    std::int64_t saveDelay() const override { return 0; }
  } durable;
  ProgressStore store(durable);
  store.write("KEY_CAT1", 1);
  store.flushIfDue(100000, 0);
  EXPECT_EQ(durable.saves(), 1);
  store.flushIfDue(116667, 0);
  EXPECT_EQ(durable.saves(), 1);
  EXPECT_EQ(durable.load(), (StoreSnapshot{{"KEY_CAT1", 1}}));
}

TEST(ProgressStore, InTheRunningGameAChangeIsDurableAboutHalfASecondLaterAndOnlyOnce) {
  World world(Scenes{{"Empty", R"({"scene": "Empty", "objects": []})"}});
  world.load("Empty");
  auto keys = recordKeys(world.store);
  // A frame's worth of writes, every frame, as the room does.
  auto frames = [&](std::int64_t micros, int value) {
    for (std::int64_t t = 0; t < micros; t += kSixtieth) {
      writeAll(world.store, keys, value);
      world.rt().frame(kSixtieth);
    }
  };
  frames(450000, 0);
  EXPECT_EQ(world.durable.saves(), 0);
  frames(100000, 0);
  EXPECT_EQ(world.durable.saves(), 1);
  EXPECT_EQ(world.durable.load().size(), 109u);
  frames(10000000, 0);  // ten seconds of frames that change nothing
  EXPECT_EQ(world.durable.saves(), 1);
  frames(kSixtieth, 1);
  frames(600000, 1);
  EXPECT_EQ(world.durable.saves(), 2);
  EXPECT_EQ(world.durable.load().at("KEY_TAMA30"), 1);
}

TEST(ProgressStore, WipeRemovesEveryKeyAndIsSavedLikeAnyChange) {
  MemoryDurableStore durable;
  ProgressStore store(durable);
  auto keys = recordKeys(store);
  writeAll(store, keys, 1);
  store.flush();
  store.wipe();
  EXPECT_TRUE(store.keys().empty());
  EXPECT_EQ(store.read(keys[0], 0), 0);
  EXPECT_FALSE(store.get("KEY_DATE2").has_value());
  EXPECT_EQ(durable.load().size(), 109u);  // not durable yet
  store.flush();
  EXPECT_TRUE(durable.load().empty());

  // Wiping an empty store changes nothing; writing the old value again is a change.
  store.wipe();
  EXPECT_FALSE(store.dirty());
  store.write(keys[0], 0);
  EXPECT_TRUE(store.dirty());
}

TEST(ProgressStore, ACrashLosesExactlyWhatWasNotYetDurable) {
  MemoryDurableStore durable;
  ProgressStore store(durable);
  ProgressStore::Key a = store.key("KEY_T1OPEN"), b = store.key("KEY_T2OPEN"),
                     c = store.key("KEY_T3OPEN");
  store.write(a, 1);
  store.write(b, 1);
  store.flush();
  store.write(a, 0);
  store.write(c, 1);
  store.reloadDurable();
  EXPECT_EQ(store.read(a, -1), 1);
  EXPECT_EQ(store.read(b, -1), 1);
  EXPECT_EQ(store.read(c, -1), -1);
  EXPECT_FALSE(store.dirty());
}

// A durable layer that refuses its first saves.
class FailingStore : public DurableStore {
 public:
  int failures = 1;
  int attempts = 0;
  StoreSnapshot saved;
  StoreSnapshot load() override { return saved; }
  bool save(const StoreSnapshot& s) override {
    ++attempts;
    if (failures-- > 0) return false;
    saved = s;
    return true;
  }
};

TEST(ProgressStore, AFailedSaveKeepsTheChangeAndTriesAgainAfterAnotherDelay) {
  FailingStore durable;
  ProgressStore store(durable);
  store.write("KEY_LIGHT", 1);
  store.flushIfDue(0, 0);
  store.flushIfDue(500000, 0);  // fails
  EXPECT_EQ(durable.attempts, 1);
  EXPECT_TRUE(store.dirty());
  store.flushIfDue(600000, 0);  // a new delay starts here
  store.flushIfDue(1099999, 0);
  EXPECT_EQ(durable.attempts, 1);
  store.flushIfDue(1100000, 0);
  EXPECT_EQ(durable.attempts, 2);
  EXPECT_EQ(durable.saved, (StoreSnapshot{{"KEY_LIGHT", 1}}));
  EXPECT_FALSE(store.dirty());
}

}  // namespace
}  // namespace er::test
