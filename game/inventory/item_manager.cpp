/*
 * Ties the inventory to the scene and to the progress record, and handles picking up items and
 * selecting slots. buildType names the fields the scene fills and the handlers its buttons call,
 * and invalidSettings checks what the field options do not cover. start() then binds and restores
 * the saved numbers and finds the sound source and the room. After that the handlers mostly change
 * numbers such as haveItem and item_Flame_Set, from which the per-frame step derives the pictures
 * and visible objects.
 */
#include "game/inventory/item_manager.hpp"

#include <string>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/inventory/boards.hpp"
#include "game/inventory/close_up.hpp"
#include "game/inventory/item_sounds.hpp"
#include "game/inventory/panels.hpp"
#include "game/inventory/use_spots.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

namespace {

// The strings are the names by which the scene refers to fields and handlers, so they must match
// it exactly, odd spellings included. The list lengths match the fixed indexes used elsewhere: a
// coin board with coins up to 3 needs 4 pictures, as entry 0 is the empty position.
ComponentType buildType() {
  using I = ItemManager;
  TypeBuilder<I> t("ItemManager");
  const FieldOptions listed = requiredList(0);  // the scene names each list, empty or not
  t.family<&I::tamaIn>("tama", "_In")
      .family<&I::tamaGo>("Tama", "_Go", 1, listed)
      .field<&I::Tama2Ex_Go>("Tama2Ex_Go", kRequired)
      .family<&I::itemAri>("Item", "_Ari", 1, kRequired)
      .field<&I::Item1_Ari2>("Item1_Ari2", kRequired)
      .field<&I::Item1_Ari3>("Item1_Ari3", kRequired)
      .field<&I::Item18_Ari2>("Item18_Ari2", kRequired)
      .field<&I::Coin_In>("Coin_In")
      .field<&I::Coin_Go>("Coin_Go", requiredList(3))
      .family<&I::coinSp>("Coin_Sp", "", 1, requiredList(4))
      .field<&I::Coin_In2>("Coin_In2")
      .field<&I::Coin_Go2>("Coin_Go2", requiredList(4))
      .family<&I::coin2Sp>("Coin2_Sp", "", 1, requiredList(5))
      .field<&I::Coin_In3>("Coin_In3")
      .field<&I::Coin_Go3>("Coin_Go3", requiredList(3))
      .family<&I::coin3Sp>("Coin3_Sp", "", 1, requiredList(4))
      .field<&I::Coin_In4>("Coin_In4")
      .field<&I::Coin_Go4>("Coin_Go4", requiredList(3))
      .family<&I::coin4Sp>("Coin4_Sp", "", 1, requiredList(4))
      .field<&I::Set_In>("Set_In")
      .field<&I::Set_Go>("Set_Go", requiredList(6))
      .field<&I::Set_In2>("Set_In2")
      .field<&I::Set_Go2>("Set_Go2", requiredList(6))
      .field<&I::Set_In3>("Set_In3")
      .field<&I::Set_Go3>("Set_Go3", requiredList(6))
      .field<&I::Set_In4>("Set_In4")
      .field<&I::Set_Go4>("Set_Go4", requiredList(6))
      .field<&I::PanelA_Go>("PanelA_Go", requiredList(3))
      .field<&I::PanelAHiki_Go>("PanelAHiki_Go", requiredList(3))
      .field<&I::PanelAOpen_Go>("PanelAOpen_Go", kRequired)
      .field<&I::PanelB_Go>("PanelB_Go", requiredList(3))
      .field<&I::PanelBHiki_Go>("PanelBHiki_Go", requiredList(3))
      .field<&I::PanelBOpen_Go>("PanelBOpen_Go", kRequired)
      .family<&I::haveItem>("haveItem", "")
      .field<&I::key_In>("key_In")
      .field<&I::key2_In>("key2_In")
      .field<&I::PanelA_In>("PanelA_In")
      .field<&I::PanelB_In>("PanelB_In")
      .field<&I::NoBack_In>("NoBack_In")
      .field<&I::item_Flame_Set>("item_Flame_Set")
      .field<&I::Item_Icon>("Item_Icon", requiredList(I::kSlots))
      .field<&I::Item_Kesi>("Item_Kesi", requiredList(I::kSlots))
      .field<&I::Item_Flame>("Item_Flame", kRequired)
      .field<&I::Item_Panel>("Item_Panel", kRequired)
      .field<&I::About_Item>("About_Item", kRequired)
      .field<&I::About_Item_Modori>("About_Item_Modori", kRequired)
      .field<&I::conect>("conect")
      .field<&I::conect2>("conect2")
      .field<&I::ItemGet>("ItemGet", kRequired)
      .field<&I::unlock>("unlock", kRequired)
      .field<&I::open>("open", kRequired)
      .field<&I::push1>("push1", kRequired)
      .field<&I::push2>("push2", kRequired)
      .field<&I::fire_Oto>("fire_Oto", kRequired)
      .field<&I::water_Oto>("water_Oto", kRequired)
      .field<&I::tuti_Oto>("tuti_Oto", kRequired)
      .field<&I::Enpitu_Oto>("Enpitu_Oto", kRequired)
      .field<&I::yogore_Oto>("yogore_Oto", kRequired)
      .field<&I::wine_Oto>("wine_Oto", kRequired)
      .field<&I::Kami_Oto>("Kami_Oto", kRequired)
      .field<&I::Ki_Oto>("Ki_Oto", kRequired)
      .field<&I::Kisimi_Oto>("Kisimi_Oto", kRequired)
      .field<&I::Hineri_Oto>("Hineri_Oto", kRequired)
      .family<&I::itemSp>("item", "", 1, requiredList(7))
      .field<&I::about_Item>("about_Item", requiredList(60));

  // One routine serves all 40 items, with the item's number bound as its argument:
  // "APush_Item7Get" calls pickUp(7).
  for (int n = 1; n <= I::kItems; ++n)
    t.handler<&I::pickUp>("APush_Item" + std::to_string(n) + "Get", n);
  for (int k = 1; k <= I::kSlots; ++k)
    t.handler<&I::selectSlot>("PushItem" + std::to_string(k) + "sentaku", k);
  t.handler<&I::Flame_Display>("Flame_Display").handler<&I::All>("All");
  // The argument is the row in kItemSounds, which playEffect uses to find the clip.
  for (std::size_t i = 0; i < kItemSounds.size(); ++i)
    t.handler<&I::playEffect>(std::string(kItemSounds[i].handler), static_cast<int>(i));
  // The handlers of the other parts must be added before build() makes the finished type.
  addCloseUpHandlers(t);
  addUseSpotHandlers(t);
  addBoardHandlers(t);
  addPanelHandlers(t);
  return t.build();
}

// Where the selection frame stands for each value of item_Flame_Set: parked beside the bar
// for none, then the two rows of five slots.
constexpr std::array<Vec3, ItemManager::kSlots + 1> kFramePositions = {{
    {300, -252, 0},
    {-143, -264, 0},
    {-72, -264, 0},
    {0, -264, 0},
    {72, -264, 0},
    {143, -264, 0},
    {-143, -339, 0},
    {-72, -339, 0},
    {0, -339, 0},
    {72, -339, 0},
    {143, -339, 0},
}};

}  // namespace

