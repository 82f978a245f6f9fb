/*
 * Turns a broken rule into a crash the fuzzer can record: an empty answer returns 0, any text is
 * printed before aborting.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/entries.hpp"

namespace er::fuzz {

int runFuzzInput(const char* target, std::string (*entry)(std::string_view),
                 const unsigned char* data, unsigned long size) {
  std::string broken = entry({reinterpret_cast<const char*>(data), size});
  if (broken.empty()) return 0;
  std::fprintf(stderr, "%s: %s\n", target, broken.c_str());
  std::abort();
}

}  // namespace er::fuzz
