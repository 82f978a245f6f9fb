/*
 * Keeps named settings in one JSON object in memory and rewrites it whole through the backing at
 * each change. The constructor fills the object once; the getters then read memory alone, and each
 * setter changes its entry and ends in save. A value of another type than the one asked for counts
 * as absent.
 */
#include "engine/player_settings.hpp"

#include <nlohmann/json.hpp>

namespace er {

struct PlayerSettings::Values {
  nlohmann::json object = nlohmann::json::object();
};

PlayerSettings::PlayerSettings(SettingsBacking& backing)
    : backing_(backing), values_(std::make_unique<Values>()) {
  if (std::optional<std::string> text = backing_.read()) {
    // With exceptions turned off, malformed text gives a discarded value, and the object stays
    // empty.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // Entries this build does not know stay as they are, for the build that wrote them.
    if (!j.is_discarded() && j.is_object()) values_->object = std::move(j);
  }
}

PlayerSettings::~PlayerSettings() = default;

bool PlayerSettings::flag(std::string_view key, bool fallback) const {
  auto it = values_->object.find(key);
  return it != values_->object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::optional<std::int64_t> PlayerSettings::number(std::string_view key) const {
  auto it = values_->object.find(key);
  // A stored 3.0 is a float to the library, so it gives none, not 3.
  if (it == values_->object.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

std::optional<std::string> PlayerSettings::text(std::string_view key) const {
  auto it = values_->object.find(key);
  if (it == values_->object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool PlayerSettings::setFlag(std::string_view key, bool value) {
  values_->object[std::string(key)] = value;
  return save();
}

bool PlayerSettings::setNumber(std::string_view key, std::int64_t value) {
  values_->object[std::string(key)] = value;
  return save();
}

bool PlayerSettings::setText(std::string_view key, std::string_view value) {
  values_->object[std::string(key)] = std::string(value);
  return save();
}

bool PlayerSettings::save() {
  return backing_.write(values_->object.dump(2) + "\n");
}

}  // namespace er
