#pragma once

// The room is one canvas of 9 rows and 20 columns of view cells. Each of the 180 cells has a
// name; showing a view moves the canvas so that its cell lies under the view window. Names are
// looked up through a perfect hash built at compile time: one hash and one compare per lookup.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/geometry.hpp"

namespace er::view {

using ViewId = std::uint8_t;

inline constexpr int kColumns = 20;
inline constexpr int kRows = 9;
inline constexpr int kViewCount = kColumns * kRows;
inline constexpr ViewId kNoView = 255;
inline constexpr std::size_t kLongestName = 15;

// Column by column (k = 1 … 20), row 1 to 9 within a column: id = (k - 1) * 9 + (row - 1).
// Cells named "row_column+1" are placeholders: they have an offset, but no button leads there.
// clang-format off
inline constexpr std::array<std::string_view, kViewCount> kNames = {
    /*  1 */ "MAE", "ORE", "KAKURE", "CAP", "HATI", "BENTI", "ESA", "8_2", "9_2",
    /*  2 */ "USIRO", "ORE1", "KAKUREOPEN", "CAP1", "PHOTO", "BENTID", "ESA1", "8_3", "9_3",
    /*  3 */ "MIGI", "ORE2", "KAN", "CAP2", "PHOTOPASS", "DENKIPASS", "ESA2", "8_4", "9_4",
    /*  4 */ "HIDARI", "ORE3", "KAN2", "CAP3", "PHOTOPASSUP", "DENKIPASSUP", "ESA3", "8_5", "9_5",
    /*  5 */ "ISU1", "ORE4", "TPASS", "CAP4", "PHOTOPASSOPEN", "DENKIPASSOPEN", "DOOR2", "8_6", "9_6",
    /*  6 */ "ISU2", "OREA", "TPASSOPEN", "CAP5", "NEZI", "OTANAPASS2", "JU", "8_7", "9_7",
    /*  7 */ "ISU3", "OREB", "PAZURU", "DRINKPASS", "NEZIOPEN", "OTANAPASS3", "LAST", "8_8", "9_8",
    /*  8 */ "ISU4", "OREC", "PAZURU2", "DRINKPASSUP", "DROOM1", "OTANAOPEN2", "BOOKPASS", "8_9", "9_9",
    /*  9 */ "TUKUE1", "ORED", "OTANA", "DRINKPASSOPEN", "DROOM2", "DEKOPASS", "BOOKPASSOPEN", "8_10", "9_10",
    /* 10 */ "TUKUE2", "OREPASS", "OTANAPASS", "CAPPASS", "DROOM3", "DEKOPASSOPEN", "LASTOPEN", "8_11", "9_11",
    /* 11 */ "TUKUE3", "DOOR", "OTANAOPEN", "CAPPASSUP", "DROOM4", "DEKOPASS2", "LASTUP", "8_12", "9_12",
    /* 12 */ "DRINK1", "DOORPASS", "SARA", "CAPPASSOPEN", "ONTANA", "BA", "YUKA", "8_13", "9_13",
    /* 13 */ "DRINK2", "KOBEYA", "SARA1", "BERANDATOBIRA", "OFFTANA", "BA2", "YUKAOPEN", "8_14", "9_14",
    /* 14 */ "DRINK3", "NE", "SARA2", "PANEL", "COFIPASS", "KAGO", "LIGHTPASSUP", "8_15", "9_15",
    /* 15 */ "DRINK4", "TE", "SARA3", "SOTO", "COFIPASSUP", "NEKOKAN", "LIGHTPASSOPEN", "8_16", "9_16",
    /* 16 */ "DRINK5", "NIDAN", "SARA4", "SANTYO", "COFIPASSOPEN", "NEKOKANPASS", "7_17", "8_17", "9_17",
    /* 17 */ "DRINK6", "NEKOCAP", "SARAPASS", "SDESK", "PHOTO2", "NEKOKANPASSOPEN", "7_18", "8_18", "9_18",
    /* 18 */ "1_19", "NIKUPASS", "SARAPASSOPEN", "COFI", "PHOTO3", "NEKOKANPASSUP", "7_19", "8_19", "9_19",
    /* 19 */ "1_20", "NIKUPASSOPEN", "3_20", "4_20", "5_20", "OBPASS", "7_20", "8_20", "9_20",
    /* 20 */ "1_21", "2_21", "3_21", "4_21", "5_21", "OBPASSOPEN", "7_21", "8_21", "9_21",
};
// clang-format on

constexpr int columnOf(ViewId v) {
  return v / kRows + 1;
}
constexpr int rowOf(ViewId v) {
  return v % kRows + 1;
}

// Columns lie 700 units apart; rows 2 to 9 lie 600 apart and row 2 lies 716 below row 1.
constexpr Vec3 offsetOf(ViewId v) {
  int row = rowOf(v);
  float y = row == 1 ? 0.0f : static_cast<float>(716 + 600 * (row - 2));
  return {static_cast<float>(-700 * columnOf(v)), y, 0.0f};
}

// Placeholder cells are named by digits and an underscore.
constexpr bool isPlaceholder(ViewId v) {
  char c = kNames[v][0];
  return c >= '0' && c <= '9';
}

constexpr std::string_view nameOf(ViewId v) {
  return kNames[v];
}

namespace detail {

inline constexpr std::size_t kSlots = 256;
inline constexpr std::size_t kBuckets = 64;

constexpr std::uint32_t hashName(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

constexpr std::uint32_t slotOf(std::uint32_t h, std::uint32_t displacement) {
  std::uint32_t x = h + displacement * 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x % kSlots;
}

struct PerfectHash {
  std::array<std::uint16_t, kBuckets> displacement{};
  std::array<ViewId, kSlots> slots{};
};

// Hash and displace: names fall into buckets by their hash; the largest buckets are placed
// first, each with the smallest displacement that puts all its names on free slots.
constexpr PerfectHash buildHash() {
  PerfectHash p;
  for (auto& s : p.slots) s = kNoView;
  std::array<std::array<ViewId, kViewCount>, kBuckets> members{};
  std::array<int, kBuckets> sizes{};
  for (int v = 0; v < kViewCount; ++v) {
    std::size_t b = hashName(kNames[static_cast<std::size_t>(v)]) % kBuckets;
    members[b][static_cast<std::size_t>(sizes[b]++)] = static_cast<ViewId>(v);
  }
  std::array<std::size_t, kBuckets> order{};
  for (std::size_t i = 0; i < kBuckets; ++i) order[i] = i;
  for (std::size_t i = 0; i < kBuckets; ++i)
    for (std::size_t j = i + 1; j < kBuckets; ++j)
      if (sizes[order[j]] > sizes[order[i]]) std::swap(order[i], order[j]);
  for (std::size_t b : order) {
    const int n = sizes[b];
    for (std::uint32_t d = 0; d < 65536; ++d) {
      std::array<std::uint32_t, kViewCount> taken{};
      bool fits = true;
      for (int i = 0; i < n && fits; ++i) {
        std::uint32_t s = slotOf(hashName(kNames[members[b][static_cast<std::size_t>(i)]]), d);
        fits = p.slots[s] == kNoView;
        for (int j = 0; j < i && fits; ++j) fits = taken[static_cast<std::size_t>(j)] != s;
        taken[static_cast<std::size_t>(i)] = s;
      }
      if (!fits) continue;
      for (int i = 0; i < n; ++i)
        p.slots[taken[static_cast<std::size_t>(i)]] = members[b][static_cast<std::size_t>(i)];
      p.displacement[b] = static_cast<std::uint16_t>(d);
      break;
    }
  }
  return p;
}

inline constexpr PerfectHash kHash = buildHash();

constexpr ViewId lookup(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return kNoView;
  std::uint32_t h = hashName(name);
  ViewId v = kHash.slots[slotOf(h, kHash.displacement[h % kBuckets])];
  return v != kNoView && kNames[v] == name ? v : kNoView;
}

constexpr bool everyNameFindsItself() {
  for (int v = 0; v < kViewCount; ++v)
    if (lookup(kNames[static_cast<std::size_t>(v)]) != v) return false;
  return true;
}
static_assert(everyNameFindsItself(), "the view hash must place every name on its own slot");

}  // namespace detail

// The view of a name, or kNoView (names are exact and case-sensitive; "" names no view).
inline ViewId find(std::string_view name) {
  return detail::lookup(name);
}

// A view known when the code is compiled; an unknown name does not compile.
consteval ViewId id(std::string_view name) {
  ViewId v = detail::lookup(name);
  if (v == kNoView) throw "no view of that name";
  return v;
}

}  // namespace er::view
