#pragma once

#include <string>
#include <string_view>

namespace er {

// A JSON string literal for `text`, escaping what JSON requires.
std::string jsonString(std::string_view text);
// Shortest text that reads back as the same float ("300", "-252", "0.75").
std::string shortestFloat(float value);

}  // namespace er
