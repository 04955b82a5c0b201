// The unicorn run: the double tap with and without stock, the rider by character, and a
// hit that ends a run followed by a new one of full length, and what the player hears.
#include "game/audio/SoundManager.h"
#include "tests/game/gameplay/run_world.h"

namespace {

using run_test::RunWorld;

TEST(UnicornRun, ADoubleTapSpendsOneFromTheStockAndTheNextOneShowsTheBadge) {
  RunWorld w;
  w.stats->UnicornPurchase(1);
  w.gm->UnicornActiveOnDoubleTap();
  EXPECT_TRUE(w.power->isUnicornRunPower);
  // The stock is spent when the run starts, not when it ends: no frame has run since the tap.
  EXPECT_EQ(w.te->store().getInt("unicornpurchase"), 0);
  EXPECT_FALSE(w.model->activeSelf());
  EXPECT_FALSE(w.shown(w.hud->numberofUnicornIcon));
  // Just past the 10 s set in RunWorld, and the runner's model has to be back as soon as the run
  // is over.
  w.seconds(10.1);
  EXPECT_FALSE(w.power->isUnicornRunPower);
  EXPECT_TRUE(w.model->activeSelf());

  // With the stock at 0 the tap starts no run and shows the badge with the count instead.
  w.gm->UnicornActiveOnDoubleTap();
  EXPECT_FALSE(w.power->isUnicornRunPower);
  EXPECT_TRUE(w.shown(w.hud->numberofUnicornIcon));
  EXPECT_EQ(w.hud->unicronPurchaseNo.get()->text, "0");
  // The badge's end is bracketed: still up 2.2 s after the tap, gone at 2.4 s.
  w.seconds(2.2);
  EXPECT_TRUE(w.shown(w.hud->numberofUnicornIcon));
  w.seconds(0.2);
  EXPECT_FALSE(w.shown(w.hud->numberofUnicornIcon));
}

TEST(UnicornRun, WithThePausePanelOpenADoubleTapWithoutStockShowsNothing) {
  RunWorld w;
  w.hud->PauseCallBack();
  // The stock is empty here, so outside the pause panel this same tap would bring up the badge.
  w.gm->UnicornActiveOnDoubleTap();
  EXPECT_FALSE(w.shown(w.hud->numberofUnicornIcon));
  w.hud->ResumeCallBack();
}

TEST(UnicornRun, ADoubleTapDuringAJetpackDoesNothingAndKeepsTheStock) {
  RunWorld w;
  w.stats->UnicornPurchase(2);
  w.power->EnableJetPack();
  // There are two unicorns in stock, so the jetpack alone is what refuses the tap. The badge stays
  // hidden too, which sets this refusal apart from a tap with an empty stock.
  w.gm->UnicornActiveOnDoubleTap();
  EXPECT_FALSE(w.power->isUnicornRunPower);
  EXPECT_EQ(w.te->store().getInt("unicornpurchase"), 2);
  EXPECT_FALSE(w.shown(w.hud->numberofUnicornIcon));
}

struct RiderCase {
  int playerSelect;
  // An index into RunWorld::riders.
  int shown;  // -1: none changed
};

void PrintTo(const RiderCase& c, std::ostream* os) { *os << "playerSelect " << c.playerSelect; }

class RiderChoice : public ::testing::TestWithParam<RiderCase> {};

TEST_P(RiderChoice, FollowsTheSelectedCharacter) {
  RunWorld w;
  w.stats->PlayerSelect(GetParam().playerSelect);
  w.stats->UnicornPurchase(1);
  w.gm->UnicornActiveOnDoubleTap();
  for (int i = 0; i < 3; ++i) {
    // With -1 no index matches, so all three riders are then required to stay hidden.
    EXPECT_EQ(w.riders[static_cast<size_t>(i)]->activeSelf(), i == GetParam().shown) << "rider " << i;
    // The clip is expected on each rider, including the hidden ones, so the one shown does not
    // depend on a separate start.
    EXPECT_EQ(w.riders[static_cast<size_t>(i)]->getComponent<eng::Animation>()->currentClip(), "Flying");
  }
}

// Selections 0 and 1 share the first rider, 3 gets the second, and 4 and 7 share the last. A
// negative selection picks none.
INSTANTIATE_TEST_SUITE_P(Characters, RiderChoice,
                         ::testing::Values(RiderCase{0, 0}, RiderCase{1, 0}, RiderCase{3, 1}, RiderCase{4, 2},
                                           RiderCase{7, 2}, RiderCase{-1, -1}));

TEST(UnicornRun, AHitEndsTheRunAndANewOneLastsItsFullTime) {
  RunWorld w;
  w.stats->UnicornPurchase(2);
  w.gm->UnicornActiveOnDoubleTap();
  w.seconds(2);
  // The volume sits where the runner stands, so if it were left there it could hit the next run as
  // well.
  w.te->destroy(w.touch("Train").get());  // the runner has passed it
  EXPECT_FALSE(w.power->isUnicornRunPower);
  // The hit costs the unicorn run and not the game, which goes on as Playing.
  EXPECT_EQ(game::Game::gameState, game::Game::GameState::Playing);
  EXPECT_TRUE(w.model->activeSelf());
  w.gm->UnicornActiveOnDoubleTap();
  ASSERT_TRUE(w.power->isUnicornRunPower);
  EXPECT_EQ(w.te->store().getInt("unicornpurchase"), 0);
  // About 11.8 s after the first tap but 9.8 s after the second: if the first run's end were still
  // pending, it would have cut this one short.
  w.seconds(9.8);  // past the first run's end, 10 s after the first tap
  EXPECT_TRUE(w.power->isUnicornRunPower);
  w.seconds(0.3);
  EXPECT_FALSE(w.power->isUnicornRunPower);
}

TEST(UnicornRun, TheStartAndTheSaveAreHeardButATapWithoutStockIsNot) {
  RunWorld w;
  const std::string clip = game::SoundManager::Instance()->unicornPowerUpSound;
  // Without a clip name the counts below would prove nothing, so the test stops here.
  ASSERT_FALSE(clip.empty());
  w.clipsStarted(clip);  // what the run's start played
  w.gm->UnicornActiveOnDoubleTap();
  EXPECT_EQ(w.clipsStarted(clip).size(), 0u) << "no stock, no ride, no sound";
  w.stats->UnicornPurchase(1);
  w.gm->UnicornActiveOnDoubleTap();
  EXPECT_EQ(w.clipsStarted(clip).size(), 1u) << "the start";
  w.seconds(1);
  w.te->destroy(w.touch("Train").get());
  // The save plays the same clip as the start. The count is 1 and not 2 because the previous call
  // already took the start's event.
  EXPECT_EQ(w.clipsStarted(clip).size(), 1u) << "the save";
}

TEST(UnicornRun, TheSaveNoticeGoesAwayAfterTheSave) {
  RunWorld w;
  w.stats->UnicornPurchase(1);
  w.gm->UnicornActiveOnDoubleTap();
  w.seconds(1);
  w.te->destroy(w.touch("Train").get());
  EXPECT_TRUE(w.shown(w.hud->doubleTapSpriteAnim)) << "the save is shown";
  // Only about 4 s have passed since the tap, so the end of the ridden 10 s cannot be what hides
  // the notice.
  w.seconds(3);
  EXPECT_FALSE(w.shown(w.hud->doubleTapSpriteAnim)) << "\"Saved!\" and the unicorn head stay up";
  EXPECT_FALSE(w.shown(w.hud->doubleTapPower));
}

}  // namespace
