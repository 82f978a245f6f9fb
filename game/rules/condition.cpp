/*
 * Translates between flags and their written names through one table, kFamilies, which both
 * directions read. Conditions add an optional leading "!" on top of the flag names.
 */
#include "game/rules/condition.hpp"

#include <charconv>

namespace er::rule {

namespace {

struct Family {
  Flag::Source source;
  std::string_view prefix;
  std::string_view suffix;
  int count;  // numbered fields run 1 … count; 0 for a single field named by the prefix
};

constexpr std::array<Family, 8> kFamilies = {{
    {Flag::Source::Open, "t", "open", kPlaces},
    {Flag::Source::Cat, "cat", "_In", 3},
    {Flag::Source::Tama, "tama", "_In", 30},
    {Flag::Source::Held, "haveItem", "", 40},
    {Flag::Source::Kakure, "kakure_In", "", 0},
    {Flag::Source::Droom, "Droom_In", "", 0},
    {Flag::Source::LightOn, "LightOn_In", "", 0},
    {Flag::Source::Door, "door", "", 0},
}};

}  // namespace

// "tama12_In" passes the "t" family because its suffix differs, then matches "tama", leaving "12"
// and so Tama number 12.
std::optional<Flag> parseFlag(std::string_view name) {
  for (const Family& f : kFamilies) {
    if (f.count == 0) {
      if (name == f.prefix) return Flag{f.source, 0};
      continue;
    }
    if (!name.starts_with(f.prefix) || !name.ends_with(f.suffix)) continue;
    std::string_view digits = name.substr(f.prefix.size());
    // No prefix ends with the start of its own suffix, so a name matching both is long enough for
    // this cut; a new family must keep that.
    digits.remove_suffix(f.suffix.size());
    // Refusing a leading zero leaves each flag one spelling: "t09open" is no flag.
    if (digits.empty() || digits[0] == '0') continue;
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > f.count) continue;
    return Flag{f.source, static_cast<std::uint8_t>(n)};
  }
  return std::nullopt;
}

// The number is not range-checked: Open 30 gives "t30open", which parseFlag refuses. recordKey
// relies on that round trip.
std::string flagName(Flag flag) {
  for (const Family& f : kFamilies) {
    if (f.source != flag.source) continue;
    if (f.count == 0) return std::string(f.prefix);
    return std::string(f.prefix) + std::to_string(flag.number) + std::string(f.suffix);
  }
  return {};
}

std::optional<Condition> parseCondition(std::string_view text) {
  const bool negated = text.starts_with('!');
  if (negated) text.remove_prefix(1);
  std::optional<Flag> flag = parseFlag(text);
  // Only one "!" was removed, so "!!t9open" fails here.
  if (!flag) return std::nullopt;
  return Condition{*flag, negated ? Want::Is0 : Want::Is1};
}

std::string conditionText(const Condition& c) {
  if (c.want == Want::Always) return {};
  return (c.want == Want::Is0 ? "!" : "") + flagName(c.flag);
}

}  // namespace er::rule
