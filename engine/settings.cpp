/*
 * Reads the settings out of JSON text and looks up the text ones by dotted name. parseSettings
 * checks one field after another and stops at the first bad one. It fills `out` as it goes, so
 * `out` is complete only after a true result. Keys it does not ask for are ignored.
 */
#include "engine/settings.hpp"

#include <nlohmann/json.hpp>

namespace er {

const std::string* Settings::text(const std::string& dotted) const {
  if (dotted == "privacyPolicyUrl") return &privacyPolicyUrl;
  if (dotted == "storePageUrl") return &storePageUrl;
  // rfind from position 0 can match only at the start; substr(8) then drops "adUnits.", so
  // "adUnits.banner" looks up "banner".
  if (dotted.rfind("adUnits.", 0) == 0) {
    auto it = adUnits.find(dotted.substr(8));
    if (it != adUnits.end()) return &it->second;
  }
  return nullptr;
}

bool parseSettings(const std::string& jsonText, Settings& out, std::string& error) {
  // The last argument turns parse exceptions off: broken text comes back as a discarded value
  // instead.
  auto doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto text = [&](const char* key, std::string& into) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) {
      error = std::string("\"") + key + "\" must be a text";
      return false;
    }
    into = it->get<std::string>();
    return true;
  };
  if (!text("privacyPolicyUrl", out.privacyPolicyUrl) || !text("storePageUrl", out.storePageUrl))
    return false;
  auto units = doc.find("adUnits");
  if (units == doc.end() || !units->is_object()) {
    error = "\"adUnits\" must be an object of texts";
    return false;
  }
  for (auto& [k, v] : units->items()) {
    if (!v.is_string()) {
      error = "\"adUnits." + k + "\" must be a text";
      return false;
    }
    out.adUnits[k] = v.get<std::string>();
  }
  auto taps = doc.find("shortcutTapCount");
  if (taps == doc.end() || !taps->is_number_integer() || taps->get<int>() < 1) {
    error = "\"shortcutTapCount\" must be a whole number of at least 1";
    return false;
  }
  out.shortcutTapCount = taps->get<int>();
  return true;
}

}  // namespace er
