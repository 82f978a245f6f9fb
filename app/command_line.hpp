#pragma once

// The one command-line parser of every program and sub-command (the window, the console,
// check-scene, the tools): a table of options, each with the words of its help and what it
// sets, and the same errors and usage text for all.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads.hpp"

namespace er {

class CommandLine {
 public:
  // `usage` is the first line of the help ("escape-room console [options]"); `about` the
  // text under it.
  CommandLine(std::string program, std::string usage, std::string about = {});

  // Sets from the option's value; false with why the value does not fit ("takes fill,
  // nofill or noshow").
  using Setter = std::function<bool(const std::string& value, std::string& why)>;

  CommandLine& option(std::string name, std::string valueName, std::string help, Setter set);
  CommandLine& flag(std::string name, std::string help, std::function<void()> set);
  // Words without a leading "-", in order (check-scene's files).
  CommandLine& rest(std::string valueName, std::string help,
                    std::function<void(const std::string&)> add);

  enum class Result { Run, Help, Error };
  // Parses the arguments after the program (and sub-command) name. Help: `--help` or `-h`
  // was given. Error: `error` says what is wrong, for "program: error".
  Result parse(const std::vector<std::string>& args, std::string& error) const;
  // The whole help text.
  std::string help() const;

  // Runs a program's `main` part: parses, prints the help (exit 0) or the error with the
  // usage line (exit 2), or returns -1 to go on.
  int handle(int argc, char** argv, int first) const;

  const std::string& program() const { return program_; }

 private:
  struct Option {
    std::string name, valueName, help;
    Setter set;
    std::function<void()> raise;  // for a flag
  };
  std::string program_, usage_, about_;
  std::vector<Option> options_;
  std::string restName_, restHelp_;
  std::function<void(const std::string&)> addRest_;
};

// Parses a decimal number of seconds ("5", "0.26", "1e-3" is refused) into whole
// microseconds; false if it is not a plain non-negative decimal.
bool parseSeconds(const std::string& text, std::int64_t& micros);

// Setters for the common kinds of value.
CommandLine::Setter textValue(std::string& out);
// A plain decimal number of seconds (as parseSeconds reads it), above `minMicros`.
CommandLine::Setter secondsValue(std::int64_t& micros, std::int64_t minMicros = 0);
// A decimal number within [min, max].
CommandLine::Setter numberValue(double& out, double min, double max);
// How the sample advert network answers: fill, nofill or noshow.
CommandLine::Setter adFillValue(AdFill& out);

}  // namespace er
