#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "game/shell/saved_fields.hpp"

namespace er {

class AudioSource;
class MoveManager;
struct Clip;
struct Picture;

// What the player carries: the 40 items, the item bar of 10 slots with its selection frame,
// the item-use spots, the coin and set boards and the panels, and the inventory's share of
// the progress record.
class ItemManager : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  ItemManager();

  static constexpr int kItems = 40;
  static constexpr int kSlots = 10;
  static constexpr int kSavedCount = 78;

  std::array<std::int32_t, 30> tamaIn{};             // tama1_In … tama30_In
  std::array<std::vector<SceneObject*>, 30> tamaGo;  // Tama1_Go … Tama30_Go
  SceneObject* Tama2Ex_Go = nullptr;
  std::array<SceneObject*, kItems> itemAri{};  // Item1_Ari … Item40_Ari
  SceneObject* Item1_Ari2 = nullptr;
  SceneObject* Item1_Ari3 = nullptr;
  SceneObject* Item18_Ari2 = nullptr;
  std::vector<std::int32_t> Coin_In;
  std::vector<SceneObject*> Coin_Go;
  std::array<std::vector<const Picture*>, 3> coinSp;  // Coin_Sp1 … Coin_Sp3
  std::vector<std::int32_t> Coin_In2;
  std::vector<SceneObject*> Coin_Go2;
  std::array<std::vector<const Picture*>, 4> coin2Sp;  // Coin2_Sp1 … Coin2_Sp4
  std::vector<std::int32_t> Coin_In3;
  std::vector<SceneObject*> Coin_Go3;
  std::array<std::vector<const Picture*>, 3> coin3Sp;  // Coin3_Sp1 … Coin3_Sp3
  std::vector<std::int32_t> Coin_In4;
  std::vector<SceneObject*> Coin_Go4;
  std::array<std::vector<const Picture*>, 3> coin4Sp;  // Coin4_Sp1 … Coin4_Sp3
  std::vector<std::int32_t> Set_In;
  std::vector<SceneObject*> Set_Go;
  std::vector<std::int32_t> Set_In2;
  std::vector<SceneObject*> Set_Go2;
  std::vector<std::int32_t> Set_In3;
  std::vector<SceneObject*> Set_Go3;
  std::vector<std::int32_t> Set_In4;
  std::vector<SceneObject*> Set_Go4;
  std::vector<SceneObject*> PanelA_Go;
  std::vector<SceneObject*> PanelAHiki_Go;
  SceneObject* PanelAOpen_Go = nullptr;
  std::vector<SceneObject*> PanelB_Go;
  std::vector<SceneObject*> PanelBHiki_Go;
  SceneObject* PanelBOpen_Go = nullptr;
  std::array<std::int32_t, kItems> haveItem{};  // haveItem1 … haveItem40
  std::int32_t key_In = 0;
  std::int32_t key2_In = 0;
  std::vector<std::int32_t> PanelA_In;
  std::vector<std::int32_t> PanelB_In;
  std::int32_t NoBack_In = 0;
  std::int32_t item_Flame_Set = 0;
  std::vector<SceneObject*> Item_Icon;
  std::vector<SceneObject*> Item_Kesi;
  SceneObject* Item_Flame = nullptr;
  SceneObject* Item_Panel = nullptr;
  SceneObject* About_Item = nullptr;
  SceneObject* About_Item_Modori = nullptr;
  SceneObject* conect = nullptr;
  SceneObject* conect2 = nullptr;
  const Clip* ItemGet = nullptr;
  const Clip* unlock = nullptr;
  const Clip* open = nullptr;
  const Clip* push1 = nullptr;
  const Clip* push2 = nullptr;
  const Clip* fire_Oto = nullptr;
  const Clip* water_Oto = nullptr;
  const Clip* tuti_Oto = nullptr;
  const Clip* Enpitu_Oto = nullptr;
  const Clip* yogore_Oto = nullptr;
  const Clip* wine_Oto = nullptr;
  const Clip* Kami_Oto = nullptr;
  const Clip* Ki_Oto = nullptr;
  const Clip* Kisimi_Oto = nullptr;
  const Clip* Hineri_Oto = nullptr;
  std::array<std::vector<const Picture*>, kSlots> itemSp;  // item1 … item10
  std::vector<const Picture*> about_Item;
  AudioSource* audioSource = nullptr;

  void start() override;
  void update(float dt) override;
  std::string invalidSettings() const override;

  // Picking up item `item` (1 … 40).
  void pickUp(int item);
  // A tap on the image of slot `slot` (1 … 10).
  void selectSlot(int slot);
  // Moves the selection frame onto the selected slot (parked beside the bar for none).
  void Flame_Display();
  void All();
  void playEffect(int effect);
  // Plays a clip once on the inventory's own sound source, over whatever plays.
  void play(const Clip* clip);

  // The item close-up and its one combination.
  void Push_About_Item();
  void Push_About_Item_End();
  void Push_About_Item_Change();
  // The item-use spots: one routine reads the spot's row; the can's second step.
  void useSpot(int row);
  void KAN();
  // Coin and set boards: one routine per kind reads the board and position it is given.
  void pressCoin(int code);
  void pressSet(int code);
  void clearSetBoard(int board);
  // Panel A's one control.
  void APazuru_ari();

  bool held(int item) const { return haveItem[static_cast<std::size_t>(item - 1)] == 1; }
  std::int32_t& saved(int i) { return saved_[static_cast<std::size_t>(i)]; }
  // The room's component found at scene start (a blank one when the scene has none).
  const MoveManager& room() const { return *room_; }

 private:
  void restoreSaved();
  void showSpentMarkers();
  void showSlotPictures();
  void showPickups();
  void showUseSpots();
  void showPanels();
  void save();
  void showSetBoards();
  void showCoins();

  SavedFields<kSavedCount> saved_;
  const MoveManager* room_ = nullptr;
};

}  // namespace er
