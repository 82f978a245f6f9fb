/*
 * Gives the SQLite store arbitrary bytes as its file and returns the first broken rule, or an
 * empty string. One store loads the bytes and saves a changed record, then a second store on the
 * same path must read that record back. If the first store set the file aside, that copy must
 * still hold the input bytes after both rounds.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "fuzz/entries.hpp"
#include "native/sqlite_store.hpp"

namespace er::fuzz {

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, emptied before every input and removed at exit.
class Scratch {
 public:
  Scratch() : dir_(fs::temp_directory_path() / ("er-fuzz-store-" + std::to_string(::getpid()))) {}
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string fresh() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    // A failed removal is ignored above, but a failed creation throws.
    fs::create_directories(dir_);
    return (dir_ / "progress.sqlite").string();
  }

 private:
  fs::path dir_;
};

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The explicit length keeps the terminating zero, the 16th byte of the header.
const std::string_view kMagic{"SQLite format 3\0", 16};

// A key the record never holds, so that the save below always changes the file.
const std::string kMarker = "FUZZ_MARKER";

}  // namespace

std::string storeFileInput(std::string_view bytes) {
  static Scratch scratch;
  const std::string path = scratch.fresh();
  writeBytes(path, bytes);

  StoreSnapshot first, written;
  std::string aside;
  {
    // The inner scope destroys this store before the path is opened again, so the second load
    // cannot lean on its state.
    SqliteStore store(path);
    first = store.load();
    aside = store.setAside();
    if (!store.status().saving()) return "the store cannot save into a folder it may write";
    if (!aside.empty() && !first.empty()) return "a file set aside still gave a record";
    // Empty input is exempt because SQLite takes a zero-length file as an empty database. Input
    // under 16 bytes gives a shorter substr and so never matches.
    if (aside.empty() && !bytes.empty() && bytes.substr(0, kMagic.size()) != kMagic)
      return "bytes that are no database at all were taken for the record";
    written = first;
    written[kMarker] = static_cast<std::int32_t>(bytes.size());
    if (!store.save(written)) return "a save after loading failed";
  }
  if (!aside.empty() && bytesOf(aside) != bytes)
    return "the file set aside is not the file that was there";

  SqliteStore again(path);
  StoreSnapshot second = again.load();
  if (!again.setAside().empty()) return "the file the store itself wrote was set aside";
  if (second != written) return "the next load does not read back what was saved";
  if (!aside.empty() && bytesOf(aside) != bytes) return "the file set aside was touched later";
  return {};
}

}  // namespace er::fuzz
