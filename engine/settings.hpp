#pragma once

#include <map>
#include <string>

namespace er {

// The build's settings, read from the assets' settings file.
struct Settings {
  std::string privacyPolicyUrl;
  std::string storePageUrl;
  std::map<std::string, std::string> adUnits;  // "banner", "interstitial", "reward", "reward2"
  int shortcutTapCount = 5;

  // Looks up a setting by its dotted name ("adUnits.banner"); null if there is none.
  const std::string* text(const std::string& dotted) const;
};

// Parses the settings file; on failure returns false and says why in `error`.
bool parseSettings(const std::string& jsonText, Settings& out, std::string& error);

}  // namespace er
