/*
 * Packs the first install problem and the number of others into a picture id, and turns such an id
 * back into a full-screen message. installScreenSvg gets its lines from installScreenLines, which
 * parses the id and wraps the text. An id that does not parse gives no lines and so an empty SVG,
 * which generatedPicture takes as "not this one".
 */
#include "app/install_screen.hpp"

#include <charconv>

namespace er {

namespace {

constexpr std::string_view kPrefix = ":install_problem/";
constexpr std::size_t kLineChars = 38;  // of DejaVu Sans at 30 px across the screen

struct KindWords {
  InstallProblem::Kind kind;
  const char* code;
  const char* words;
};

// The codes travel in the id between slashes, so none may contain one. A Kind without a row here
// would be shown as missing.
constexpr KindWords kKinds[] = {
    {InstallProblem::Kind::Missing, "missing", "A file of the game is missing:"},
    {InstallProblem::Kind::Damaged, "damaged", "A file of the game is damaged:"},
    {InstallProblem::Kind::Unreadable, "unreadable", "A file of the game cannot be read:"},
    {InstallProblem::Kind::NoList, "nolist", "The list of the game's files is missing:"},
};

// Words into lines of at most kLineChars; a word longer than a line (a path) is cut.
void wrap(std::string_view text, std::vector<std::string>& lines) {
  std::string line;
  while (!text.empty()) {
    std::size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (word.size() > kLineChars) {
      // The line begun so far goes out before the cut pieces, to keep the order. A path of 80
      // characters becomes 38, 38 and 4, and the last piece starts the next line.
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.emplace_back(word.substr(0, kLineChars));
      word.remove_prefix(kLineChars);
    }
    // The 1 is the joining space: "The list of the game's files is" has 31 characters, and with
    // "missing:" it would reach 40, so that word moves down.
    if (!line.empty() && line.size() + 1 + word.size() > kLineChars) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

// Quotes can stay as they are, since the result is used only between tags and not in an attribute.
std::string escaped(std::string_view text) {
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

std::string installScreenPictureId(const std::vector<InstallProblem>& problems) {
  if (problems.empty()) return {};
  const InstallProblem& first = problems.front();
  std::string code = "missing";
  for (const KindWords& k : kKinds)
    if (k.kind == first.kind) code = k.code;
  // The file comes last because its path has slashes of its own. Three problems, the first a
  // missing pictures/cat.png, give ":install_problem/missing/2/pictures/cat.png".
  return std::string(kPrefix) + code + "/" + std::to_string(problems.size() - 1) + "/" + first.file;
}

std::vector<std::string> installScreenLines(std::string_view id) {
  std::vector<std::string> lines;
  if (!id.starts_with(kPrefix)) return lines;
  id.remove_prefix(kPrefix.size());
  std::size_t a = id.find('/');
  std::size_t b = a == std::string_view::npos ? a : id.find('/', a + 1);
  if (b == std::string_view::npos) return lines;
  std::string_view code = id.substr(0, a), file = id.substr(b + 1);
  std::size_t more = 0;
  auto [end, ec] = std::from_chars(id.data() + a + 1, id.data() + b, more);
  if (ec != std::errc() || end != id.data() + b) return lines;
  const KindWords* kind = nullptr;
  for (const KindWords& k : kKinds)
    if (code == k.code) kind = &k;
  if (!kind) return lines;
  wrap(kind->words, lines);
  // An empty line stands for a gap, which installScreenSvg makes smaller than a line of text.
  lines.emplace_back();
  wrap(file, lines);
  if (more > 0) {
    lines.emplace_back();
    wrap("and " + std::to_string(more) + (more == 1 ? " other file." : " other files."), lines);
  }
  lines.emplace_back();
  wrap("Install the game again to repair it.", lines);
  wrap("Your saved game is kept as it is.", lines);
  return lines;
}

std::string installScreenSvg(std::string_view id) {
  std::vector<std::string> lines = installScreenLines(id);
  if (lines.empty()) return {};
  std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280" viewBox="0 0 720 1280">)"
      R"(<rect width="720" height="1280" fill="#3B2A1E"/>)"
      R"(<text x="360" y="330" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold")"
      R"( font-size="46" fill="#E8C07A">The game cannot start</text>)";
  int y = 440;
  for (const std::string& line : lines) {
    if (!line.empty())
      svg += R"(<text x="360" y=")" + std::to_string(y) +
             R"(" text-anchor="middle" font-family="DejaVu Sans" font-size="30" fill="#FFF4DC">)" +
             escaped(line) + "</text>";
    // With a short path and no other files, the text lines sit at 440, 506, 572 and 614: each
    // moves on by 42, and a gap adds 24.
    y += line.empty() ? 24 : 42;
  }
  return svg + "</svg>";
}

}  // namespace er
