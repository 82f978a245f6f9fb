// The menu, the walkthrough's advert gate and the hidden shortcut in the real room, driven
// through the console with taps on what the screen shows, under each answer of the simulated
// advert network.

#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// Screen points of the controls (reference pixels).
const char* const kMenu = "tap 120 1090";
const char* const kMenuWalkthrough = "tap 256 1011";
const char* const kMenuClose = "tap 511 1011";
const char* const kMusicSwitch = "tap 470 620";
// The same point as kOfferYes: the panel that is open decides which control answers, and the name
// in the expected reply tells them apart.
const char* const kWatch = "tap 230 770";
const char* const kNotNow = "tap 490 770";
const char* const kPageClose = "tap 360 1080";
const char* const kOfferYes = "tap 230 770";
// In the order the shortcut counts them; the last entry is the one that takes the extra tap.
const char* const kSpots[] = {"tap 45 175", "tap 675 175", "tap 675 705", "tap 45 705"};

// A new game with the network answering `fill`, the rewarded adverts' first loads answered
// and the loading cover gone.
void newGame(RealGame& game, const std::string& fill = "fill") {
  // The network's answer is set before the game starts, so the room's adverts make their first
  // requests under it. Reading the sounds here also empties them, so a test sees only the sounds
  // of its own taps.
  game.expect({{"ad-network " + fill, "ok"},
               {"call TitleManager PushNewGame", "ok"},
               {"wait 5", "ok"},
               {"scene", "\"GameScene\""},
               {"wait 0.5", "ok"},
               {"sounds", "[\"TitleManager:GAME\"]"}});
  // Reading the log empties it: the lines of the first loads would otherwise turn up in a test's
  // own log check.
  game("log");
}

TEST(ServicesRoom, TheDialogAsksUntilThePlayerWatchesAndTheClosedAdvertOpensTheBook) {
  RealGame game;
  newGame(game);
  // The first four sounds are the menu, the dialog, its dismissal and the dialog again. Watching
  // is silent, and Kouryaku_In is already 1 while the advert is still up, but the book appears
  // only once the advert has finished and a frame has passed. That opening is the single sound
  // after it. The last three sounds are the book's closing, the check and the reopening.
  game.expect(
      {{kMenu, "\"MenuButton\""},
       {kMenuWalkthrough, "\"MenuWalkthrough\""},
       {"shown KouryakuCheck_Go", "1"},
       {"shown Kouryaku_Go", "0"},
       {kNotNow, "\"KouryakuNotNow\""},
       {"shown KouryakuCheck_Go", "0"},
       {kMenuWalkthrough, "\"MenuWalkthrough\""},
       {"shown KouryakuCheck_Go", "1"},
       {"sounds",
        "[\"MoveManager:Kan_Oto\",\"MoveManager:Kami_Oto\",\"MoveManager:Kami_Oto\","
        "\"MoveManager:Kami_Oto\"]"},
       {kWatch, "\"KouryakuWatch\""},
       {"shown KouryakuCheck_Go", "0"},
       {"get AdmobReward Kouryaku_In", "1"},
       {"frames 1", "ok"},
       {"log", "[\"HandleRewardedAdOpening event received\"]"},
       {"ad-finish AdmobReward skipped", "ok"},
       {"frames 1", "ok"},
       {"shown Kouryaku_Go", "1"},
       {"log", "[\"HandleRewardedAdClosed event received\"]"},
       {"sounds", "[\"MoveManager:Kami_Oto\"]"},
       {kPageClose, "\"KouryakuClose\""},
       // From now on the book opens at once: its sound and the check's own.
       {kMenuWalkthrough, "\"MenuWalkthrough\""},
       {"shown KouryakuCheck_Go", "0"},
       {"shown Kouryaku_Go", "1"},
       {"sounds", "[\"MoveManager:Kami_Oto\",\"MoveManager:Kami_Oto\",\"MoveManager:Kami_Oto\"]"},
       // The next advert has been asked for.
       {"wait 0.5", "ok"},
       {"log", "[\"HandleRewardedAdLoaded event received\"]"}});
}

TEST(ServicesRoom, AnAdvertWatchedToItsEndLogsTheRewardAsAWholeNumber) {
  RealGame game;
  newGame(game);
  // The events keep the order opening, reward, close, and the amount is written as "10" with no
  // fractional part.
  game.expect({{kMenu, "\"MenuButton\""},
               {kMenuWalkthrough, "\"MenuWalkthrough\""},
               {kWatch, "\"KouryakuWatch\""},
               {"frames 1", "ok"},
               {"ad-finish AdmobReward earned", "ok"},
               {"frames 1", "ok"},
               {"log",
                "[\"HandleRewardedAdOpening event received\","
                "\"HandleRewardedAdRewarded event received for 10 coins\","
                "\"HandleRewardedAdClosed event received\"]"},
               {"shown Kouryaku_Go", "1"}});
}

