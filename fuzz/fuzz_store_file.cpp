/*
 * Passes each libFuzzer input to the store file check through the shared runner.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return er::fuzz::runFuzzInput("fuzz_store_file", er::fuzz::storeFileInput, data, size);
}
