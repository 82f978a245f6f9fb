/*
 * Collects log lines until they are taken, which empties the list, and echoes them if asked.
 */
#include "engine/debug_log.hpp"

#include <cstdio>

namespace er {

void DebugLog::line(std::string text) {
  if (echo) std::fprintf(stderr, "%s\n", text.c_str());
  lines_.push_back(std::move(text));
}

std::vector<std::string> DebugLog::take() {
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

}  // namespace er
