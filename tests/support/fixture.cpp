/*
 * Builds the worlds that tests run in and the helpers around them. Probe, Needy and Ear are small
 * components; Probe and Ear write what happens to them into one shared trace, which each new World
 * empties. World runs a Runtime on scenes held in memory, while RealGame starts the whole app on
 * the real assets and drives it through console commands. The rest runs child programs over pipes
 * and handles temporary directories and files.
 */
#include "tests/support/fixture.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/scene_loader.hpp"
#include "game/register.hpp"

namespace er::test {

std::vector<std::string>& trace() {
  static std::vector<std::string> lines;
  return lines;
}

// ---- Probe and Needy ---------------------------------------------------------------------

const ComponentType& Probe::staticType() {
  // The four letters share one method: the second argument of each registration is the character
  // that Letter receives. The names passed to invoke() further down are all registered here.
  static const ComponentType t = TypeBuilder<Probe>("Probe")
                                     .field<&Probe::count>("count")
                                     .field<&Probe::steps>("steps")
                                     .field<&Probe::stepDelay>("stepDelay")
                                     .field<&Probe::delay>("delay")
                                     .field<&Probe::next>("next")
                                     .field<&Probe::list_In>("list_In")
                                     .handler<&Probe::Tap>("Tap")
                                     .handler<&Probe::Mark>("Mark")
                                     .handler<&Probe::Letter>("A", 'A')
                                     .handler<&Probe::Letter>("B", 'B')
                                     .handler<&Probe::Letter>("C", 'C')
                                     .handler<&Probe::Letter>("D", 'D')
                                     .handler<&Probe::Work>("Work")
                                     .handler<&Probe::Twice>("Twice")
                                     .handler<&Probe::Ordered>("Ordered")
                                     .handler<&Probe::ChainStart>("ChainStart")
                                     .handler<&Probe::ChainStep>("ChainStep")
                                     .handler<&Probe::Load>("Load")
                                     .handler<&Probe::LoadLater>("LoadLater")
                                     .build();
  return t;
}

void Probe::record(const std::string& what) {
  trace().push_back(gameObject().name + "." + what);
}

void Probe::start() {
  record("start");
}

void Probe::Tap() {
  ++count;
  record("Tap");
}

// The time goes into the trace line, so a test can tell when the call ran and not only that it
// did.
void Probe::Mark() {
  record("Mark@" + std::to_string(runtime().now()));
}

void Probe::Letter(int letter) {
  record(std::string(1, static_cast<char>(letter)));
}

void Probe::Work() {
  // Two separate steps, so that a call cut short or merged with another would show.
  int n = ++count;
  record("Work:" + std::to_string(n));
  record("Work:" + std::to_string(n) + " done");
}

// Both calls carry the same name and delay, so two equal requests are pending together. If both
// run, count rises by two and the trace holds two separate pairs of Work lines.
void Probe::Twice() {
  invoke("Work", delay);
  invoke("Work", delay);
}

// Asked for as A, B, C, D, but with a delay of 1 the calls B and D fall due at 1, and A and C at
// 2. Running by due time, with ties in the order of asking, gives B, D, A, C.
void Probe::Ordered() {
  invoke("A", 2 * delay);
  invoke("B", delay);
  invoke("C", 2 * delay);
  invoke("D", delay);
}

void Probe::ChainStart() {
  // ChainStep counts its runs by the size of this list, so times left from an earlier chain would
  // end the new one early.
  chainTimes.clear();
  invoke("ChainStep", stepDelay);
}

void Probe::ChainStep() {
  chainTimes.push_back(runtime().now());
  // The time is stored before this check, so a chain runs at least once even when steps is 0. With
  // steps at 3, the first and second runs ask for another and the third stops.
  if (static_cast<int>(chainTimes.size()) < steps) invoke("ChainStep", stepDelay);
}

void Probe::Load() {
  record("Load");
  runtime().requestSceneLoad(next);
}

void Probe::LoadLater() {
  invoke("Load", delay);
}

// Only the first two fields are registered with a requirement; the other three are plain, so a
// scene can be tried with either kind left out.
const ComponentType& Needy::staticType() {
  static const ComponentType t = TypeBuilder<Needy>("Needy")
                                     .field<&Needy::target_Go>("target_Go", kRequired)
                                     .field<&Needy::list_Go>("list_Go", requiredList(2))
                                     .field<&Needy::face_Sp>("face_Sp")
                                     .field<&Needy::sound_Oto>("sound_Oto")
                                     .field<&Needy::count_In>("count_In")
                                     .build();
  return t;
}

const ComponentType& Ear::staticType() {
  static const ComponentType t = TypeBuilder<Ear>("Ear").build();
  return t;
}

void Ear::tapped(const SceneObject& button) {
  trace().push_back(gameObject().name + ".heard " + button.name);
}

void registerTestComponents(ComponentRegistry& registry) {
  registerGameComponents(registry);
  registry.add(Probe::staticType());
  registry.add(Needy::staticType());
  registry.add(Ear::staticType());
}

std::string assetsDir() {
  return ER_SOURCE_DIR "/assets";
}

std::unique_ptr<Scene> buildScene(const std::string& text, std::vector<std::string>& errors,
                                  const std::string& file, const std::string& assetRoot) {
  // These three are static, so the registry is filled once and every call shares the same assets
  // and settings.
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    registerTestComponents(r);
    return r;
  }();
  static AssetRegistry assets;
  static Settings settings;
  SceneLoader loader({&registry, &assets, &settings, assetRoot, 20});
  return loader.build(file, text, errors);
}

