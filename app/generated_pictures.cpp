#include "app/generated_pictures.hpp"

#include <charconv>

#include "app/install_screen.hpp"
#include "app/save_notice.hpp"

namespace er {

namespace {
constexpr std::string_view kCountdownPrefix = ":countdown/";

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

std::optional<std::string> generatedPicture(std::string_view id) {
  if (id == kAdvertCloseMarkId) return std::string(kCloseSvg);
  if (std::string notice = saveNoticeSvg(id); !notice.empty()) return notice;
  if (std::string screen = installScreenSvg(id); !screen.empty()) return screen;
  if (!id.starts_with(kCountdownPrefix)) return std::nullopt;
  std::string_view digits = id.substr(kCountdownPrefix.size());
  int seconds = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
  if (ec != std::errc() || end != digits.data() + digits.size() || seconds < 0) return std::nullopt;
  return countdownSvg(seconds);
}

}  // namespace er
