// The console's commands about the app around the game: the store, what was heard, logged
// and opened, the simulated adverts, and the app's life.

#include "app/progress_code.hpp"
#include "engine/json_text.hpp"
#include "frontends/console/command_words.hpp"
#include "frontends/console/console.hpp"

namespace er {

using namespace console;

std::string Console::store(std::string& rest) {
  std::string key = need(rest, "KEY");
  noMore(rest);
  // An unset key answers `absent`, so a script can tell it from a key that holds 0.
  auto v = app_.store().get(key);
  return v ? std::to_string(*v) : "absent";
}

std::string Console::storeKeys(std::string& rest) {
  noMore(rest);
  return stringList(app_.store().keys());
}

std::string Console::storeSet(std::string& rest) {
  std::string key = need(rest, "KEY");
  // The game's keys are plain names: every durable store keeps them as they are, and
  // `store-keys` can quote them as JSON.
  for (unsigned char c : key)
    if (c < 0x21 || c > 0x7e) fail("KEY must be printable ASCII, not '" + key + "'");
  // The limits are those of the 32-bit integer the store writes, so the cast two lines down cannot
  // change the number. The trailing-word check comes before the write: a command that fails leaves
  // the store as it was.
  auto v = parseInt(need(rest, "VALUE"), "VALUE", INT32_MIN, INT32_MAX);
  noMore(rest);
  app_.store().write(key, static_cast<std::int32_t>(v));
  return "ok";
}

std::string Console::storeStatus(std::string& rest) {
  noMore(rest);
  // One copy is taken, so that all five members of the answer describe the same moment.
  const StoreStatus s = app_.store().status();
  return std::string("{\"saving\":") + (s.saving() ? "true" : "false") +
         ",\"trouble\":" + jsonString(troubleCode(s.trouble)) +
         ",\"notice\":" + jsonString(noticeCode(s.notice)) +
         ",\"says\":" + jsonString(s.troubleText()) + ",\"told\":" + jsonString(s.noticeText()) +
         "}";
}

std::string Console::progressCode(std::string& rest) {
  noMore(rest);
  return jsonString(app_.progressCode());
}

std::string Console::loadProgress(std::string& rest) {
  // The code is the whole rest of the line, so spaces inside it reach the reader and there is no
  // trailing word to refuse.
  const std::string code = trim(rest);
  if (code.empty()) fail("missing CODE");
  CodeRead read = readProgressCode(code);
  // A code with a problem stops here, before the app is asked to load anything.
  if (read.problem != CodeProblem::None) fail(codeProblemWords(read.problem));
  std::vector<std::string> errors;
  if (!app_.loadProgress(read.record, errors))
    fail("the app could not start again: " + (errors.empty() ? "" : errors.front()));
  return "ok";
}

std::string Console::sounds(std::string& rest) {
  noMore(rest);
  return stringList(app_.sounds().takePlayed());
}

std::string Console::music(std::string& rest) {
  noMore(rest);
  return rt().music() ? "1" : "0";
}

std::string Console::log(std::string& rest) {
  noMore(rest);
  return stringList(app_.log().take());
}

std::string Console::urls(std::string& rest) {
  noMore(rest);
  return stringList(app_.urls().take());
}

std::string Console::ads(std::string& rest) {
  noMore(rest);
  return app_.ads().stateJson();
}

std::string Console::adNetwork(std::string& rest) {
  std::string mode = need(rest, "MODE");
  noMore(rest);
  // An unknown mode yields no value and fails before `setFill`, so the network keeps the mode it
  // had.
  std::optional<AdFill> fill = parseAdFill(mode);
  if (!fill) fail("MODE must be fill, nofill or noshow");
  app_.ads().setFill(*fill);
  return "ok";
}

std::string Console::adFinish(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  std::string how = need(rest, "earned|skipped");
  noMore(rest);
  if (how != "earned" && how != "skipped") fail("say earned or skipped");
  // The advert is looked up by the object's name. An empty handle is tested first and never
  // reaches `finishRewarded`; a refusal from that call gives the same error.
  AdNetwork::Handle h = app_.ads().showingRewardedOf(o.name);
  if (!h || !app_.ads().finishRewarded(h, how == "earned"))
    fail("'" + o.name + "' shows no rewarded advert");
  return "ok";
}

std::string Console::adClose(std::string& rest) {
  noMore(rest);
  if (!app_.ads().closeInterstitial()) fail("no interstitial advert is showing");
  return "ok";
}

std::string Console::background(std::string& rest) {
  noMore(rest);
  app_.background();
  return "ok";
}

std::string Console::foreground(std::string& rest) {
  noMore(rest);
  return "ok";
}

// Shared by `relaunch` and `crash`, which differ only in the app call made here. `fail` leaves by
// a CommandError, so the callers reach their "ok" only when the app is running again.
void Console::restart(bool crashed) {
  std::vector<std::string> errors;
  bool ok = crashed ? app_.crash(errors) : app_.relaunch(errors);
  if (!ok) fail("the app could not start again: " + (errors.empty() ? "" : errors.front()));
}

std::string Console::relaunch(std::string& rest) {
  noMore(rest);
  restart(false);
  return "ok";
}

std::string Console::crash(std::string& rest) {
  noMore(rest);
  restart(true);
  return "ok";
}

std::string Console::shot(std::string& rest) {
  // The path is the rest of the line rather than one word: `shot my room.png` writes to "my
  // room.png".
  std::string path = trim(rest);
  if (path.empty()) fail("missing PATH");
  // The writer is empty when the program is built without the renderer, and calling an empty
  // std::function would throw std::bad_function_call instead of giving a readable answer.
  if (!shot_) fail("this build has no renderer");
  std::string why;
  if (!shot_(app_, path, why)) fail(why);
  return "ok";
}

std::string Console::quit(std::string& rest) {
  noMore(rest);
  // Only a flag is set here. The app is closed by consoleMain after its loop has ended, not by
  // this command.
  quit_ = true;
  return {};
}

}  // namespace er
