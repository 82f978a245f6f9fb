/*
 * Parses a program's arguments against a table of options and builds the help text from the same
 * table. A program chains option, flag and rest to fill the table, then calls handle, which runs
 * parse and turns the outcome into an exit code, or -1 to carry on. The setters made at the end
 * write through references, so the variables they fill must outlive the parsing. Values are
 * applied as they are read, so an error leaves the earlier ones set.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace er {

CommandLine::CommandLine(std::string program, std::string usage, std::string about)
    : program_(std::move(program)), usage_(std::move(usage)), about_(std::move(about)) {}

CommandLine& CommandLine::option(std::string name, std::string valueName, std::string help,
                                 Setter set) {
  options_.push_back({std::move(name), std::move(valueName), std::move(help), std::move(set), {}});
  return *this;
}

CommandLine& CommandLine::flag(std::string name, std::string help, std::function<void()> set) {
  // A filled `raise` is what marks a flag: parse tests it to decide whether a value follows.
  options_.push_back({std::move(name), {}, std::move(help), {}, std::move(set)});
  return *this;
}

CommandLine& CommandLine::rest(std::string valueName, std::string help,
                               std::function<void(const std::string&)> add) {
  // There is one slot for plain arguments, so a second call replaces the first.
  restName_ = std::move(valueName);
  restHelp_ = std::move(help);
  addRest_ = std::move(add);
  return *this;
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args,
                                       std::string& error) const {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help is recognised only where an option may stand; after an option that takes a value, "-h"
    // is that value. Options before it have already been applied.
    if (a == "--help" || a == "-h") return Result::Help;
    auto o = std::find_if(options_.begin(), options_.end(),
                          [&](const Option& x) { return x.name == a; });
    if (o == options_.end()) {
      // Anything that starts with a dash must match an option name exactly, so a lone "-" or a
      // form like "--name=value" ends as unknown.
      if (addRest_ && !a.starts_with("-")) {
        addRest_(a);
        continue;
      }
      error = "unknown option " + a;
      return Result::Error;
    }
    if (o->raise) {
      o->raise();
      continue;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value (" + o->valueName + ")";
      return Result::Error;
    }
    // The next argument is taken whatever it looks like, which lets a negative number be a value.
    // The increment keeps the loop from reading it again as an option.
    const std::string& value = args[++i];
    std::string why;
    if (!o->set(value, why)) {
      // `why` has to be a phrase that follows the option's name, as in "--x takes a positive
      // number of seconds, not '0'".
      error = a + " " + why + ", not '" + value + "'";
      return Result::Error;
    }
  }
  return Result::Run;
}

std::string CommandLine::help() const {
  std::string out = "usage: " + usage_ + "\n";
  if (!about_.empty()) out += "\n" + about_ + "\n";
  // The width covers the longest left column, including the space before a value name. The padding
  // in `line` subtracts unsigned sizes and would wrap round if a longer text were passed.
  std::size_t width = restName_.size();
  for (const Option& o : options_)
    width = std::max(width, o.name.size() + (o.valueName.empty() ? 0 : o.valueName.size() + 1));
  auto line = [&](const std::string& left, const std::string& text) {
    out += "  " + left + std::string(width + 2 - left.size(), ' ');
    // Continuation lines of a help text line up under its first line.
    for (char c : text) {
      out += c;
      // The indent is the 2 leading spaces, the column and the 2 spaces of gap, hence width + 4.
      if (c == '\n') out += std::string(width + 4, ' ');
    }
    out += '\n';
  };
  if (!options_.empty() || addRest_) out += "\n";
  if (addRest_) line(restName_, restHelp_);
  for (const Option& o : options_)
    line(o.name + (o.valueName.empty() ? "" : " " + o.valueName), o.help);
  return out;
}

int CommandLine::handle(int argc, char** argv, int first) const {
  std::string error;
  // `first` is the index of the first argument to parse and must not exceed argc, or the range is
  // invalid.
  switch (parse(std::vector<std::string>(argv + first, argv + argc), error)) {
    case Result::Run:
      return -1;
    case Result::Help:
      std::fputs(help().c_str(), stdout);
      return 0;
    case Result::Error:
      std::fprintf(stderr, "%s: %s\nusage: %s\n(%s --help lists the options)\n", program_.c_str(),
                   error.c_str(), usage_.c_str(), program_.c_str());
      return 2;
  }
  return 2;
}

CommandLine::Setter textValue(std::string& out) {
  return [&out](const std::string& v, std::string&) {
    out = v;
    return true;
  };
}

// Reads plain decimal seconds without sign, exponent or spaces, in whole numbers so that no
// rounding creeps in. "2.5" gives whole 2 and frac 5, which is padded to 500,000, so the result is
// 2,500,000. ".5" and "5." pass, but "." has no digit and fails. `micros` changes only on success.
bool parseSeconds(const std::string& text, std::int64_t& micros) {
  if (text.empty()) return false;
  std::int64_t whole = 0, frac = 0;
  std::size_t i = 0;
  int digits = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
    // Tested before the multiplication, so `whole` ends at 10,000,000,009 at most, and its
    // microseconds still fit in 64 bits.
    if (whole > 1'000'000'000) return false;
    whole = whole * 10 + (text[i] - '0');
  }
  int fracDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      // Digits after the sixth are checked but dropped, not rounded: "0.0000019" gives 1
      // microsecond.
      if (fracDigits < 6) frac = frac * 10 + (text[i] - '0');
      ++fracDigits;
      ++digits;
    }
  }
  if (i != text.size() || digits == 0) return false;
  for (int d = std::min(fracDigits, 6); d < 6; ++d) frac *= 10;
  micros = whole * 1'000'000 + frac;
  return true;
}

CommandLine::Setter secondsValue(std::int64_t& micros, std::int64_t minMicros) {
  return [&micros, minMicros](const std::string& v, std::string& why) {
    std::int64_t value = 0;
    // The minimum itself is refused: with a minimum of 0, "0" fails and "0.000001" passes.
    if (!parseSeconds(v, value) || value <= minMicros) {
      why = "takes a positive number of seconds";
      return false;
    }
    micros = value;
    return true;
  };
}

CommandLine::Setter numberValue(double& out, double min, double max) {
  return [&out, min, max](const std::string& v, std::string& why) {
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    // Comparing `end` refuses trailing text such as "1.5x". The range test is negated as a whole
    // because from_chars accepts "nan", for which both comparisons are false. Both limits are
    // allowed.
    if (ec != std::errc() || end != v.data() + v.size() || !(d >= min && d <= max)) {
      auto shortest = [](double x) {
        char text[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // number, so 0.5 appears as "0.5"; 32 characters are enough for any double.
        auto [at, code] = std::to_chars(text, text + sizeof text, x);
        return std::string(text, at);
      };
      why = "takes a number from " + shortest(min) + " to " + shortest(max);
      return false;
    }
    out = d;
    return true;
  };
}

CommandLine::Setter adFillValue(AdFill& out) {
  return [&out](const std::string& v, std::string& why) {
    std::optional<AdFill> fill = parseAdFill(v);
    if (!fill) {
      why = "takes fill, nofill or noshow";
      return false;
    }
    // Assigned only after a successful parse, so a wrong word leaves the caller's default in
    // place.
    out = *fill;
    return true;
  };
}

}  // namespace er