// ---- World -------------------------------------------------------------------------------

World::World(std::map<std::string, std::string> scenes) : scenes_(std::move(scenes)) {
  // The trace is global to the process, so lines from an earlier test would otherwise show up in
  // this one.
  trace().clear();
  registerTestComponents(registry);
  settings.privacyPolicyUrl = "https://example.com/privacy";
  // The source reads the scenes of this very World through the captured pointer. An unknown name
  // gives nullopt; a known one gets ".json" added as its file name.
  SceneSource source = [this](std::string_view name) -> std::optional<SceneFile> {
    auto it = scenes_.find(std::string(name));
    if (it == scenes_.end()) return std::nullopt;
    return SceneFile{it->first + ".json", it->second};
  };
  runtime_ = std::make_unique<Runtime>(Services{store, audio, browser, ads, log, assets, settings,
                                                registry, source, std::string(), nullptr});
}

World::~World() = default;

bool World::load(const std::string& name) {
  std::vector<std::string> errors;
  bool ok = runtime_->loadScene(name, errors);
  // A failed load marks the test as failed but does not stop it; the caller also gets false. The
  // "?" covers a failure that left no message, where front() on an empty list would be undefined.
  EXPECT_TRUE(ok) << "scene " << name
                  << " did not load: " << (errors.empty() ? std::string("?") : errors.front());
  return ok;
}

SceneObject& World::object(const std::string& name) {
  SceneObject* o = runtime_->find(name);
  if (!o) throw std::runtime_error("the test scene has no object " + name);
  return *o;
}

void World::frames(int n, std::int64_t dtMicros) {
  for (int i = 0; i < n; ++i) runtime_->frame(dtMicros);
}

// The last frame is cut short so that the total is exact: 50000 in steps of 16667 runs 16667,
// 16667 and 16666. The step must be above zero, or the loop would not end.
void World::advance(std::int64_t micros, std::int64_t dtMicros) {
  while (micros > 0) {
    std::int64_t step = std::min(dtMicros, micros);
    runtime_->frame(step);
    micros -= step;
  }
}

std::string World::tap(float x, float y) {
  const SceneObject* o = runtime_->tap({x, y});
  return o ? o->name : "null";
}

// ---- RealGame ----------------------------------------------------------------------------

namespace {
AppConfig realConfig(AdFill ads) {
  AppConfig config;
  config.assetRoot = assetsDir();
  config.ads = ads;
  return config;
}

// Returns the store it was given, so the seed can be saved inside the initializer list, before the
// app is constructed on that store. An empty seed saves nothing.
MemoryDurableStore& seeded(MemoryDurableStore& durable, const StoreSnapshot& seed) {
  if (!seed.empty()) durable.save(seed);
  return durable;
}
}  // namespace

RealGame::RealGame(const StoreSnapshot& seed, std::int64_t frameMicros, ScreenshotWriter shot,
                   AdFill ads)
    : app(realConfig(ads), seeded(durable, seed)), console(app, frameMicros, std::move(shot)) {
  std::vector<std::string> errors;
  if (!app.start(errors))
    throw std::runtime_error("the game did not start: " +
                             (errors.empty() ? std::string("?") : errors.front()));
}

