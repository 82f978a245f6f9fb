#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace er {

class DebugLog;

// Hands a web address to the system's browser.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  virtual void launch(const std::string& url) = 0;
};

// Records addresses instead of opening them (console, tests).
class RecordingLauncher : public UrlLauncher {
 public:
  void launch(const std::string& url) override { opened_.push_back(url); }
  std::vector<std::string> take();

 private:
  std::vector<std::string> opened_;
};

// Only plain http and https addresses pass: a scheme, "//", a host, no spaces or control
// characters. Anything else could make the opener run a program or open a local file.
bool isWebAddress(std::string_view url);

// Opens web pages for the game: refuses what is not a web address with a log line.
class Browser {
 public:
  Browser(UrlLauncher& launcher, DebugLog& log) : launcher_(launcher), log_(log) {}
  bool open(const std::string& url);

 private:
  UrlLauncher& launcher_;
  DebugLog& log_;
};

}  // namespace er