// Built on the first call and kept for the rest of the program, so every inventory shares one
// description.
const ComponentType& ItemManager::staticType() {
  static const ComponentType t = buildType();
  return t;
}

// Gives the lists the lengths that the code indexes without checking, so that a list the scene
// leaves out still has its entries, holding zeros or null pointers.
ItemManager::ItemManager()
    : Coin_In(3),
      Coin_In2(4),
      Coin_In3(3),
      Coin_In4(3),
      Set_In(6),
      Set_In2(6),
      Set_In3(6),
      Set_In4(6),
      PanelA_Go(3),
      PanelAHiki_Go(3),
      PanelB_Go(3),
      PanelBHiki_Go(3),
      PanelA_In(3),
      PanelB_In(3),
      Item_Icon(kSlots),
      Item_Kesi(kSlots),
      about_Item(60) {
  for (auto& list : itemSp) list.resize(7);
}

// Returns a message for the first problem found, or an empty string when there is none. It covers
// the number lists, which have no required length in buildType, and the images that other methods
// use without a check.
std::string ItemManager::invalidSettings() const {
  struct Length {
    const std::vector<std::int32_t>& list;
    const char* name;
    std::size_t least;
  };
  // A list may be longer than needed but not shorter: Coin_In2 with 3 entries is reported, since
  // the board's fourth position would read past its end.
  for (const Length& l : {Length{Coin_In, "Coin_In", 3}, Length{Coin_In2, "Coin_In2", 4},
                          Length{Coin_In3, "Coin_In3", 3}, Length{Coin_In4, "Coin_In4", 3},
                          Length{Set_In, "Set_In", 6}, Length{Set_In2, "Set_In2", 6},
                          Length{Set_In3, "Set_In3", 6}, Length{Set_In4, "Set_In4", 6},
                          Length{PanelA_In, "PanelA_In", 3}, Length{PanelB_In, "PanelB_In", 3}})
    if (l.list.size() < l.least)
      return std::string(l.name) + ": needs at least " + std::to_string(l.least) + " entries";
  // A missing object passes here, because this check is only about the image; About_Item is
  // already marked as required in buildType.
  if (About_Item && !About_Item->image)
    return "About_Item: object '" + About_Item->name + "' must carry an image";
  // The step sets the pictures of the slot images and of the coins on the boards.
  for (auto [list, name] : {std::pair{&Item_Icon, "Item_Icon"}, std::pair{&Coin_Go, "Coin_Go"},
                            std::pair{&Coin_Go2, "Coin_Go2"}, std::pair{&Coin_Go3, "Coin_Go3"},
                            std::pair{&Coin_Go4, "Coin_Go4"}})
    for (std::size_t i = 0; i < list->size(); ++i)
      if (const SceneObject* o = (*list)[i]; o && !o->image)
        return std::string(name) + "[" + std::to_string(i) + "]: object '" + o->name +
               "' must carry an image";
  return {};
}

