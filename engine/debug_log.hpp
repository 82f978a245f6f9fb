#pragma once

#include <string>
#include <vector>

namespace er {

// Debug log lines, kept until read (the console's `log`) and echoed to standard error when
// asked.
class DebugLog {
 public:
  void line(std::string text);
  std::vector<std::string> take();
  bool echo = false;

 private:
  std::vector<std::string> lines_;
};

}  // namespace er