TEST(ServicesRoom, WithoutAnAdvertTheFirstRequestOpensTheBookAtOnce) {
  RealGame game;
  newGame(game, "nofill");
  // The failed first load has already set LoadMiss to 1 by the time newGame returns, and with that
  // the check skips the dialog and opens the book.
  game.expect({{"get AdmobReward LoadMiss", "1"},
               {kMenu, "\"MenuButton\""},
               {kMenuWalkthrough, "\"MenuWalkthrough\""},
               {"shown KouryakuCheck_Go", "0"},
               {"shown Kouryaku_Go", "1"}});
}

TEST(ServicesRoom, AnAdvertThatCannotBeShownLeavesTheBookOpenToTheNextRequest) {
  RealGame game;
  newGame(game, "noshow");
  // Under noshow the advert loads normally, so the first request still brings up the dialog. The
  // failure comes only when the advert is to be shown: it sets LoadMiss to 1 but does not open the
  // book itself, so the player has to ask a second time.
  game.expect({{kMenu, "\"MenuButton\""},
               {kMenuWalkthrough, "\"MenuWalkthrough\""},
               {kWatch, "\"KouryakuWatch\""},
               {"frames 1", "ok"},
               {"log",
                "[\"HandleRewardedAdFailedToShow event received with message: The advert could "
                "not be shown\"]"},
               {"get AdmobReward LoadMiss", "1"},
               {"shown Kouryaku_Go", "0"},
               {kMenuWalkthrough, "\"MenuWalkthrough\""},
               {"shown KouryakuCheck_Go", "0"},
               {"shown Kouryaku_Go", "1"}});
}

TEST(ServicesRoom, TheMusicSwitchStopsTheMusicUntilTheRoomIsEnteredAgain) {
  RealGame game;
  newGame(game);
  // The switch takes effect on the next frame, hence the frame before the music is read. Its
  // setting does not outlive the room: after the relaunch the stored game starts with the music on
  // and the menu showing the "on" picture.
  game.expect({{"music", "1"},
               {kMenu, "\"MenuButton\""},
               {kMusicSwitch, "\"MenuMusicSwitch\""},
               {"frames 1", "ok"},
               {"music", "0"},
               {kMenuClose, "\"MenuClose\""},
               {"shown Menu_Go", "0"},
               {"relaunch", "ok"},
               {"call TitleManager PushLoadGame", "ok"},
               {"wait 5", "ok"},
               {"frames 1", "ok"},
               {"music", "1"},
               {"shown BGMON_Go", "0"},  // the menu is closed
               {kMenu, "\"MenuButton\""},
               {"shown BGMON_Go", "1"},
               {"shown BGMOFF_Go", "0"}});
}

// Finishes one spot before going to the next, because taps on a spot count for nothing until the
// spot before it is full.
void tapSpots(RealGame& game, int count) {
  for (const char* spot : kSpots)
    for (int i = 0; i < count; ++i) game(spot);
}

TEST(ServicesRoom, TheShortcutOffersTheExitKeyAtTheStartOfAGame) {
  RealGame game;
  newGame(game);
  // Five is exactly the game's count. With a smaller one the offer would already show after these
  // 20 taps, and with a larger one the 21st tap below would not bring it up.
  tapSpots(game, 5);
  // Yes gives the key and also sets LoadMiss on both advert slots, which is why the walkthrough
  // later opens without its dialog. The key reaches the store only with the next frame, so a frame
  // runs before the store is read.
  game.expect({{"shown Short_Go", "0"},
               {kSpots[3], "\"USIRO_Nail4\""},
               {"shown Short_Go", "1"},
               // The offer is modal: the room under it takes no tap.
               {"tap 440 456", "\"ShortVeil\""},
               {kOfferYes, "\"ShortYes\""},
               {"shown Short_Go", "0"},
               {"get MoveManager Short_In4", "0"},
               {"get ItemManager haveItem21", "1"},
               {"get AdmobReward LoadMiss", "1"},
               {"get AdmobReward2 LoadMiss", "1"},
               {"frames 1", "ok"},
               {"store KEY_HAVEITEM21", "1"},
               {kMenu, "\"MenuButton\""},
               {kMenuWalkthrough, "\"MenuWalkthrough\""},
               {"shown KouryakuCheck_Go", "0"},
               {"shown Kouryaku_Go", "1"}});
}

TEST(ServicesRoom, OnceTheBrassKeyIsTakenTheShortcutOffersNothing) {
  RealGame game;
  newGame(game);
  // This is the point where the veil took the tap in the test above; with no offer open the tap
  // reaches the brass key.
  game.expect({{"tap 440 456", "\"USIRO_BrassKey\""}, {"get ItemManager haveItem1", "1"}});
  tapSpots(game, 5);
  // The spot still answers the tap, so it is the offer that is withheld and not the control.
  game.expect({{kSpots[3], "\"USIRO_Nail4\""}, {"shown Short_Go", "0"}});
}

}  // namespace
}  // namespace er::test
