// The run HUD: its start, the score and record notice, the difficulty steps, the bars and
// the hand-off to the game-over menu.
#include "engine/ui/ui_system.h"
#include "game/track/PowerUpGenerator.h"
#include "tests/game/gameplay/run_world.h"

namespace {

using game::Game;
using game::GameState;
using run_test::RunWorld;

// The HUD as drawn: every button calls a HUD handler, is big enough for a thumb and lies
// on the screen; nothing clickable covers the middle, where swipes and taps begin.
TEST(RunHud, ButtonsAreBoundToHudHandlersAndAreThumbSized) {
  RunWorld w;
  std::vector<eng::Button*> buttons;
  w.hud->object().getComponentsInChildren(buttons, true);
  // Keeps the loop below from passing on a HUD in which no buttons were found.
  ASSERT_GE(buttons.size(), 6u);
  const eng::TypeInfo* type = eng::Registry::get().of<game::HudController>();
  for (eng::Button* b : buttons) {
    std::string path = b->object().path();
    ASSERT_FALSE(b->onClick.empty()) << path;
    for (const eng::ButtonBinding& bind : b->onClick) {
      EXPECT_EQ(bind.target.get(), &w.hud->object()) << path;
      // A binding names its handler and the registry resolves that name, so a handler that was
      // renamed or not registered shows up here rather than at the first press.
      EXPECT_TRUE(type->findMethod(bind.method)) << path << " calls " << bind.method;
    }
    eng::Rect r = eng::canvasRect(b->object());
    // The smaller side counts, measured on a canvas of 540 by 960, so a wide but flat button fails
    // as well.
    EXPECT_GE(std::min(r.w, r.h), 96) << path;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 540 && r.y + r.h <= 960) << path;
  }
  eng::Rect pause = eng::canvasRect(*w.te->find("Canvas/HUDController/PauseButton"));
  EXPECT_FALSE(pause.contains({270, 480}));
  EXPECT_EQ(w.te->ui().hitTest({270, 480}, 540, 960), nullptr) << "the middle of the running HUD is free";
}

TEST(RunHud, StartingBeginsTheRunAndTheFogComesOneAndAHalfSecondsLater) {
  RunWorld w;
  EXPECT_EQ(Game::gameState, Game::GameState::Playing);
  // The starting price of a continue, which the game-over panel doubles when it opens.
  EXPECT_EQ(game::ScriptDontDestory::Instance()->saveMeCoins, 100);
  EXPECT_FLOAT_EQ(w.camera->farClipPlane, 220);
  auto& r = w.te->render();
  // Fog is still off right after the start, so the check after 1.5 s really sees it being switched
  // on.
  EXPECT_FALSE(r.fog);
  w.seconds(1.5);
  EXPECT_TRUE(r.fog);
  EXPECT_FLOAT_EQ(r.fogStartDistance, 123.2f);
  EXPECT_FLOAT_EQ(r.fogEndDistance, 181.4f);
  EXPECT_FALSE(w.hud->isInvoking("FogEnable")) << "the retry stops once the fog is on";
}

TEST(RunHud, ScoreIsTheDistancePastTwoAndNeverNegative) {
  RunWorld w;
  // The fraction is cut off: z 3.7 gives 1.7 and so 1, and z 1234.9 gives 1232. Anything up to z 2
  // gives 0.
  for (auto [z, score] : {std::pair{-5.0f, 0}, {1.9f, 0}, {2.0f, 0}, {3.7f, 1}, {1234.9f, 1232}}) {
    w.placeRunner(z);
    w.frames(1);
    EXPECT_EQ(w.gui->score, score) << "z " << z;
    EXPECT_EQ(w.gui->scoreText.get()->text, std::to_string(score));
  }
}

TEST(RunHud, TheRecordNoticeWaitsForAHundredAndThenShowsOnceForOneAndAHalfSeconds) {
  RunWorld w;
  // With a record of 0 even a score of 1 would beat it, so the threshold of 100 alone holds the
  // notice back.
  w.stats->HighScore(0);
  w.placeRunner(102);  // score 100
  w.seconds(2);
  EXPECT_FALSE(w.shown(w.gui->highScoreText));
  // Score 101, the first one past the threshold.
  w.placeRunner(103);
  w.frames(1);
  EXPECT_TRUE(w.shown(w.gui->highScoreText));
  w.seconds(1.45);
  EXPECT_TRUE(w.shown(w.gui->highScoreText));
  w.seconds(0.1);
  EXPECT_FALSE(w.shown(w.gui->highScoreText));
  EXPECT_TRUE(w.gui->oneTimeShowHighScoreText);
  // A much higher score brings no second notice, because the flag checked above stays set for the
  // rest of the run.
  w.placeRunner(500);
  w.seconds(2);
  EXPECT_FALSE(w.shown(w.gui->highScoreText));
}

struct StepCase {
  float runnerZ;
  float speed;
  float farClip;
  float fogStart;
  float fogEnd;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << "runner at z " << c.runnerZ; }

class DifficultyStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(DifficultyStep, SetsSpeedViewAndFogOncePerRun) {
  const auto& c = GetParam();
  RunWorld w;
  // Waiting past the fog's start at 1.5 s keeps that start from overwriting the values a step has
  // set.
  w.seconds(1.6);  // the HUD's fog is on
  // A known starting speed, which the first row expects to find unchanged. The row for z 9003 also
  // expects 50, so there the far clip of 160 is what shows that the step was taken.
  w.player->speed = 50;
  w.placeRunner(c.runnerZ);
  w.frames(1);
  auto& r = w.te->render();
  EXPECT_FLOAT_EQ(w.player->speed, c.speed);
  EXPECT_FLOAT_EQ(w.camera->farClipPlane, c.farClip);
  EXPECT_FLOAT_EQ(r.fogStartDistance, c.fogStart);
  EXPECT_FLOAT_EQ(r.fogEndDistance, c.fogEnd);
  // The runner stays where it is, so a step applied again on the next frame would overwrite this
  // 12.
  w.player->speed = 12;
  w.frames(1);
  EXPECT_FLOAT_EQ(w.player->speed, 12) << "a step taken is not taken again";
}

// A step needs a score above its threshold: z 3002 scores exactly 3000 and changes nothing, z 3003
// scores 3001 and does. A jump over several thresholds ends with the values of the highest one
// passed.
INSTANTIATE_TEST_SUITE_P(Scores, DifficultyStep,
                         ::testing::Values(StepCase{3002, 50, 220, 123.2f, 181.4f},  // score 3000: not yet
                                           StepCase{3003, 40, 190, 123.2f, 181.4f},
                                           StepCase{6002.5f, 40, 190, 123.2f, 181.4f},  // score 6000
                                           StepCase{6003, 45, 170, 120.6f, 165.6f},
                                           StepCase{9003, 50, 160, 120.6f, 165.6f},
                                           StepCase{14003, 55, 150, 100.6f, 145.6f}));

TEST(RunHud, APickupComesTwoHundredAheadOfTheCameraAfterThreeSecondsAndThenEveryFifteen) {
  RunWorld w;
  eng::Object* gen = w.make("PowerUpGenerator");
  eng::Object* pickup = w.make("MagnetPickup", nullptr, "MagnetPower");
  // The single entry makes the choice of pickup certain; its place across the track is still open.
  gen->addComponent<game::PowerUpGenerator>()->powerUps = {pickup};
  gen->setActive(true);
  // Counts the spawned copies by their tag and leaves out the template, which carries the same
  // tag.
  auto copies = [&] {
    std::vector<eng::Object*> out;
    for (eng::Object* o : w.te->roots())
      if (o != pickup && o->compareTag("MagnetPower")) out.push_back(o);
    return out;
  };
  w.seconds(2.9);
  EXPECT_TRUE(copies().empty());
  w.seconds(0.2);
  ASSERT_EQ(copies().size(), 1u);
  eng::Vec3 p = copies()[0]->transform().position();
  EXPECT_FLOAT_EQ(p.y, -1.2f);
  // Measured from the camera and not from the runner, so the camera's position is read here
  // instead of assumed.
  EXPECT_FLOAT_EQ(p.z, w.camera->transform().position().z + 200);
  EXPECT_TRUE(p.x == -3.5f || p.x == 0 || p.x == 3.5f) << p.x;
  // 17.9 s after the start and so just short of 3 + 15 = 18 s; the next step goes past it.
  w.seconds(14.8);
  EXPECT_EQ(copies().size(), 1u);
  w.seconds(0.2);
  EXPECT_EQ(copies().size(), 2u);
}

TEST(RunHud, ADrainedBarHidesEvenWhileItsPowerUpRuns) {
  RunWorld w;
  w.power->EnableMagnet();
  w.frames(1);
  ASSERT_TRUE(w.shown(w.hud->powerUp[0]));
  // Slot 0 is the magnet's. The fill is forced down while the power has most of its time left,
  // which shows that the bar is a display and does not end the power.
  w.hud->fillBar[0].get()->setFill(0.01f);
  w.frames(1);
  EXPECT_FALSE(w.shown(w.hud->powerUp[0]));
  EXPECT_TRUE(w.power->isMagnetEnabled);
}

TEST(RunHud, TwoFatalHitsInOneFrameEndTheRunOnce) {
  RunWorld w;
  // Throws away what the start of the run played, so the count below covers the hits alone.
  w.te->audio().mixer().takeEvents();
  w.volume("Train");
  // Both volumes lie on the runner and are switched on before the next step, so their contacts
  // arrive together.
  w.volume("SmallBarigade");
  w.frames(2);
  EXPECT_EQ(Game::gameState, Game::GameState::GameOver);
  EXPECT_EQ(w.clipsStarted("death").size(), 1u) << "one hit sound";
  // The change of menu is bracketed: the HUD is still current after 1.25 s and the game over is on
  // the stack 0.1 s later.
  w.seconds(1.25);
  EXPECT_EQ(w.gm->currentState, GameState::HUDController);
  w.seconds(0.1);
  EXPECT_EQ(w.menus->stackContents(), (std::vector<GameState>{GameState::HUDController, GameState::GameOver}));
  EXPECT_EQ(w.model->getComponent<eng::Animation>()->currentClip(), "DeathOne");
  // Ending a run that is already over must neither push a second menu nor play the hit again. The
  // earlier count took the first sound out of the mixer, so an empty result means nothing new was
  // played.
  w.gpm->GameIsOver();
  w.seconds(1.5);
  EXPECT_EQ(w.menus->stackContents().size(), 2u);
  EXPECT_TRUE(w.clipsStarted("death").empty());
}

}  // namespace
