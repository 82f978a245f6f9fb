#pragma once

// What the lock tables say about the pieces every family shares: which of the manager's
// clips a press plays, and which control of which lock a published handler serves.

#include <array>
#include <cstddef>
#include <cstdint>

namespace er {

// The clip a lock's press plays, one of the manager's clip fields.
enum class LockClip : std::uint8_t { Push1, Push2, Ki };

// One control of a family of locks: the lock's row in its table and the control's number
// within the lock (a wheel, a lamp, a button), from 0.
struct LockControl {
  std::uint8_t lock = 0;
  std::uint8_t index = 0;
};

// How many controls a family's locks have in all: the sum of `count` over the table's rows.
template <class Row, std::size_t N>
constexpr std::size_t controlCount(const std::array<Row, N>& locks, int Row::*count) {
  std::size_t total = 0;
  for (const Row& r : locks) total += static_cast<std::size_t>(r.*count);
  return total;
}

// Every control of the family, lock by lock; a published control handler serves the entry
// at its row.
template <std::size_t Total, class Row, std::size_t N>
constexpr std::array<LockControl, Total> controlsOf(const std::array<Row, N>& locks,
                                                    int Row::*count) {
  std::array<LockControl, Total> out{};
  std::size_t at = 0;
  for (std::size_t lock = 0; lock < N; ++lock)
    for (int i = 0; i < locks[lock].*count; ++i)
      out[at++] = {static_cast<std::uint8_t>(lock), static_cast<std::uint8_t>(i)};
  return out;
}

// The same for a family whose locks all have `count` controls.
template <std::size_t Total, class Row, std::size_t N>
constexpr std::array<LockControl, Total> controlsOf(const std::array<Row, N>&, int count) {
  std::array<LockControl, Total> out{};
  std::size_t at = 0;
  for (std::size_t lock = 0; lock < N; ++lock)
    for (int i = 0; i < count; ++i)
      out[at++] = {static_cast<std::uint8_t>(lock), static_cast<std::uint8_t>(i)};
  return out;
}

// The number of rows of a lock table.
template <class Row, std::size_t N>
constexpr int rows(const std::array<Row, N>&) {
  return static_cast<int>(N);
}

}  // namespace er
