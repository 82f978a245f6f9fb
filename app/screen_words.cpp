/*
 * Puts the screen into words for players who do not see or tap it. readScreen() collects the
 * reachable buttons and decides what stands for the whole screen: a full-screen advert first, then
 * a covering object, then the view. The other functions take that state, or one of its buttons,
 * and look up phrases for it. They search the draw list again, so pass them the same list that
 * readScreen() was given. Draw lists run bottom to top, which is why searches for the topmost item
 * go backwards.
 */
#include "app/screen_words.hpp"

#include <algorithm>

#include "app/advert_overlay.hpp"
#include "app/words.hpp"
#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/screen_facts.hpp"

namespace er {

namespace {

// The result points into the map and is valid only while that entry stays.
const std::string* find(const std::unordered_map<std::string, std::string>& map,
                        const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

std::vector<std::string> boundHandlers(const SceneObject& o) {
  std::vector<std::string> out;
  // Gives names such as "Object.handler", skipping bindings that lack a target or a resolved
  // handler.
  for (const Button::Binding& b : o.button->onClick)
    if (b.target && b.handler >= 0)
      out.push_back(b.target->gameObject().name + "." +
                    b.target->type().handlers[static_cast<std::size_t>(b.handler)].name);
  return out;
}

// Whether `o` is the button, lies inside it, or lies beside it in the same container.
bool besideOrWithin(const SceneObject& o, const SceneObject& button) {
  // Also true for the button itself, which shares its own parent, and for two root objects, whose
  // parents are both null.
  if (o.parent == button.parent) return true;
  for (const SceneObject* a = o.parent; a; a = a->parent)
    if (a == &button) return true;
  return false;
}

// Whether a drawn item shows on the screen (a parked picture lies off it).
bool onScreen(const DrawItem& d) {
  constexpr ScreenRect kScreen{0, 0, kScreenWidth, kScreenHeight};
  ScreenRect r = d.rect.intersect(kScreen);
  if (d.clipped) r = r.intersect(d.clip);
  return !r.empty();
}

// The topmost drawn object with words of its own for the whole screen.
const DrawItem* coverOf(const Words& words, const DrawList& drawn) {
  // An item may qualify by its object's name or by its picture's id; the name is tried first on
  // each item, but a higher item wins over a lower one either way.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if (!onScreen(*it)) continue;
    if (it->object && words.screens.contains(it->object->name)) return &*it;
    if (it->picture && words.pictureTexts.contains(it->picture->id)) return &*it;
  }
  return nullptr;
}

}  // namespace

void readingOrder(std::vector<ScreenButton>& buttons) {
  // This first sort only brings the tops into order so that rows can be cut from the front.
  // Comparing with the band inside one sort would not work: with tops 0, 20 and 40, 20 would tie
  // with both others while 0 and 40 differ, which is no valid ordering.
  std::sort(buttons.begin(), buttons.end(), [](const ScreenButton& a, const ScreenButton& b) {
    if (a.rect.y != b.rect.y) return a.rect.y < b.rect.y;
    return a.rect.x < b.rect.x;
  });
  std::vector<ScreenButton> rest = std::move(buttons), row;
  buttons.clear();
  while (!rest.empty()) {
    const float top = rest.front().rect.y;
    // The band is measured from the row's first button and not from its neighbour: tops 0 and 20
    // share a row, and 40 starts the next. The first button is within its own band, so each pass
    // removes at least one.
    auto end = std::find_if(rest.begin(), rest.end(),
                            [&](const ScreenButton& b) { return b.rect.y > top + kRowBand; });
    row.assign(std::make_move_iterator(rest.begin()), std::make_move_iterator(end));
    rest.erase(rest.begin(), end);
    // Within a row the small differences in height no longer count; equal left edges fall back to
    // the id, which keeps the order the same from call to call.
    std::stable_sort(row.begin(), row.end(), [](const ScreenButton& a, const ScreenButton& b) {
      if (a.rect.x != b.rect.x) return a.rect.x < b.rect.x;
      return a.id < b.id;
    });
    buttons.insert(buttons.end(), std::make_move_iterator(row.begin()),
                   std::make_move_iterator(row.end()));
  }
}

ScreenState readScreen(const Runtime& rt, const AdNetwork& ads, std::int64_t nowMicros,
                       const Words& words, const DrawList& drawn) {
  ScreenState s;
  s.view = roomView(rt);
  // Outside the room there is no view, and the scene's name takes its place.
  if (s.view.empty()) s.view = rt.sceneName();
  // The assignment is intended: it stores the kind and tests whether there is one. The game's
  // buttons are not listed under such an advert, since the branch returns early.
  if ((s.advert = adverts::fullScreenKind(ads))) {
    // No mark means the advert cannot be closed yet, and the list of buttons stays empty.
    std::optional<ScreenRect> mark = adverts::closeMark(ads, nowMicros);
    s.advertClosable = mark.has_value();
    if (mark)
      s.buttons.push_back({nullptr,
                           kAdvertCloseId,
                           *mark,
                           {mark->x + mark->w / 2, mark->y + mark->h / 2},
                           s.advert == AdKind::Interstitial ? "advertClose" : "advertReward"});
    s.place = "advert";
    // Only the key gains ":watched" when the mark appears, while the place stays "advert": the
    // screen is read out again but the focus does not start afresh.
    s.key =
        std::string(s.advert == AdKind::Interstitial ? "advert:interstitial" : "advert:rewarded") +
        (s.advertClosable ? ":watched" : "");
    return s;
  }
  // Buttons whose tap point lies under an advert are dropped too, since a tap there would not
  // reach them.
  for (const TappableButton& b : rt.tappableButtons()) {
    // A button without handlers only keeps taps from what lies under it (a dialog's veil).
    if (b.object->button->onClick.empty() || adverts::covers(ads, b.point)) continue;
    s.buttons.push_back({b.object, b.object->name, b.rect, b.point, {}});
  }
  readingOrder(s.buttons);
  if (const DrawItem* cover = coverOf(words, drawn)) {
    s.cover = cover->object;
    s.place = rt.sceneName() + "/" + (cover->object ? cover->object->name : std::string());
    // The picture's id goes into the key alone, so turning a page inside the same dialog changes
    // the key and not the place.
    s.key = s.place + "/" + (cover->picture ? cover->picture->id : std::string());
  } else {
    s.place = rt.sceneName() + "/" + s.view;
    s.key = s.place;
  }
  return s;
}

std::string buttonName(const ScreenButton& b, const Words& words, const DrawList& drawn) {
  if (!b.object) return words.phrase(b.phrase);
  // Without words for the object or its handlers, the raw object name is used, so a button is not
  // left nameless.
  std::string name =
      words.buttonName(b.object->name, boundHandlers(*b.object)).value_or(b.object->name);
  // What the pictures on the control say of it: its face, a lamp lit over it, a tag hung on
  // it. Only its own pictures and those beside it count, not what a dialog covers, and only
  // those at its tap point or lying mostly on it.
  std::vector<std::string> states;
  for (const DrawItem& d : drawn) {
    if (!d.picture || !d.object || !besideOrWithin(*d.object, *b.object)) continue;
    const bool atPoint = d.rect.contains(b.point) && (!d.clipped || d.clip.contains(b.point));
    // A picture away from the tap point needs at least half its own area on the button. A 40 by 40
    // lamp overlapping by 40 by 20 counts, as 800 * 2 is not below 1600; an overlap of 40 by 19
    // does not.
    const ScreenRect on = d.rect.intersect(b.rect);
    if (!atPoint && (on.empty() || on.w * on.h * 2 < d.rect.w * d.rect.h)) continue;
    // Pictures without a state phrase add nothing, and a phrase shared by several pictures is said
    // once.
    if (const std::string* state = find(words.states, d.picture->id))
      if (std::find(states.begin(), states.end(), *state) == states.end()) states.push_back(*state);
  }
  if (states.empty()) return name;
  std::string joined;
  for (const std::string& state : states)
    joined += (joined.empty() ? "" : words.phrase("stateSeparator")) + state;
  return fillPhrase(words.phrase("withState"), {{"name", name}, {"state", joined}});
}

std::vector<std::string> overlaySentences(const ScreenState& s, const Words& words,
                                          const DrawList& drawn) {
  std::vector<std::string> out;
  // A cover or advert hides the view, so sentences about things on it would mislead.
  if (s.cover || s.advert) return out;
  for (const DrawItem& d : drawn) {
    if (!d.object || !onScreen(d)) continue;
    const std::string* sentence = find(words.overlays, d.object->name);
    // The object's own sentence takes precedence; the picture's id is the fallback.
    if (!sentence && d.picture) sentence = find(words.overlays, d.picture->id);
    if (sentence && std::find(out.begin(), out.end(), *sentence) == out.end())
      out.push_back(*sentence);
  }
  return out;
}

std::string describeScreen(const ScreenState& s, const Words& words, const DrawList& drawn) {
  if (s.advert) {
    if (s.advert == AdKind::Interstitial) return words.phrase("advertInterstitial");
    return words.phrase(s.advertClosable ? "advertWatched" : "advertRewarded");
  }
  if (s.cover) {
    // A cover may be drawn as several items, so the search goes on until one yields a text. If
    // none does, the view's words below are used.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
      if (it->object != s.cover) continue;
      if (const std::string* text = find(words.screens, s.cover->name)) return *text;
      if (it->picture)
        if (const std::string* text = find(words.pictureTexts, it->picture->id)) return *text;
    }
  }
  std::string text;
  // s.view may hold a scene's name, so the screens' texts are tried after the views'. With
  // neither, the description consists of the overlay sentences alone and may be empty.
  if (const std::string* v = find(words.views, s.view))
    text = *v;
  else if (const std::string* scene = find(words.screens, s.view))
    text = *scene;
  for (const std::string& sentence : overlaySentences(s, words, drawn))
    text += (text.empty() ? "" : words.phrase("sentenceSeparator")) + sentence;
  return text;
}

}  // namespace er
