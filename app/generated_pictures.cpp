/*
 * Turns picture ids into SVG text, with everything a picture needs carried in its id. The id
 * functions put a number or a caption behind a prefix, and generatedPicture takes it off again and
 * builds the markup, so no state is kept between the two. Ids of the save notice and the install
 * screen are passed on to their own modules.
 */
#include "app/generated_pictures.hpp"

#include <algorithm>
#include <charconv>

#include "app/install_screen.hpp"
#include "app/save_notice.hpp"

namespace er {

namespace {
constexpr std::string_view kCountdownPrefix = ":countdown/";
constexpr std::string_view kCaptionPrefix = ":caption/";

// Escapes in a single pass over the input, so the '&' of an entity just written is not escaped
// again.
std::string xmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The caption strip (700 x 64): cream text on the cabin's darkest brown, nearly opaque so
// that it reads over any picture; long captions get a smaller type, never under 22 px.
std::string captionSvg(std::string_view text) {
  std::size_t letters = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once.
  for (unsigned char c : text) letters += (c & 0xC0) != 0x80 ? 1 : 0;
  // A letter is taken as 0.62 of the type size wide, in 660 px: 20 letters would allow 53 and get
  // 32, 40 get 26, and 49 or more get 22. Counting at least one letter avoids dividing by zero for
  // an empty caption.
  const int size = std::clamp(
      static_cast<int>(660 / (0.62 * static_cast<double>(std::max<std::size_t>(letters, 1)))), 22,
      32);
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="700" height="64" viewBox="0 0 700 64">)"
         R"(<rect x="1" y="1" width="698" height="62" rx="14" fill="#1E140E" fill-opacity="0.92")"
         R"( stroke="#F3E6CF" stroke-width="2"/>)"
         R"(<text x="350" y=")" +
         std::to_string(32 + size * 36 / 100) +
         R"(" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size=")" +
         std::to_string(size) + R"(" fill="#F3E6CF">)" + xmlText(text) + "</text></svg>";
}

// Both fill the white box of the rewarded advert (156 x 100) in its dark brown.
std::string countdownSvg(int seconds) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="156" height="100" viewBox="0 0 156 100">)"
         R"(<text x="78" y="70" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold")"
         R"( font-size="56" fill="#3B2A1E">)" +
         std::to_string(seconds) + "</text></svg>";
}

const char* kCloseSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="156" height="100" viewBox="0 0 156 100">)"
    R"(<path d="M58 30 L98 70 M98 30 L58 70" stroke="#3B2A1E" stroke-width="12")"
    R"( stroke-linecap="round" fill="none"/></svg>)";
}  // namespace

std::string countdownPictureId(int seconds) {
  return std::string(kCountdownPrefix) + std::to_string(seconds);
}

std::string captionPictureId(std::string_view text) {
  return std::string(kCaptionPrefix) + std::string(text);
}

std::optional<std::string> generatedPicture(std::string_view id) {
  if (id == kAdvertCloseMarkId) return std::string(kCloseSvg);
  if (id.starts_with(kCaptionPrefix)) return captionSvg(id.substr(kCaptionPrefix.size()));
  // An empty string from either module means the id is not one of its own, and the search goes on.
  if (std::string notice = saveNoticeSvg(id); !notice.empty()) return notice;
  if (std::string screen = installScreenSvg(id); !screen.empty()) return screen;
  if (!id.starts_with(kCountdownPrefix)) return std::nullopt;
  std::string_view digits = id.substr(kCountdownPrefix.size());
  int seconds = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
  // The number must fill the rest of the id: "12x", "" and "-3" all give no picture.
  if (ec != std::errc() || end != digits.data() + digits.size() || seconds < 0) return std::nullopt;
  return countdownSvg(seconds);
}

}  // namespace er
