#include "frontends/web/local_storage_settings.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace er {

namespace {

// The stored text, or null when there is none or the storage cannot be read (private
// browsing, storage switched off); the caller frees the text. Setting answers 1 when stored.
// clang-format off
EM_JS(char*, settingsGet, (const char* key), {
  let text = null;
  try {
    text = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    console.warn(`The settings cannot be read: ${e}`);
  }
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(int, settingsSet, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

std::optional<std::string> LocalStorageSettings::read() {
  char* raw = settingsGet(key_.c_str());
  if (!raw) return std::nullopt;
  std::string text = raw;
  std::free(raw);
  return text;
}

bool LocalStorageSettings::write(const std::string& text) {
  return settingsSet(key_.c_str(), text.c_str()) == 1;
}

}  // namespace er
