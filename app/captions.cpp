#include "app/captions.hpp"

#include "app/generated_pictures.hpp"
#include "app/words.hpp"
#include "engine/assets.hpp"

namespace er {

namespace {

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Where the strip may go, in order: along the bottom of the view, just above the back control
// and the item bar; along its top; in the margin under the menu buttons, where nothing lies.
constexpr ScreenRect kPlaces[] = {
    {10, 740 - CaptionStrip::kHeight, 700, CaptionStrip::kHeight},
    {10, 140, 700, CaptionStrip::kHeight},
    {10, 1150, 700, CaptionStrip::kHeight},
};

}  // namespace

void CaptionLog::playClip(std::string_view, const Clip& clip) {
  for (std::deque<std::string>* q : {&console_, &screen_}) {
    q->emplace_back(clip.id);
    if (q->size() > kKept) q->pop_front();
  }
}

std::vector<std::string> CaptionLog::take(std::deque<std::string>& q) {
  std::vector<std::string> out(std::make_move_iterator(q.begin()),
                               std::make_move_iterator(q.end()));
  q.clear();
  return out;
}

void CaptionStrip::show(std::string text, std::int64_t nowMicros) {
  text_ = std::move(text);
  shownAt_ = nowMicros;
}

void CaptionStrip::draw(std::int64_t nowMicros, const std::vector<ScreenRect>& buttons,
                        AssetRegistry& assets, DrawList& out) const {
  if (!showing(nowMicros)) return;
  const ScreenRect* place = &kPlaces[std::size(kPlaces) - 1];
  for (const ScreenRect& p : kPlaces) {
    bool free = true;
    for (const ScreenRect& b : buttons) free = free && !overlaps(p, b);
    if (free) {
      place = &p;
      break;
    }
  }
  DrawItem item;
  item.picture = assets.picture(captionPictureId(text_));
  item.rect = *place;
  out.push_back(item);
}

std::optional<std::string> captionOf(const Words& words, std::string_view clipId) {
  auto it = words.clips.find(std::string(clipId));
  if (it == words.clips.end()) return std::nullopt;
  return it->second;
}

}  // namespace er
