/*
 * Works on the store's files through plain POSIX calls: a flock guards the writer, new contents go
 * to a sibling file that is renamed into place, and a bad file is renamed away with its side
 * files. An errno meant for the caller is copied before a later close or unlink can change it.
 * troubleAt turns such an errno, with SQLite's code, into a StoreTrouble by probing the path again
 * through openError. Only GameLock keeps state between calls, in its descriptor and last error.
 */
#include "native/store_files.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/record_text.hpp"

namespace er {

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& path) {
  std::string parent = fs::path(path).parent_path().string();
  // A bare name such as "save.db" has an empty parent, and opening an empty path fails, so "."
  // stands for it.
  return parent.empty() ? "." : parent;
}

bool writeWhole(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 sets no errno, yet replaceFile reports errno as the cause, so one is
      // supplied.
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

GameLock::~GameLock() {
  release();
}

void GameLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

GameLock::Result GameLock::take() {
  if (fd_ >= 0) {
    if (fileIdOf(path_) == FileId{}) {
      // Gone with its folder: a lock on a removed file keeps out nobody.
    } else {
      struct stat held {};
      // The path may name a different file by now, and a lock on the old inode would not stop a
      // game that opens the new one, so the ids must match.
      if (::fstat(fd_, &held) == 0 && fileIdOf(path_) == FileId{held.st_dev, held.st_ino})
        return Result::Held;
    }
    release();
  }
  std::error_code ec;
  fs::create_directories(folderOf(path_), ec);
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);  // a lock file we may not write
  if (fd < 0) {
    error_ = errno;
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error_ = errno;
    ::close(fd);
    return error_ == EWOULDBLOCK ? Result::OtherGame : Result::Failed;
  }
  fd_ = fd;
  error_ = 0;
  return Result::Held;
}

FileId fileIdOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino};
}

bool mayBeDatabase(const std::string& path, int& error) {
  static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the header's 16 bytes
  error = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    error = errno;
    return false;
  }
  char head[sizeof kMagic] = {};
  std::size_t got = 0;
  while (got < sizeof head) {
    ssize_t n = ::read(fd, head + got, sizeof head - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (error) return false;
  // A file of 1 to 15 bytes is refused with error 0, while an empty one passes, since SQLite opens
  // it as a new database.
  return got == 0 || (got == sizeof head && std::memcmp(head, kMagic, sizeof kMagic) == 0);
}

std::string setFileAside(const std::string& path, int& error) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  // Never onto an earlier file set aside: two bad files within one second keep both.
  std::string base = path + ".unreadable-" + std::to_string(stamp);
  std::string aside = base;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name. The
  // tries run base, base-2, base-3.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.value();
    return {};
  }
  // A journal left at the old path could be applied to the next database made there, so the side
  // files follow. Their failures are ignored because the main file has already moved.
  for (const char* extra : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(path + extra, ignored)))
      fs::rename(path + extra, aside + extra, ignored);
  }
  error = 0;
  return aside;
}

bool replaceFile(const std::string& path, const std::string& bytes, int& error) {
  const std::string fresh = path + ".new";
  int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno;
    return false;
  }
  // The bytes must reach the disk before the rename, or a crash could leave the real name on an
  // incomplete file.
  bool ok = writeWhole(fd, bytes) && ::fsync(fd) == 0;
  error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(fresh.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(fresh.c_str());
    return false;
  }
  // The rename itself is durable once the folder is synced.
  int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::string previousPath(const std::string& storePath) {
  return storePath + ".previous";
}

bool readPreviousRecord(const std::string& storePath, StoreSnapshot& out) {
  std::ifstream in(previousPath(storePath), std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  return parseSealedRecordText(text.str(), out);
}

int openError(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

void matchSideFiles(const std::string& path) {
  struct stat store {};
  if (::stat(path.c_str(), &store) != 0 || openError(path, O_RDWR) != 0) return;
  for (const char* extra : {"-wal", "-shm"}) {
    const std::string side = path + extra;
    struct stat st {};
    // The modes are joined, so a 0444 side file beside a 0644 store becomes 0644 and loses no
    // right it had. The mask drops the file type bits.
    if (::stat(side.c_str(), &st) == 0 && openError(side, O_RDWR) == EACCES)
      ::chmod(side.c_str(), (st.st_mode | store.st_mode) & 0777);
  }
}

StoreTrouble troubleAt(const std::string& path, int sqliteCode, int error) {
  // The low byte of an extended code is its primary code: SQLITE_READONLY_DIRECTORY is 1544, and
  // 1544 & 0xff gives 8, SQLITE_READONLY.
  const int primary = sqliteCode & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreTrouble::Locked;
  if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT || error == EFBIG)
    return StoreTrouble::DiskFull;
  if (error == EROFS || sqliteCode == SQLITE_READONLY_DIRECTORY)
    return StoreTrouble::ReadOnlyFolder;
  const std::string folder = folderOf(path);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return StoreTrouble::FolderGone;
  const bool permission = error == EACCES || error == EPERM || primary == SQLITE_READONLY ||
                          primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
                          primary == SQLITE_AUTH;
  if (permission && fs::exists(path, ec)) {
    if (openError(path, O_RDONLY) != 0) return StoreTrouble::NoAccess;
    // The file, or the side files SQLite keeps beside it.
    for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
      int e = fs::exists(file, ec) ? openError(file, O_RDWR) : 0;
      if (e != 0) return e == EROFS ? StoreTrouble::ReadOnlyFolder : StoreTrouble::ReadOnlyFile;
    }
  }
  // SQLite creates its side files in the folder, so even a writable store fails in a folder that
  // is not. A store that does not exist yet is also judged here. AT_EACCESS tests the effective
  // ids, as open does.
  if (permission && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return StoreTrouble::ReadOnlyFolder;
  return StoreTrouble::DiskError;
}

}  // namespace er
