#pragma once

namespace er {

class ItemManager;

// Slot k is the home of four items, its stages: k, k + 10, k + 20 and k + 30. It shows the
// highest stage held; a later item takes the slot over from an earlier one.
namespace slots {

// The entry of slot `slot`'s picture list that its image shows: 0 for none of its items, 1 to
// 4 for the highest stage held, and 6 for slot 3's second stage once it has been combined.
int pictureEntry(const ItemManager& items, int slot);

// The item that slot `slot` shows in the bar: its highest stage held, 0 for none.
int shownItem(const ItemManager& items, int slot);

}  // namespace slots
}  // namespace er
