/*
 * Hands each libFuzzer input to the scene loader check through runFuzzInput.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return er::fuzz::runFuzzInput("fuzz_scene_loader", er::fuzz::sceneLoaderInput, data, size);
}
