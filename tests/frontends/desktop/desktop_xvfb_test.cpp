// The real program in a window on a virtual display (Xvfb), driven by xdotool: the title, a
// click on New game, the advert's close mark, the room's back wall, the back key, a resize,
// and SIGTERM, after which the progress file holds the room's keys. What the window shows is
// read from the display's frame buffer and compared with the same game's screenshots; the
// window's pictures are written next to the program, in desktop-shots/.

#ifdef ER_HAVE_DESKTOP

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "frontends/render/screenshot.hpp"
#include "game/shell/progress_keys.hpp"
#include "tests/support/fixture.hpp"

extern char** environ;

namespace er {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string onPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (access((dir + "/" + tool).c_str(), X_OK) == 0) return dir + "/" + tool;
  return {};
}

// Starts a program with extra environment entries; its output goes to `log`.
pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& log) {
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  envText.insert(envText.end(), env.begin(), env.end());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for a child; its exit status, or -1 if it is still running after `timeout`.
int waitFor(pid_t pid, std::chrono::milliseconds timeout) {
  auto end = Clock::now() + timeout;
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  } while (Clock::now() < end);
  return -1;
}

// Runs a tool on the display to the end; its output.
std::string run(const std::vector<std::string>& args, const std::string& display) {
  std::vector<std::string> all{"/usr/bin/env", "DISPLAY=" + display};
  all.insert(all.end(), args.begin(), args.end());
  return test::runProgram(all).out;
}

// Pixels as 0xRRGGBB.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> px;
  std::uint32_t at(int x, int y) const {
    return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
              static_cast<std::size_t>(x)];
  }
};

// The part of the virtual display's frame buffer (an XWD file that Xvfb keeps up to date)
// at x, y of the given size.
bool readScreen(const std::string& xwd, int x, int y, int w, int h, Image& out) {
  std::ifstream in(xwd, std::ios::binary);
  std::vector<unsigned char> head(100);
  if (!in.read(reinterpret_cast<char*>(head.data()), 100)) return false;
  auto field = [&](int i) {
    const unsigned char* p = &head[static_cast<std::size_t>(i) * 4];
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5),
                      bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
  if (bitsPerPixel != 32 || static_cast<int>(width) < x + w || static_cast<int>(height) < y + h)
    return false;
  std::size_t data = headerSize + colours * 12;
  out.width = w;
  out.height = h;
  out.px.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  std::vector<std::uint32_t> row(width);
  for (int r = 0; r < h; ++r) {
    in.seekg(static_cast<std::streamoff>(data + (static_cast<std::size_t>(y + r)) * bytesPerLine));
    if (!in.read(reinterpret_cast<char*>(row.data()), width * 4)) return false;
    for (int c = 0; c < w; ++c)
      out.px[static_cast<std::size_t>(r * w + c)] = row[static_cast<std::size_t>(x + c)] & 0xFFFFFF;
  }
  return true;
}

bool readPng(const std::string& path, Image& out) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    out.width = cairo_image_surface_get_width(s);
    out.height = cairo_image_surface_get_height(s);
    out.px.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
      auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                         y * cairo_image_surface_get_stride(s));
      for (int x = 0; x < out.width; ++x)
        out.px[static_cast<std::size_t>(y * out.width + x)] = row[x] & 0xFFFFFF;
    }
  }
  cairo_surface_destroy(s);
  return ok;
}

void writePng(const Image& image, const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                 y * cairo_image_surface_get_stride(s));
    for (int x = 0; x < image.width; ++x) row[x] = image.at(x, y);
  }
  cairo_surface_mark_dirty(s);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// Mean difference of the colour channels, 0 ... 255.
double difference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.px.size(); ++i)
    for (int shift : {0, 8, 16})
      sum += std::abs(static_cast<int>((a.px[i] >> shift) & 0xFF) -
                      static_cast<int>((b.px[i] >> shift) & 0xFF));
  return sum / (3.0 * static_cast<double>(a.px.size()));
}

