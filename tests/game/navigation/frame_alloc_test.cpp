// One frame of the room (both managers' per-frame steps with their 108 store writes) makes no
// heap allocation. Counted with the global allocation functions of this test binary, which
// pass everything through to malloc and free.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "tests/support/fixture.hpp"

namespace {
// Replaces the global allocation functions so that each allocation raises one counter, then runs
// the two managers' updates 200 times and expects the counter not to move. The `new` forms go
// through `counted`, and the throwing ones add `orThrow`; the `delete` forms only free. The game
// is started and one frame is run before the first reading, so that loading and first-time work
// stay out of the count.
std::atomic<long> gAllocations{0};

// An alignment of 0 means an ordinary request. A size of 0 becomes 1, because malloc(0) may return
// null, which would look like a failure. Aligned sizes are rounded up to a multiple of the
// alignment, as aligned_alloc expects: 100 bytes at alignment 64 become 128.
void* counted(std::size_t size, std::size_t alignment = 0) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (alignment == 0) return std::malloc(size);
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
// Turns a null result into the exception that the throwing forms of `new` must raise; the nothrow
// forms return the null itself.
void* orThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}
std::size_t bytes(std::align_val_t a) {
  return static_cast<std::size_t>(a);
}
}  // namespace

// Every form, so that all memory comes from malloc and goes back to free.
void* operator new(std::size_t n) {
  return orThrow(counted(n));
}
void* operator new[](std::size_t n) {
  return orThrow(counted(n));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return counted(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return orThrow(counted(n, bytes(a)));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return orThrow(counted(n, bytes(a)));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counted(n, bytes(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counted(n, bytes(a));
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
// Memory from aligned_alloc is released with free like any other, so the alignment is not needed
// here.
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace er::test {
namespace {

TEST(NavigationFrameAllocations, ARoomFrameAllocatesNothing) {
  RealGame game;
  game("call TitleManager PushNewGame");
  game("wait 5");
  // Must hold before the managers are looked up, since the lines below dereference what they find.
  ASSERT_EQ(game("scene"), "\"GameScene\"");
  auto& move = *game.rt().find("MoveManager")->component<MoveManager>();
  auto& items = *game.rt().find("ItemManager")->component<ItemManager>();
  game("frames 1");
  const char* views[] = {"MAE", "NEKOKANPASSOPEN", "", "7_17"};
  long before = gAllocations.load();
  ASSERT_GT(before, 0) << "the counting allocation functions are not in use";
  for (int i = 0; i < 200; ++i) {
    // Change what the steps show and store, so that every write and picture really changes.
    const std::int32_t on = i % 2;
    // 25 is odd, so a slot gets the other value on its next round: i = 0 writes 0 to slot 0, and i
    // = 25 writes 1.
    move.tOpen[static_cast<std::size_t>(i % 25)] = on;
    move.NoBack2_In = on;
    move.BGMOFF_In = on;
    move.wallNo = views[i % 4];
    items.haveItem[static_cast<std::size_t>(i % 40)] = on;
    items.tamaIn[static_cast<std::size_t>(i % 30)] = on;
    items.Coin_In[static_cast<std::size_t>(i % 3)] = i % 4;
    items.item_Flame_Set = i % 11;
    move.update(1.0f / 60);
    items.update(1.0f / 60);
  }
  // The assignments in the loop lie between the two readings as well, so they must not allocate
  // either.
  EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
}  // namespace er::test
