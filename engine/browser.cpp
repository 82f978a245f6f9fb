/*
 * Hands an address to the launcher only after checking its scheme, the first character of its host
 * and its bytes; otherwise it logs an abbreviated form and returns false.
 */
#include "engine/browser.hpp"

#include <cctype>
#include <cstdio>

#include "engine/debug_log.hpp"
#include "engine/json_text.hpp"

namespace er {

std::vector<std::string> RecordingLauncher::take() {
  std::vector<std::string> out;
  out.swap(opened_);
  return out;
}

bool isWebAddress(std::string_view url) {
  std::string_view rest;
  auto lowerStarts = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (lowerStarts("https://"))
    rest = url.substr(8);
  else if (lowerStarts("http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool Browser::open(const std::string& url) {
  if (!isWebAddress(url)) {
    log_.line("Refused to open a page that is not an http or https address: " + abbreviated(url));
    return false;
  }
  launcher_.launch(url);
  return true;
}

}  // namespace er
