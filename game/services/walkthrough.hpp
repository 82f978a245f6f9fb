#pragma once

// The walkthrough: a book of kPages pages behind an advert gate. The first request of a visit to
// the room asks whether to watch a rewarded advert; once the player has chosen to watch, an
// advert has closed, or no advert could be loaded or shown, the book opens at once. It opens
// on the page last read.

#include "engine/reflection.hpp"

namespace er {

class MoveManager;

namespace walkthrough {
inline constexpr int kPages = 20;
}

// Adds the gate, the book's opening and closing and its page turns.
void addWalkthroughHandlers(TypeBuilder<MoveManager>& t);

}  // namespace er
