/*
 * Runs the life of the app: it reads the settings and words, checks the install, builds the
 * runtime and starts it again after a relaunch, a crash or a loaded progress record. start does
 * the reading once and ends in boot, which the restarts reuse. Each boot makes a new advert
 * network and runtime, while the store, settings and words stay. The restarts differ in what they
 * do to the store before they reach boot.
 */
#include "app/app.hpp"

#include <fstream>
#include <sstream>

#include "app/progress_code.hpp"
#include "game/register.hpp"
#include "game/shell/progress_keys.hpp"

namespace er {

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  // On failure `out` keeps its old content. An empty file is no failure: it gives an empty string
  // and true.
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// Members are built in the order the class declares them, not the order written here, so a member
// that is handed another must be declared after it. Sound runs from audio_ to the recording and to
// heard_, which feeds the caption log and the effects switch; that is why a muted effect still
// gets its caption.
App::App(AppConfig config, DurableStore& durable)
    : config_(std::move(config)),
      store_(durable),
      playerSettings_(config_.settings ? *config_.settings : memorySettings_),
      effects_(config_.mixer, playerSettings_),
      heard_(captionLog_, &effects_),
      audio_(recording_, &heard_),
      launcher_(urls_, config_.launcher),
      browser_(launcher_, log_) {
  registerGameComponents(registry_);
}

App::~App() {
  close();
}

void App::bootEmpty() {
  // The old runtime was handed a reference to the old advert network, so it has to go before that
  // network is replaced.
  runtime_.reset();
  ads_ = std::make_unique<AdNetwork>();
  ads_->setFill(config_.ads);
  runtime_ = std::make_unique<Runtime>(
      Services{store_, audio_, browser_, *ads_, log_, assets_, settings_, registry_,
               sceneFolder(config_.assetRoot),
               config_.checkAssetFiles ? config_.assetRoot : std::string(), &playerSettings_});
  // announceChanges compares this count with the last one it saw, which lets it notice a restart
  // that lands on the same scene.
  ++boots_;
}

bool App::boot(std::vector<std::string>& errors) {
  bootEmpty();
  if (!installProblems_.empty()) {
    // The broken install's screen, and nothing of the game: no scene, no store touched.
    for (const InstallProblem& p : installProblems_) errors.push_back(installProblemLine(p));
    errors.push_back(installRepairLine());
    return false;
  }
  return runtime_->loadScene("TitleScene", errors);
}

bool App::start(std::vector<std::string>& errors) {
  std::string text;
  std::string path = config_.assetRoot + "/settings.json";
  if (!readFile(path, text)) {
    errors.push_back(path + ": cannot read the game's settings (is --assets the assets folder?)");
    return false;
  }
  std::string why;
  if (!parseSettings(text, settings_, why)) {
    errors.push_back(path + ": " + why);
    return false;
  }
  if (!loadWords(config_.assetRoot, config_.language, words_, errors)) return false;
  if (config_.checkInstall && !config_.assetList.empty())
    installProblems_ = er::checkInstall(config_.assetRoot, config_.assetList);
  // Scene files are checked only if the asset list turned up nothing. The check needs settings_,
  // so it has to follow parseSettings.
  if (config_.checkInstall && installProblems_.empty())
    checkSceneFiles(config_.assetRoot, registry_, settings_, installProblems_);
  return boot(errors);
}

void App::close() {
  store_.flush();
}

void App::background() {
  store_.handOver();
}

bool App::relaunch(std::vector<std::string>& errors) {
  // The fill mode may have been changed on the live network, which bootEmpty throws away. Copying
  // it to config_ carries it into the next one.
  AdFill fill = ads_ ? ads_->fill() : config_.ads;
  close();
  config_.ads = fill;
  return boot(errors);
}

std::string App::progressCode() const {
  StoreSnapshot record;
  for (const ProgressKey& k : progressKeys())
    if (std::optional<std::int32_t> v = store_.get(k.name)) record[k.name] = *v;
  return er::progressCode(record);
}

bool App::loadProgress(const StoreSnapshot& record, std::vector<std::string>& errors) {
  runtime_.reset();  // no manager writes its fields over the record any more
  // Wiping first keeps keys that `record` lacks from surviving. The new values become durable
  // through the flush in relaunch.
  store_.wipe();
  for (const auto& [key, value] : record) store_.write(key, value);
  return relaunch(errors);
}

bool App::crash(std::vector<std::string>& errors) {
  AdFill fill = ads_ ? ads_->fill() : config_.ads;
  // Nothing more is made durable: the scene ends without a flush and the store forgets
  // what it had not yet saved.
  runtime_.reset();
  store_.reloadDurable();
  config_.ads = fill;
  return boot(errors);
}

}  // namespace er
