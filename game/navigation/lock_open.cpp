#include "game/navigation/lock_open.hpp"

#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/rules/room_flags.hpp"

namespace er {

namespace unlock {
namespace {

consteval view::ViewId operator""_v(const char* name, std::size_t length) {
  return view::id(std::string_view(name, length));
}

// Each further condition is a flag that must be 1.
constexpr rule::Condition open(int n) {
  return rule::is1(rule::tOpen(n));
}
constexpr rule::Condition cat(int n) {
  return rule::is1(rule::cat(n));
}
constexpr rule::Condition tama(int n) {
  return rule::is1(rule::tama(n));
}
constexpr rule::Condition held(int n) {
  return rule::is1(rule::held(n));
}
constexpr rule::Condition kLight = rule::is1(rule::kLightOn);

// A place opened by a lock's code.
constexpr Row byCode(std::string_view h, std::int32_t code, int place, view::ViewId open,
                     std::array<rule::Condition, 2> needs = {}, Effect extra = Effect::None) {
  return {h, code, {}, static_cast<std::uint8_t>(place), needs, open, extra};
}
// A place opened by the coins lying on a board.
constexpr Row byCoins(std::string_view h, Coins coins, int place, view::ViewId open,
                      Effect extra = Effect::None) {
  return {h, 0, coins, static_cast<std::uint8_t>(place), {}, open, extra};
}

// clang-format off
constexpr auto kTable = std::to_array<Row>({
    byCode("AButton_Pass_Open1", 1, 1, "USIRO"_v),
    byCode("AButton_Pass_Open2", 6, 2, "DOOR"_v, {open(1)}),
    byCode("AButton_Pass_Open3", 5, 3, "NIKUPASSOPEN"_v, {}, Effect::Husuma),
    byCode("AButton_Pass_Open4", 6, 4, "TPASSOPEN"_v, {open(2)}),
    byCode("AButton_Pass_Open5", 1, 5, "OTANAOPEN"_v, {cat(1)}, Effect::Open),
    byCode("AButton_Pass_Open6", 1, 6, "SARAPASSOPEN"_v, {open(5)}, Effect::Husuma),
    byCode("AButton_Pass_Open7", 1, 7, "DRINKPASSOPEN"_v),
    byCode("AButton_Pass_Open8", 5, 8, "CAPPASSOPEN"_v, {open(5)}),
    // Dog, cat, mouse from left to right on the grille's lock box.
    byCoins("AButton_Pass_Open9", {1, 3, {3, 2, 1}}, 9, "BERANDATOBIRA"_v),
    byCode("AButton_Pass_Open10", 1, 10, "PHOTOPASSOPEN"_v),
    byCode("AButton_Pass_Open11", 1, 11, "COFIPASSOPEN"_v, {tama(3)}),
    byCode("AButton_Pass_Open12", 4, 12, "DENKIPASSOPEN"_v, {tama(4), held(15)}),
    byCode("AButton_Pass_Open13", 5, 13, "OTANAOPEN2"_v),
    byCode("AAAAButton_Pass_Open14", 1, 14, "DEKOPASSOPEN"_v),
    byCode("AAAAButton_Pass_Open15", 1, 15, "NEKOKANPASSOPEN"_v, {cat(2)}),
    byCode("AAAAButton_Pass_Open16", 5, 16, "OBPASSOPEN"_v),
    byCode("AAAAButton_Pass_Open17", 1, 17, "LASTOPEN"_v, {open(18)}),
    // The coins by year, 1921, 1946, 1968, 1990, in the book box's recesses.
    byCoins("AAAAAButton_Pass_Open18", {2, 4, {2, 4, 3, 1}}, 18, "BOOKPASSOPEN"_v, Effect::Kami),
    byCode("AAAAButton_Pass_Open19", 6, 19, "LIGHTPASSOPEN"_v, {kLight}),
});
// clang-format on

// Each row opens a place of its own, and every place has a lock-open flag t<place>open.
constexpr bool placesAreFlagsOfTheRoom() {
  constexpr std::size_t kFlags = std::tuple_size_v<decltype(MoveManager::tOpen)>;
  std::array<bool, kFlags + 1> taken{};
  for (const Row& r : kTable) {
    if (r.place < 1 || r.place > kFlags || taken[r.place]) return false;
    taken[r.place] = true;
  }
  return true;
}
static_assert(placesAreFlagsOfTheRoom(),
              "each lock-open row needs a place t1open … t25open of its own");

}  // namespace

const std::span<const Row> kRows = kTable;

}  // namespace unlock

namespace {

const ItemManager* inventoryOf(const SceneObject* object) {
  return object ? object->component<ItemManager>() : nullptr;
}

bool coinsLie(const ItemManager* items, const unlock::Coins& coins) {
  if (!items) return false;
  const std::vector<std::int32_t>& board = coins.board == 1 ? items->Coin_In : items->Coin_In2;
  for (std::size_t i = 0; i < coins.count; ++i)
    if (board[i] != coins.values[i]) return false;
  return true;
}

}  // namespace

void MoveManager::openLock(int row) {
  const unlock::Row& r = unlock::kRows[static_cast<std::size_t>(row)];
  const bool signalled =
      r.coins.board != 0 ? coinsLie(inventoryOf(conect2), r.coins) : *partners_.buttonNo == r.code;
  if (!signalled) return;
  std::int32_t& flag = tOpen[static_cast<std::size_t>(r.place - 1)];
  if (flag != 0) return;
  if (!rule::allHold(r.needs, RoomFlags(this, inventoryOf(conect2)))) return;

  // The canvas moves 0.18 s later: until then the closed view stays on screen.
  wallNo = view::nameOf(r.openView);
  invoke("Display", unlock::kShowOpenViewAfter);
  if (r.place == 1) {
    invoke("T1OPEN_1", unlock::kFirstPlaceFlagAfter);
    NoBack_In = 1;
    playEffect(static_cast<int>(Effect::Unlock));
  } else {
    playEffect(static_cast<int>(Effect::Unlock));
    if (r.extra != Effect::None) playEffect(static_cast<int>(r.extra));
    flag = 1;
  }
  *partners_.buttonNo = 0;
}

void MoveManager::T1OPEN_1() {
  tOpen[0] = 1;
  NoBack_In = 0;
}

void MoveManager::All() {
  // The 30 saved fields; the screen keeps what it shows until something redraws it.
  for (int i = 0; i < kSavedCount; ++i) saved(i) = 0;
}

void MoveManager::GAMESCENE() {
  runtime().requestSceneLoad("GameScene");
}

void addLockOpenHandlers(TypeBuilder<MoveManager>& t) {
  using M = MoveManager;
  for (std::size_t i = 0; i < unlock::kRows.size(); ++i)
    t.handler<&M::openLock>(std::string(unlock::kRows[i].handler), static_cast<int>(i));
  t.handler<&M::T1OPEN_1>("T1OPEN_1").handler<&M::All>("All").handler<&M::GAMESCENE>("GAMESCENE");
}

}  // namespace er
