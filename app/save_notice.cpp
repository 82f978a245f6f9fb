/*
 * Shows a strip of text when the progress store reports a change. follow() turns a new status into
 * a picture id and notes the time, and append() adds that picture to the draw list until its time
 * is up. The id carries the whole message: the lines, the SVG and the strip's height are all
 * worked out from it again, so no text is stored beside it. Whatever draws the picture therefore
 * needs only the id.
 */
#include "app/save_notice.hpp"

#include "engine/assets.hpp"

namespace er {

namespace {

constexpr std::string_view kPrefix = ":save_notice/";
constexpr std::string_view kSavedAgain = "saved-again";
// Tied to the font size in the SVG and to kWidth; change them together.
constexpr std::size_t kLineChars = 42;  // of DejaVu Sans at 26 px across the strip
constexpr float kWidth = 680, kLineHeight = 34, kMargin = 22, kTop = 124;

// Words into lines of at most kLineChars characters.
void wrap(const std::string& text, std::vector<std::string>& lines) {
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    // The 1 is the joining space: after 38 characters a word of 3 still fits, a word of 4 starts a
    // new line. A word longer than the limit is not split and gets a line to itself.
    if (!line.empty() && line.size() + 1 + word.size() > kLineChars) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
}

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

std::string saveNoticePictureId(const StoreStatus& status, bool savedAgain) {
  std::string id(kPrefix);
  // The saved-again code stands in the trouble's place, and only while the store really saves.
  id += savedAgain && status.saving() ? std::string(kSavedAgain) : troubleCode(status.trouble);
  id += "/";
  id += noticeCode(status.notice);
  return id;
}

std::vector<std::string> saveNoticeLines(std::string_view id) {
  std::vector<std::string> lines;
  if (!id.starts_with(kPrefix)) return lines;
  std::string_view rest = id.substr(kPrefix.size());
  std::size_t slash = rest.find('/');
  // An id without both parts gives no lines, just like one with a foreign prefix.
  if (slash == std::string_view::npos) return lines;
  std::string_view trouble = rest.substr(0, slash), notice = rest.substr(slash + 1);
  StoreStatus s;
  s.trouble = troubleOfCode(trouble);
  s.notice = noticeOfCode(notice);
  if (s.notice != StoreNotice::None) wrap(s.noticeText(), lines);
  // Compared as text before the decoded trouble is consulted, because "saved-again" is this file's
  // own word and not a trouble code.
  if (trouble == kSavedAgain)
    wrap("Progress is saved again.", lines);
  else if (!s.saving())
    wrap(s.troubleText(), lines);
  return lines;
}

std::string saveNoticeSvg(std::string_view id) {
  std::vector<std::string> lines = saveNoticeLines(id);
  if (lines.empty()) return {};
  const ScreenRect r = saveNoticeRect(lines.size());
  const std::string w = std::to_string(static_cast<int>(r.w)),
                    h = std::to_string(static_cast<int>(r.h));
  // The frame is inset by 2 on each side, half its stroke width of 4, so the stroke ends at the
  // picture's edge and is not cut.
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + w + R"(" height=")" + h +
                    R"(" viewBox="0 0 )" + w + " " + h + R"(">)" + R"(<rect x="2" y="2" width=")" +
                    std::to_string(static_cast<int>(r.w) - 4) + R"(" height=")" +
                    std::to_string(static_cast<int>(r.h) - 4) +
                    R"(" rx="18" fill="#3B2A1E" fill-opacity="0.96" stroke="#E8C07A")"
                    R"( stroke-width="4"/>)";
  // Baselines fall at 48, 82, 116 and so on, one kLineHeight apart.
  for (std::size_t i = 0; i < lines.size(); ++i)
    svg += R"(<text x="28" y=")" +
           std::to_string(static_cast<int>(kMargin + 26 + kLineHeight * static_cast<float>(i))) +
           R"(" font-family="DejaVu Sans" font-size="26" fill="#FFF4DC">)" + escaped(lines[i]) +
           "</text>";
  return svg + "</svg>";
}

ScreenRect saveNoticeRect(std::size_t lines) {
  // Two lines make 2 * 22 + 2 * 34 = 112.
  const float h = 2 * kMargin + kLineHeight * static_cast<float>(lines);
  return {(kScreenWidth - kWidth) / 2, kTop, kWidth, h};
}

void SaveNotice::follow(const StoreStatus& status, std::int64_t nowMicros) {
  // Runs before the serial check, so it works on calls without news as well. With a start time in
  // the future the strip would stay until the clock caught up.
  if (nowMicros < since_) since_ = nowMicros;  // the app started again: its clock too
  // serial_ starts at 0, so a status with serial 0 counts as no news.
  if (status.serial == serial_) return;
  serial_ = status.serial;
  // Must read saving_ before the next line overwrites it. It starts out true, so a store that
  // saves from the beginning is not announced as saving again.
  const bool savedAgain = !saving_ && status.saving();
  saving_ = status.saving();
  std::string id = saveNoticePictureId(status, savedAgain);
  // A change with nothing to say leaves a strip that is still showing, and its time, alone.
  if (saveNoticeLines(id).empty()) return;
  picture_ = std::move(id);
  since_ = nowMicros;
}

std::string SaveNotice::showing(std::int64_t nowMicros) const {
  // A strip started at 5,000,000 is last shown at 12,999,999.
  if (picture_.empty() || nowMicros - since_ >= kShowMicros) return {};
  return picture_;
}

void SaveNotice::append(std::int64_t nowMicros, AssetRegistry& assets, DrawList& out) const {
  std::string id = showing(nowMicros);
  if (id.empty()) return;
  DrawItem item;
  item.picture = assets.picture(id);
  // Counts the lines from the same id as the SVG, so rectangle and picture agree in height.
  item.rect = saveNoticeRect(saveNoticeLines(id).size());
  out.push_back(item);
}

}  // namespace er