// The integer stored under `key` in the progress file, or -1 (the game writes it meanwhile;
// the file is in WAL mode, so a reader does not disturb it).
int stored(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

// A virtual display with its frame buffer in a file.
class VirtualDisplay {
 public:
  VirtualDisplay(const std::string& xvfb, const std::string& dir, const std::string& log) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<std::string> args{xvfb,      "-displayfd", std::to_string(fds[1]),
                                  "-screen", "0",          "1200x2000x24",
                                  "-fbdir",  dir,          "-nolisten",
                                  "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
    frameBuffer_ = dir + "/Xvfb_screen0";
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitFor(pid_, 5000ms);
    }
  }
  const std::string& display() const { return display_; }
  const std::string& frameBuffer() const { return frameBuffer_; }

 private:
  pid_t pid_ = -1;
  std::string display_, frameBuffer_;
};

// What the same game shows at a moment, rendered by the console's screenshot.
Image expected(const std::vector<std::string>& commands, float scale, const std::string& dir,
               const std::string& name) {
  test::RealGame game;
  for (const std::string& c : commands) game(c);
  std::string error, path = dir + "/expected_" + name + ".png";
  Image image;
  EXPECT_TRUE(writeScreenshotScaled(game.app, path, scale, error)) << error;
  EXPECT_TRUE(readPng(path, image));
  return image;
}

class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = onPath("Xvfb");
    xdotool_ = onPath("xdotool");
    if (xvfb_.empty() || xdotool_.empty())
      GTEST_SKIP() << "Xvfb or xdotool is missing (apt-get install xvfb xdotool): the window "
                      "test is skipped";
    shots_ = std::filesystem::path(ER_BINARY).parent_path() / "desktop-shots";
    std::filesystem::create_directories(shots_);
  }

  // Waits until the window's area of the screen looks like `want`; the best difference seen.
  double waitForScreen(const VirtualDisplay& x, int left, int top, const Image& want,
                       std::chrono::milliseconds timeout, Image& seen) {
    double best = 255;
    auto end = Clock::now() + timeout;
    do {
      Image now;
      if (readScreen(x.frameBuffer(), left, top, want.width, want.height, now)) {
        double d = difference(now, want);
        if (d < best) {
          best = d;
          seen = now;
        }
        if (d < kSame) break;
      }
      std::this_thread::sleep_for(100ms);
    } while (Clock::now() < end);
    return best;
  }

  static constexpr double kSame = 2.0;  // mean channel difference of one picture drawn twice
  std::string xvfb_, xdotool_;
  std::filesystem::path shots_;
};