std::string RealGame::operator()(const std::string& command) {
  return console.execute(command).answer;
}

void RealGame::expect(const std::vector<std::pair<std::string, std::string>>& transcript) {
  // A wrong answer is reported with its command and the remaining commands still run.
  for (const auto& [command, answer] : transcript) EXPECT_EQ((*this)(command), answer) << command;
}

// ---- child processes ---------------------------------------------------------------------

int spawn(const std::vector<std::string>& args, int& toChild, int& fromChild, int* errFromChild) {
  // The error pair starts at -1 so that the closing loop in the child can skip it when no error
  // pipe was asked for.
  int in[2], out[2], err[2] = {-1, -1};
  if (pipe(in) || pipe(out) || (errFromChild && pipe(err))) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    if (errFromChild) dup2(err[1], 2);
    // The copies on 0, 1 and 2 are enough. If the child kept the write end of its own input, it
    // would never see that input end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
      if (fd >= 0) close(fd);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The first argument is used as the path itself, with no search through PATH. execv returns
    // only on failure; _exit then leaves without running the exit handlers or flushing the buffers
    // copied from the parent.
    execv(argv[0], argv.data());
    _exit(127);
  }
  // A child that dies early must fail the test, not kill it on the next write.
  signal(SIGPIPE, SIG_IGN);
  // The parent must drop the child's ends: while it held the write end of the output, reading
  // would never reach the end.
  close(in[0]);
  close(out[1]);
  toChild = in[1];
  fromChild = out[0];
  if (errFromChild) {
    close(err[1]);
    *errFromChild = err[0];
  }
  // The caller has to wait for this process, as runProgram does.
  return pid;
}

ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input) {
  int inFd = -1, outFd = -1, errFd = -1;
  pid_t pid = spawn(args, inFd, outFd, &errFd);
  ProgramRun run;
  std::size_t written = 0;
  // With nothing to send, closing at once lets the child see the end of its input.
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  }
  // Feed and drain at once, so that neither side blocks on a full pipe.
  while (outFd >= 0 || errFd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
    if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
    if (poll(fds, static_cast<nfds_t>(n), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      // Any event counts, not just the one asked for: a hang-up also has to reach the read below,
      // which then returns 0 and closes the descriptor.
      if (!fds[i].revents) continue;
      int fd = fds[i].fd;
      if (fd == inFd) {
        ssize_t k = write(fd, input.data() + written, input.size() - written);
        if (k > 0) written += static_cast<std::size_t>(k);
        // Closing after the last byte tells the child that its input is complete. A failed write,
        // such as to a child that has exited, ends the feeding as well.
        if (k < 0 || written == input.size()) {
          close(fd);
          inFd = -1;
        }
        continue;
      }
      char buf[4096];
      ssize_t k = read(fd, buf, sizeof buf);
      if (k <= 0) {
        close(fd);
        (fd == outFd ? outFd : errFd) = -1;
      } else {
        (fd == outFd ? run.out : run.err).append(buf, static_cast<std::size_t>(k));
      }
    }
  }
  // The child may close its outputs before taking all its input. Left open, this pipe could keep
  // it reading while waitpid waits for it.
  if (inFd >= 0) close(inFd);
  int status = 0;
  waitpid(pid, &status, 0);
  // A normal exit gives its own code and a death by signal gives 128 plus the signal number, so
  // signal 9 reads as 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

TempDir::TempDir() {
  // mkdtemp overwrites the six X characters in place, so the string holds the real path
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "er-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor. Symbolic
  // links are removed themselves, not what they point to, so the directories linked by copyRoom
  // survive.
  std::filesystem::remove_all(dir_, ec);
}

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The room's files are real copies that a test may change. Pictures and sounds are only links into
// the source tree, so writing through them would change the originals.
void copyRoom(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path source(ER_SOURCE_DIR);
  fs::create_directories(dir.path("assets"));
  fs::copy(source / "assets/room", dir.path("assets/room"), fs::copy_options::recursive);
  for (const char* shared : {"pictures", "sounds"})
    fs::create_directory_symlink(source / "assets" / shared, dir.path("assets/") + shared);
}

// Replaces the first occurrence only. When the text is not found, the file is left untouched and
// the result is false.
bool replaceInFile(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = readAll(path);
  const auto at = text.find(from);
  if (at == std::string::npos) return false;
  writeAll(path, text.replace(at, from.size(), to));
  return true;
}

}  // namespace er::test
