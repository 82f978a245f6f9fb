/*
 * Keeps the progress record and the settings as texts in localStorage, through two script hooks
 * that copy strings across the WebAssembly boundary. Progress is checked as JSON on loading and
 * serialised on saving, while the settings text passes through as it is. Both readers copy the
 * text the script allocated into a std::string and then free it.
 */
#include "frontends/web/local_storage_store.hpp"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace er {

namespace {

// The page's script reads and writes localStorage (game.js, storageGet and storageSet):
// the stored text, or null when the key is absent or the storage cannot be read (private
// browsing, storage switched off); the caller frees the text. Setting answers 1 when stored.
// clang-format off
EM_JS(char*, storageGet, (const char* key), {
  const text = Module.hooks.storageGet(UTF8ToString(key));
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(int, storageSet, (const char* key, const char* text), {
  return Module.hooks.storageSet(UTF8ToString(key), UTF8ToString(text));
});
// clang-format on

}  // namespace

// Entries gather in a local record and reach `out` only once all have passed, so a refusal leaves
// the caller's snapshot as it was.
bool parseStoreRecord(const std::string& text, StoreSnapshot& out) {
  // With exceptions turned off by the last argument, malformed text comes back as a discarded
  // value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  StoreSnapshot record;
  for (const auto& [name, value] : j.items()) {
    if (!value.is_number_integer()) return false;
    std::int64_t v = value.get<std::int64_t>();
    // The range is checked at 64 bits, before the narrowing cast: 2147483648 is refused instead of
    // wrapping.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
      return false;
    record[name] = static_cast<std::int32_t>(v);
  }
  out = std::move(record);
  return true;
}

std::string storeRecordText(const StoreSnapshot& snapshot) {
  // Starting from an object makes an empty snapshot "{}"; a default json value would be written as
  // "null", which parseStoreRecord refuses.
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [name, value] : snapshot) j[name] = value;
  return j.dump();
}

StoreSnapshot LocalStorageStore::load() {
  char* raw = storageGet(key_.c_str());
  if (!raw) return {};
  std::string text = raw;
  std::free(raw);
  StoreSnapshot record;
  if (parseStoreRecord(text, record)) return record;
  std::string aside = key_ + ".unreadable";
  bool kept = storageSet(aside.c_str(), text.c_str()) != 0;
  std::fprintf(stderr,
               "The progress record in localStorage[\"%s\"] is unreadable; %s. The game starts "
               "from an empty record.\n",
               key_.c_str(),
               kept ? ("it was copied to \"" + aside + "\"").c_str()
                    : "it could not be copied aside and stays where it is until the next save");
  return {};
}

bool LocalStorageStore::save(const StoreSnapshot& snapshot) {
  std::string text = storeRecordText(snapshot);
  if (storageSet(key_.c_str(), text.c_str())) {
    // A success rearms the warning, so a later run of failures is reported once again.
    warned_ = false;
    return true;
  }
  if (!warned_)
    std::fprintf(stderr, "The progress record could not be saved in localStorage; retrying.\n");
  warned_ = true;
  return false;
}

std::optional<std::string> LocalStorageSettings::read() {
  char* raw = storageGet(key_.c_str());
  // No value means no entry was read, which differs from an entry holding an empty text.
  if (!raw) return std::nullopt;
  std::string text = raw;
  std::free(raw);
  return text;
}

bool LocalStorageSettings::write(const std::string& text) {
  return storageSet(key_.c_str(), text.c_str()) == 1;
}

}  // namespace er
