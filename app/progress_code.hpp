#pragma once

#include <string>
#include <string_view>

#include "engine/progress_store.hpp"

namespace er {

// A player's progress as a short text code, to move a game between browsers or machines:
// the 109 keys of the record packed into bits (one bit a key when every key holds 0 or 1, as
// in every game the room plays, an absent key counting as the 0 it reads as), a CRC-32 over
// them, written in Crockford's base 32 (digits and letters without I, L, O and U, so that it
// survives being read out or typed) in groups of four after "CAT": "CAT-2000-0000-G000-...".
std::string progressCode(const StoreSnapshot& record);

enum class CodeProblem {
  None,
  NotACode,   // letters that no code has, or too short to be one
  Damaged,    // a code whose checksum does not match: a letter wrong, missing or extra
  NewerGame,  // a code of a later version of the game
};

struct CodeRead {
  CodeProblem problem = CodeProblem::None;
  StoreSnapshot record;  // the 109 keys' entries the code holds
};

// Reads a code as a player may have typed it: any case, with or without dashes and spaces,
// O for 0 and I or L for 1.
CodeRead readProgressCode(std::string_view code);

// What is wrong with a code, in the player's words.
const char* codeProblemWords(CodeProblem problem);

}  // namespace er
