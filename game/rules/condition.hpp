#pragma once

// The one way a rule of the room says "these flags hold": navigation rows, lock openings,
// what the views show and the goals of a game all read room flags through it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace er::rule {

// A flag of the room or of the inventory, by its documented field.
struct Flag {
  enum class Source : std::uint8_t {
    None,     // no flag: reads as 0
    Open,     // t<number>open of the room
    Cat,      // cat<number>_In of the room
    Kakure,   // kakure_In of the room (the floor's hiding place was opened)
    Droom,    // Droom_In of the room (the light is off)
    LightOn,  // LightOn_In of the room (the lanterns' switch)
    Door,     // door of the room (the exit door is unlocked)
    Tama,     // tama<number>_In of the inventory (an item-use spot was used)
    Held,     // haveItem<number> of the inventory
  };
  Source source = Source::None;
  std::uint8_t number = 0;

  constexpr bool operator==(const Flag&) const = default;
};

// The room's places: each has its lock-open flag t1open … t<kPlaces>open.
inline constexpr int kPlaces = 25;

constexpr Flag tOpen(int n) {
  return {Flag::Source::Open, static_cast<std::uint8_t>(n)};
}
constexpr Flag cat(int n) {
  return {Flag::Source::Cat, static_cast<std::uint8_t>(n)};
}
constexpr Flag tama(int n) {
  return {Flag::Source::Tama, static_cast<std::uint8_t>(n)};
}
constexpr Flag held(int n) {
  return {Flag::Source::Held, static_cast<std::uint8_t>(n)};
}
inline constexpr Flag kKakure{Flag::Source::Kakure, 0};
inline constexpr Flag kDroom{Flag::Source::Droom, 0};
inline constexpr Flag kLightOn{Flag::Source::LightOn, 0};
inline constexpr Flag kDoor{Flag::Source::Door, 0};

// "is 0" holds only for 0 and "is 1" only for 1, as every flag of the room is read.
enum class Want : std::uint8_t { Always, Is0, Is1 };

struct Condition {
  Flag flag;
  Want want = Want::Always;

  constexpr bool operator==(const Condition&) const = default;
};

constexpr Condition is0(Flag f) {
  return {f, Want::Is0};
}
constexpr Condition is1(Flag f) {
  return {f, Want::Is1};
}

constexpr bool holds(Want want, std::int32_t value) {
  return want == Want::Always || (want == Want::Is0 ? value == 0 : value == 1);
}

// Reads a flag's value now.
class FlagReader {
 public:
  virtual ~FlagReader() = default;
  virtual std::int32_t value(Flag flag) const = 0;
};

inline bool holds(const Condition& c, const FlagReader& flags) {
  return c.want == Want::Always || holds(c.want, flags.value(c.flag));
}

// Every condition of the list holds (an empty list holds).
template <std::size_t N>
bool allHold(const std::array<Condition, N>& list, const FlagReader& flags) {
  for (const Condition& c : list)
    if (!holds(c, flags)) return false;
  return true;
}

// The field's documented name ("t9open", "cat1_In", "haveItem21", "tama3_In", "Droom_In",
// "kakure_In", "LightOn_In", "door"), as data files write it; nullopt for any other name.
std::optional<Flag> parseFlag(std::string_view name);
std::string flagName(Flag flag);
// "t9open" (is 1), "!t9open" (is 0), or nullopt.
std::optional<Condition> parseCondition(std::string_view text);
std::string conditionText(const Condition& c);

}  // namespace er::rule
