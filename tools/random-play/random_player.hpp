#pragma once

// A seeded player for the whole game: it taps random points of the screen, or the centre of
// a random button a tap can reach now, waits a random short time, closes the adverts that
// show, now and then relaunches the app or changes how the advert network answers, and
// checks the room's invariants after every frame. Everything it does goes through the
// automation console in process, so the same seed plays the same game, and the commands it
// ran form a console script that plays it again.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/progress_store.hpp"

namespace er {

class App;
class Console;

struct RandomPlayOptions {
  std::uint64_t seed = 1;
  std::int64_t gameMicros = 60'000'000;  // how much game time to play
  std::int64_t frameMicros = 16667;
  std::string assetRoot;
  std::string transcriptPath;  // where to write the console script of the run, if anywhere
  // Each flag of the record is stored as 1 with this chance before the game starts (with a
  // started game, so that Continue picks it up): play from random later states of the room.
  double progress = 0;
  // A stored game to continue instead, as given (when not empty).
  StoreSnapshot record;
};

struct RandomPlayReport {
  std::uint64_t seed = 0;
  std::int64_t gameMicros = 0;
  std::uint64_t frames = 0;
  std::uint64_t roomFrames = 0;
  std::uint64_t taps = 0;        // every tap, on a button or anywhere
  std::uint64_t buttonTaps = 0;  // taps aimed at the centre of a reachable button
  std::uint64_t tapsTaken = 0;   // taps that a button took
  std::uint64_t advertsClosed = 0;
  std::uint64_t relaunches = 0;
  std::uint64_t roomStarts = 0;  // times the room scene was entered
  int viewsSeen = 0;             // distinct views of the room that were on screen
  int flagsSet = 0;              // distinct saved flags that were 1 at some frame
  std::int64_t longestBlock = 0;
  StoreSnapshot record;              // the store's table at the end
  std::optional<std::string> fault;  // the first broken rule, with where it broke
  std::string lastCommands;          // the commands just before the fault
};

// Plays until the game time runs out or a rule breaks. Fails (fault set, nothing played)
// when the game cannot start.
RandomPlayReport playRandomly(const RandomPlayOptions& options);

// The same player in stretches, for tools that hand the game on to another player and back:
// `start` starts the app (continuing a stored game), each `play` plays that much more game
// time (options.gameMicros only bounds the wait for a stored game to start), and the app and
// its console stay open between.
class RandomPlayer {
 public:
  explicit RandomPlayer(const RandomPlayOptions& options);
  ~RandomPlayer();
  RandomPlayer(const RandomPlayer&) = delete;
  RandomPlayer& operator=(const RandomPlayer&) = delete;

  bool start();  // false with the report's fault set when the game cannot start
  void play(std::int64_t gameMicros);
  RandomPlayReport report();  // what was played so far

  App& app();
  Console& console();
  // The commands of the random stretches and of anyone else who reports theirs, last first
  // in the report's `lastCommands`.
  void note(const std::string& command);

 private:
  friend RandomPlayReport playRandomly(const RandomPlayOptions& options);
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// One line per figure, for people.
std::string describe(const RandomPlayReport& report);

}  // namespace er
