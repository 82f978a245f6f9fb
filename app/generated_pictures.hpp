#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace er {

// Pictures the frontends draw themselves rather than read from the pictures folder: the
// seconds left on a rewarded advert and the close mark that replaces them, the caption strip
// with its text, the save notice's strips (app/save_notice.hpp) and the broken install's
// screen (app/install_screen.hpp). Their ids start with ':' so that they can never clash with
// a file.
std::string countdownPictureId(int seconds);
std::string captionPictureId(std::string_view text);
inline constexpr std::string_view kAdvertCloseMarkId = ":advert_close";

// The SVG text of a generated picture, or none for any other id.
std::optional<std::string> generatedPicture(std::string_view id);

}  // namespace er
