#pragma once

// The hidden shortcut: four knots and nails in the corners of the back wall, tapped in turn
// the configured number of times each, and the last one once more, offer the exit key and
// the walkthrough without adverts, but only at the very start of a game (the brass key not
// taken, the first cabinet still shut). A tap on a spot whose predecessor is not full, or
// beyond the count, is ignored and resets nothing.

#include "engine/reflection.hpp"

namespace er {

class MoveManager;

// Adds the four spots, the check and the offer's two answers.
void addShortcutHandlers(TypeBuilder<MoveManager>& t);

}  // namespace er