// The order of binding fixes each number's place in the record: items at 0 to 39, the two keys at
// 40 and 41, use spots at 42 to 71, panel A at 72 to 74 and panel B at 75 to 77. That makes the 78
// of kSavedCount. Changing the order would make records already stored load into the wrong fields.
void ItemManager::restoreSaved() {
  // The panels' entries are bound once the scene has given its lists.
  std::size_t n = 0;
  for (auto& f : haveItem) saved_.bind(n++, &f);
  saved_.bind(n++, &key_In);
  saved_.bind(n++, &key2_In);
  for (auto& f : tamaIn) saved_.bind(n++, &f);
  // The addresses of the list's entries are bound, so the panel lists must not be resized
  // afterwards. Only the first three entries are saved, however long the list is.
  for (std::size_t i = 0; i < 3; ++i) saved_.bind(n++, &PanelA_In[i]);
  for (std::size_t i = 0; i < 3; ++i) saved_.bind(n++, &PanelB_In[i]);
  // Restoring has to come after all the binding, as it fills the bound fields.
  saved_.restore(runtime().store(), kItemKeysBegin);
}

void ItemManager::start() {
  restoreSaved();
  // The selection is not part of the record, so each scene starts with nothing selected, whatever
  // value the scene gave.
  item_Flame_Set = 0;
  audioSource = gameObject().component<AudioSource>();
  // Found by name, which replaces any object the scene set in these two fields.
  conect = find("MoveManager");
  conect2 = find("ButtonPassManager");
  // Static, so that the pointer kept in room_ stays valid after start() returns. With it room()
  // can be read without a null test even when the scene has no MoveManager.
  static const MoveManager blankRoom;
  const MoveManager* m = conect ? conect->component<MoveManager>() : nullptr;
  room_ = m ? m : &blankRoom;
}

// Items count from 1 and the array from 0, so item 18 sets haveItem[17]. Any value other than 0
// stops a second pickup and its sound, while held() accepts only 1.
void ItemManager::pickUp(int item) {
  std::int32_t& flag = haveItem[static_cast<std::size_t>(item - 1)];
  if (flag != 0) return;
  flag = 1;
  if (audioSource) audioSource->play(ItemGet);
}

void ItemManager::selectSlot(int slot) {
  const std::size_t k = static_cast<std::size_t>(slot - 1);
  // An empty slot shows entry 0 of its list and keeps whatever was selected.
  if (Item_Icon[k]->image->picture != itemSp[k][0]) item_Flame_Set = slot;
  // Called even when the selection did not change, which simply puts the frame back where it
  // belongs.
  Flame_Display();
}

// A value outside 0 to 10 leaves the frame where it stands and never reaches the table. Slot 7,
// for example, is the second place of the lower row, at -72, -339.
void ItemManager::Flame_Display() {
  if (item_Flame_Set < 0 || item_Flame_Set > kSlots) return;
  Item_Flame->localPosition = kFramePositions[static_cast<std::size_t>(item_Flame_Set)];
}

// Clears the same 78 numbers that restoreSaved binds, and the next per-frame step stores the
// zeros. The coin boards, the set boards and the selection keep their values.
void ItemManager::All() {
  tamaIn.fill(0);
  haveItem.fill(0);
  key_In = 0;
  key2_In = 0;
  for (std::size_t i = 0; i < 3; ++i) PanelA_In[i] = PanelB_In[i] = 0;
}

// The row holds a pointer to a member, so the clip is read from this inventory's own field at the
// moment of the tap.
void ItemManager::playEffect(int effect) {
  if (audioSource) audioSource->play(this->*kItemSounds[static_cast<std::size_t>(effect)].clip);
}

}  // namespace er
