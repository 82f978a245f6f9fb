/*
 * Checks which strings count as web addresses and that Browser passes only those on. A table
 * drives isWebAddress directly; then a Browser built on a recording launcher and a log is given
 * two refused addresses and one accepted, and both recorders are read after the calls.
 */
#include <gtest/gtest.h>

#include "engine/browser.hpp"
#include "engine/debug_log.hpp"

namespace er {
namespace {

TEST(Browser, OnlyPlainHttpAndHttpsAddressesAreWebAddresses) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme matches in either case, but a blank or control character at any place, an empty
  // host or a host starting with a dash is refused.
  const std::vector<Case> cases = {
      {"https://example.com/cat-cabin/privacy", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/a?b=1&c=2#d", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"-flag", false},
      {"--help", false},
      {"https://exa mple.com", false},
      {"https://example.com/a b", false},
      {" https://example.com", false},
      {"https://example.com\n", false},
      {"https://example.com\t", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://-oProxyCommand=evil", false},
      {"http:/example.com", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"example.com", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << '"' << c.url << '"';
}

TEST(Browser, ARefusedAddressReachesNoOpenerAndIsLogged) {
  RecordingLauncher launcher;
  DebugLog log;
  Browser browser(launcher, log);
  EXPECT_FALSE(browser.open("file:///etc/passwd"));
  EXPECT_TRUE(launcher.take().empty());
  std::vector<std::string> lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("file:///etc/passwd"), std::string::npos);

  // A huge address is quoted in part, with its size.
  EXPECT_FALSE(browser.open("file:///" + std::string(1 << 20, 'x')));
  lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LT(lines[0].size(), 400u);
  EXPECT_NE(lines[0].find("(1048584 bytes)"), std::string::npos) << lines[0];

  EXPECT_TRUE(browser.open("https://example.com/privacy"));
  // Exact equality also shows that the huge address never reached the launcher.
  EXPECT_EQ(launcher.take(), std::vector<std::string>{"https://example.com/privacy"});
}

}  // namespace
}  // namespace er
