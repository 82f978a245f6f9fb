#include "frontends/web/browser_store.hpp"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/record_text.hpp"

namespace er {

namespace {

// The page's store (store.js) through game.js's hooks: the texts it read before the game
// started ("progress", "previous", and "legacy" from localStorage), or null; the caller
// frees the text. Saving answers 1 when the page took the record (it makes it durable and
// retries by itself), 0 when the browser keeps no storage for the page.
// clang-format off
EM_JS(char*, storeRead, (const char* key), {
  const text = Module.hooks.storeRead(UTF8ToString(key));
  if (text === null || text === undefined) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(int, storeSave, (const char* text), {
  return Module.hooks.storeSave(UTF8ToString(text));
});
EM_JS(void, storeSetAside, (const char* text), {
  Module.hooks.storeSetAside(UTF8ToString(text));
});
// The page's trouble as an index of kTroubleCodes, and how often it changed.
EM_JS(int, storeTrouble, (), { return Module.hooks.storeTrouble(); });
EM_JS(int, storeTroubleSerial, (), { return Module.hooks.storeTroubleSerial(); });
// clang-format on

// In the order store.js numbers them.
constexpr StoreTrouble kTroubles[] = {StoreTrouble::None, StoreTrouble::DiskFull,
                                      StoreTrouble::StorageRefused, StoreTrouble::DiskError};

bool read(const char* key, std::string& out) {
  char* raw = storeRead(key);
  if (!raw) return false;
  out = raw;
  std::free(raw);
  return true;
}

}  // namespace

bool parseStoreRecord(const std::string& text, StoreSnapshot& out) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  StoreSnapshot record;
  for (const auto& [name, value] : j.items()) {
    if (!value.is_number_integer()) return false;
    std::int64_t v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
      return false;
    record[name] = static_cast<std::int32_t>(v);
  }
  out = std::move(record);
  return true;
}

StoreSnapshot BrowserStore::load() {
  StoreSnapshot record;
  std::string text;
  StoreNotice notice = StoreNotice::None;
  if (read("progress", text)) {
    if (parseSealedRecordText(text, record)) return record;
    storeSetAside(text.c_str());
    std::fprintf(stderr, "The saved game in the browser's storage is damaged; it was set aside.\n");
    std::string previous;
    notice = read("previous", previous) && parseSealedRecordText(previous, record)
                 ? StoreNotice::WentBack
                 : StoreNotice::StartedAfresh;
  } else if (read("legacy", text)) {
    // An earlier build's record in localStorage: moved into IndexedDB now.
    if (parseStoreRecord(text, record)) {
      save(record);
      return record;
    }
    storeSetAside(text.c_str());
    std::fprintf(stderr, "The saved game in localStorage is unreadable; it was set aside.\n");
    notice = StoreNotice::NotASave;
  }
  if (notice != notice_) {
    notice_ = notice;
    ++noticeSerial_;
  }
  return record;
}

bool BrowserStore::save(const StoreSnapshot& snapshot) {
  return storeSave(sealedRecordText(snapshot).c_str()) != 0;
}

StoreStatus BrowserStore::status() const {
  StoreStatus s;
  const int trouble = storeTrouble();
  if (trouble > 0 && trouble < static_cast<int>(std::size(kTroubles)))
    s.trouble = kTroubles[trouble];
  s.notice = notice_;
  s.serial = static_cast<std::uint32_t>(storeTroubleSerial()) * 16 + noticeSerial_;
  return s;
}

}  // namespace er
