#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/install_check.hpp"

namespace er {

// The screen the game shows instead of the title when its install is broken: which file is
// missing or damaged and how to repair it, over the whole screen. Its picture is one the app
// makes (":install_problem/KIND/MORE/FILE": the first problem and how many more there are).
std::string installScreenPictureId(const std::vector<InstallProblem>& problems);
// The picture's lines of text, and its SVG; empty for any other id.
std::vector<std::string> installScreenLines(std::string_view id);
std::string installScreenSvg(std::string_view id);

}  // namespace er
