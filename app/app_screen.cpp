// The player's eyes and ears: what is drawn and what can be tapped, adverts on top, the focus
// ring and the caption strip, and the same screen in words for those who cannot see it.

#include <algorithm>
#include <utility>

#include "app/advert_overlay.hpp"
#include "app/app.hpp"
#include "app/install_screen.hpp"
#include "app/save_notice.hpp"
#include "game/screen_facts.hpp"

namespace er {

namespace {
constexpr std::size_t kMaxAnnouncements = 64;  // kept for a page that is not reading them
}  // namespace

void App::frame(std::int64_t dtMicros) {
  runtime_->frame(dtMicros);
  pumpCaptions();
  // Reading the screen means building a draw list, so it is skipped while neither the ring nor a
  // screen reader needs it. Captions are pumped before this test, so they reach the strip either
  // way.
  if (!focus_.ringShown() && !announcing_) return;
  DrawList drawn;
  const ScreenState s = screen(drawn);
  if (focus_.ringShown()) focus_.follow(s);
  if (announcing_) announceChanges(s, drawn);
}

// Fills `drawn` with the game's own items, without the adverts, which readScreen gets from the
// network instead. Callers keep the list because describeScreen and buttonName need it as well.
ScreenState App::screen(DrawList& drawn) const {
  runtime_->drawList(drawn);
  return readScreen(*runtime_, *ads_, runtime_->now(), words_, drawn);
}

void App::drawList(DrawList& out) {
  // With a broken install the runtime has no scene loaded, so the repair screen replaces
  // everything, including the notices and the ring.
  if (!installProblems_.empty()) {
    DrawItem screen;
    screen.picture = assets_.picture(installScreenPictureId(installProblems_));
    screen.rect = {0, 0, kScreenWidth, kScreenHeight};
    out.push_back(screen);
    return;
  }
  const Runtime& rt = *runtime_;
  rt.drawList(out);
  // Pumped here as well as in frame, so that a clip started by a tap since the last frame has its
  // caption in this picture.
  pumpCaptions();
  const bool strip = playerSettings_.captions() && strip_.showing(rt.now());
  ScreenState s;
  // This has to run before the adverts are appended, while `out` holds the game's items. When
  // neither the strip nor the ring shows, `s` stays empty, and the uses below are guarded by the
  // same two conditions.
  if (strip || focus_.ringShown()) s = readScreen(rt, *ads_, rt.now(), words_, out);
  adverts::append(*ads_, rt.now(), assets_, out);
  if (strip && !s.advert) {
    std::vector<ScreenRect> controls;
    for (const ScreenButton& b : s.buttons) controls.push_back(b.rect);
    strip_.draw(rt.now(), controls, assets_, out);
  }
  saveNotice_.follow(store_.status(), rt.now());
  saveNotice_.append(rt.now(), assets_, out);
  // The ring goes last so that nothing hides it. The focus follows the screen first, or the ring
  // could be drawn for a button that has gone.
  if (focus_.ringShown()) {
    focus_.follow(s);
    focus_.drawRing(s, out);
  }
}

std::vector<ReachableButton> App::reachableButtons() const {
  std::vector<ReachableButton> buttons = runtime_->reachableButtons();
  // The centre decides, not the overlap. Under a banner 112 high, a button at y 80 with height 60
  // has its centre at 110 and is dropped; at y 90 the centre is 120 and it stays.
  std::erase_if(buttons, [this](const ReachableButton& b) {
    return adverts::covers(*ads_, {b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2});
  });
  return buttons;
}

bool App::fullScreenAdvert() const {
  return adverts::fullScreenShowing(*ads_);
}

void App::swappablePictures(std::vector<const Picture*>& out) const {
  er::swappablePictures(*runtime_, out);
}

const SceneObject* App::viewCanvas() const {
  return er::viewCanvas(*runtime_);
}

ScreenDescription App::describe() {
  DrawList drawn;
  const ScreenState s = screen(drawn);
  ScreenDescription d;
  d.view = s.view;
  d.description = describeScreen(s, words_, drawn);
  for (const ScreenButton& b : s.buttons)
    d.buttons.push_back({b.id, buttonName(b, words_, drawn), b.rect, b.point});
  return d;
}

std::optional<ScreenDescription::Button> App::focused() {
  if (!focus_.ringShown()) return std::nullopt;
  DrawList drawn;
  const ScreenState s = screen(drawn);
  focus_.follow(s);
  const ScreenButton* b = focus_.focused(s);
  if (!b) return std::nullopt;
  return ScreenDescription::Button{b->id, buttonName(*b, words_, drawn), b->rect, b->point};
}

bool App::focusOn(const std::string& object, bool showRing) {
  DrawList drawn;
  // An unknown object returns before the ring is touched, so a failed call doesn't make it appear.
  if (!focus_.focusOn(screen(drawn), object)) return false;
  if (showRing) focus_.showRing(true);
  return true;
}

std::vector<std::string> App::takeCaptions() {
  std::vector<std::string> out;
  // The console has its own queue, so taking from it doesn't rob the strip or the screen reader of
  // a caption.
  for (const std::string& clip : captionLog_.takeForConsole())
    if (std::optional<std::string> caption = captionOf(words_, clip)) out.push_back(*caption);
  return out;
}

void App::pumpCaptions() {
  // Taking empties the queue, so the calls from frame and drawList don't repeat a clip. If several
  // clips wait, the strip ends up with the last caption, while the announcements receive each one.
  for (const std::string& clip : captionLog_.takeForScreen()) {
    std::optional<std::string> caption = captionOf(words_, clip);
    if (!caption) continue;
    strip_.show(*caption, runtime_->now());
    if (announcing_) announcements_.push_back(*caption);
  }
  // The oldest go first: of 70 waiting, the first 6 are dropped. Sentences added by
  // announceChanges are trimmed at the next pump, so the list can briefly be longer.
  if (announcements_.size() > kMaxAnnouncements)
    announcements_.erase(announcements_.begin(),
                         announcements_.end() - static_cast<std::ptrdiff_t>(kMaxAnnouncements));
}

// Compares the screen with told_, the state at the previous call, and queues the differences:
// pickups first, then unlocking, then the screen's words or its new overlays.
void App::announceChanges(const ScreenState& s, const DrawList& drawn) {
  const Runtime& rt = *runtime_;
  const std::bitset<64> held = heldItems(rt);
  const int open = openPlaces(rt);
  std::vector<std::string> overlays = overlaySentences(s, words_, drawn);
  // A new scene (or a new start) is taken as it is: what it holds is not news.
  const bool fresh = told_.boot != boots_ || told_.scene != rt.sceneName();
  if (!fresh) {
    // Bit i stands for item i + 1, so bit 0 looks up "1". Items without words are passed over, and
    // losing an item says nothing.
    for (std::size_t i = 0; i < held.size(); ++i) {
      if (!held[i] || told_.held[i]) continue;
      auto item = words_.items.find(std::to_string(i + 1));
      if (item != words_.items.end())
        announcements_.push_back(
            fillPhrase(words_.phrase("pickedUp"), {{"item", item->second.name}}));
    }
    // Only a rise in the count matters, so two places opened between calls give one sentence.
    if (open > told_.open) announcements_.push_back(words_.phrase("unlocked"));
  }
  // A changed key brings the full description. Otherwise only overlays absent at the previous call
  // are spoken, so one that stays open isn't repeated.
  if (fresh || s.key != told_.key) {
    if (std::string text = describeScreen(s, words_, drawn); !text.empty())
      announcements_.push_back(std::move(text));
  } else {
    for (const std::string& sentence : overlays)
      if (std::find(told_.overlays.begin(), told_.overlays.end(), sentence) == told_.overlays.end())
        announcements_.push_back(sentence);
  }
  // Must come after the comparisons, since it overwrites what they read and moves `overlays` away.
  told_ = {boots_, rt.sceneName(), s.key, std::move(overlays), held, open};
}

std::vector<std::string> App::takeAnnouncements() {
  // The first call switches announcing on and describes the current screen at once: told_.boot is
  // still -1, so the screen counts as fresh. Later changes are queued by frame.
  if (!announcing_) {
    announcing_ = true;
    DrawList drawn;
    announceChanges(screen(drawn), drawn);
  }
  return std::exchange(announcements_, {});
}

}  // namespace er
