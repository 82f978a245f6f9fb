#pragma once

// What each fuzz target does with one input. The libFuzzer targets and the regression test
// share these, so an input that once broke something replays the same way without libFuzzer.
// Each returns the rule the input broke, or an empty text; memory faults and undefined
// behaviour are left to the sanitizers.

#include <string>
#include <string_view>

namespace er::fuzz {

// The bytes as a scene file, built with the game's component registry and the file checks
// over the real assets.
std::string sceneLoaderInput(std::string_view bytes);

// The bytes as the progress store file: loaded, saved and loaded again. A file the store
// cannot read must be set aside untouched, and the store must work afterwards either way.
std::string storeFileInput(std::string_view bytes);

// The bytes as console lines, run on the real app over the real assets with a memory store.
// Every line that is not blank or a comment gets exactly one line: `ok`, a value or an error.
std::string consoleInput(std::string_view bytes);

// Runs one libFuzzer input through `entry`; aborts (so that libFuzzer keeps the input) when
// a rule was broken.
int runFuzzInput(const char* target, std::string (*entry)(std::string_view),
                 const unsigned char* data, unsigned long size);

}  // namespace er::fuzz
