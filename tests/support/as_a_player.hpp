#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace er::test {

// Lowers the calling thread's power to pass over file permissions, and that of the threads it
// starts (the store's own), so that a test run as root meets a read-only file as a player
// does. For a user without that power it changes nothing.
class AsAPlayer {
 public:
  AsAPlayer() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    std::memcpy(lowered_, saved_, sizeof lowered_);
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered_[cap / 32].effective &= ~(1u << (cap % 32));
    lower();
  }
  ~AsAPlayer() { restore(); }
  void lower() { lowered = syscall(SYS_capset, &header_, lowered_) == 0; }
  // Back to the test's own powers, to look at the files as they are.
  void restore() {
    if (lowered) syscall(SYS_capset, &header_, saved_);
    lowered = false;
  }
  AsAPlayer(const AsAPlayer&) = delete;
  AsAPlayer& operator=(const AsAPlayer&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{}, lowered_[2]{};
  bool lowered = false;
};

}  // namespace er::test