TEST_F(DesktopWindow, TitleNewGameRoomBackKeyResizeAndSigterm) {
  test::TempDir dir;
  VirtualDisplay x(xvfb_, dir.path(""), dir.path("xvfb.log"));
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  const std::string store = dir.path("progress.sqlite");
  pid_t game = start({ER_BINARY, "--store", store, "--window", "720x1280"},
                     {"DISPLAY=" + x.display()}, dir.path("game.log"));
  ASSERT_GT(game, 0);
  auto xdo = [&](std::vector<std::string> args) {
    args.insert(args.begin(), xdotool_);
    return run(args, x.display());
  };
  std::string window;
  for (auto end = Clock::now() + 20s; window.empty() && Clock::now() < end;) {
    window = xdo({"search", "--name", "Cosy Cat Cabin"});
    window = window.substr(0, window.find('\n'));
    if (window.empty()) std::this_thread::sleep_for(100ms);
  }
  ASSERT_FALSE(window.empty()) << test::readAll(dir.path("game.log"));
  std::string geometry = xdo({"getwindowgeometry", window});
  int left = 0, top = 0;
  ASSERT_EQ(
      std::sscanf(geometry.c_str() + geometry.find("Position: "), "Position: %d,%d", &left, &top),
      2)
      << geometry;
  auto click = [&](int px, int py) {
    xdo({"mousemove", "--window", window, std::to_string(px), std::to_string(py), "click", "1"});
  };

  const std::string tmp = dir.path("");
  Image title = expected({"wait 3"}, 1, tmp, "title");
  Image advert = expected({"wait 3", "press NewGameButton", "wait 5"}, 1, tmp, "advert");
  const std::vector<std::string> room{"wait 3", "press NewGameButton", "wait 5", "ad-close",
                                      "wait 3"};
  auto then = [&](std::vector<std::string> more) {
    more.insert(more.begin(), room.begin(), room.end());
    return more;
  };
  Image backWall = expected(room, 1, tmp, "room");
  Image counter = expected(then({"press USIRO_Counter2", "wait 1"}), 1, tmp, "counter");
  Image frontWall =
      expected(then({"press USIRO_Counter2", "wait 1", "press BackButton", "press BackButton"}),
               1.25f, tmp, "front");
  ASSERT_GT(difference(title, backWall), 20) << "the references must tell the screens apart";

  Image seen;
  EXPECT_LT(waitForScreen(x, left, top, title, 10s, seen), kSame) << "the title";
  writePng(seen, shots_ / "title.png");

  click(360, 880);  // New game
  const auto clicked = Clock::now();
  EXPECT_LT(waitForScreen(x, left, top, advert, 10s, seen), kSame) << "the sample interstitial";
  writePng(seen, shots_ / "interstitial.png");
  click(650, 70);  // its close mark

  // The room is loaded within 6 s of the click; the store makes that durable within about a
  // second.
  while (stored(store, dateKey()) != 1 && Clock::now() - clicked < 7s)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(stored(store, dateKey()), 1) << "the room was not reached within 6 s";
  EXPECT_LT(waitForScreen(x, left, top, backWall, 5s, seen), kSame) << "the back wall";
  writePng(seen, shots_ / "room_back_wall.png");

  // A close-up of the counter, then twice the back key, which taps the back control: back to
  // the back wall and round to the front wall. Then the window grows wider than the screen's
  // shape: the screen is drawn larger, sharp at its new size, between two bars.
  click(440, 513);  // the counter's middle part
  EXPECT_LT(waitForScreen(x, left, top, counter, 5s, seen), kSame) << "the counter close-up";
  writePng(seen, shots_ / "room_counter.png");
  xdo({"key", "--window", window, "Escape"});
  EXPECT_LT(waitForScreen(x, left, top, backWall, 5s, seen), kSame) << "back on the back wall";
  xdo({"key", "--window", window, "Escape"});
  xdo({"windowsize", window, "1000", "1600"});
  Image wide;
  EXPECT_LT(waitForScreen(x, left + 50, top, frontWall, 5s, wide), kSame)
      << "the front wall, letterboxed at 1000 x 1600";
  writePng(wide, shots_ / "room_front_wall_1000x1600.png");
  Image bar;
  ASSERT_TRUE(readScreen(x.frameBuffer(), left, top, 50, 1600, bar));
  EXPECT_EQ(bar.at(10, 800), 0u) << "the bar beside the screen is black";

  kill(game, SIGTERM);
  EXPECT_EQ(waitFor(game, 10s), 0) << test::readAll(dir.path("game.log"));

  // The progress was made durable on the way out: the date and, once the room's managers
  // keep them, the 108 keys of the room.
  EXPECT_EQ(stored(store, dateKey()), 1);
  test::RealGame inRoom;
  for (const std::string& c : room) inRoom(c);
  bool managers = inRoom.rt().find("MoveManager") && inRoom.rt().find("ItemManager");
  if (managers) {
    int missing = 0;
    for (int i = 0; i < kDateKeyIndex; ++i)
      if (stored(store, progressKeys()[static_cast<std::size_t>(i)].name) < 0) ++missing;
    EXPECT_EQ(missing, 0) << "of the " << kDateKeyIndex << " room keys";
  }
  std::printf("window pictures in %s\n", shots_.c_str());
}

}  // namespace
}  // namespace er

#endif  // ER_HAVE_DESKTOP
