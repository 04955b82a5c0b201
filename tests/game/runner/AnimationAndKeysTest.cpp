// The run-clip call in each phase, the chaser's single instance, and the desktop keys.
#include "engine/anim/animation.h"
#include "game/core/GameManager.h"
#include "game/runner/PlayerAnimationController.h"
#include "game/runner/Player_Chaser.h"
#include "game/runner/run_state.h"
#include "tests/game/runner/runner_scene.h"

namespace runner_test {
namespace {

using Phase = game::Game::GameState;

// Covers three parts of a run: the request for the run clip, the chaser, and the desktop keys. The
// run-clip and key tests are tables whose rows pair an input with the state expected afterwards.
// The clip and chaser tests call the game objects directly, while the key tests send input through
// the engine and let frames pass. Two separate states matter throughout: the run phase in
// Game::gameState and the current screen in GameManager.
struct RunClipCase {
  const char* name;
  Phase phase;
  bool jetpack;
  bool runClip;
  bool modelShown;
};

class RunClipCall : public RunnerScene, public ::testing::WithParamInterface<RunClipCase> {};

TEST_P(RunClipCall, AlwaysEndsTheRollThenShowsWhatThePhaseAndPowersAllow) {
  const RunClipCase& c = GetParam();
  PowerFlags* powers = addPowerFlags();
  powers->isJetpackEnabled = c.jetpack;
  eng::Animation* model = game::clipPlayer(player->playerFBX);
  // The model starts on another clip with the roll flag set, so a playing "Run" and a cleared flag
  // can both be put down to the call under test.
  model->play("DeathOne");
  player->isRolling = true;
  game::Game::gameState = c.phase;
  game::PlayerAnimationController::instance()->PlayRunAnimation();
  // Expected in every row, even where the phase or the jetpack prevents the run clip.
  EXPECT_FALSE(player->isRolling);
  EXPECT_EQ(model->isPlaying("Run"), c.runClip);
  EXPECT_EQ(player->playerFBX.get()->activeSelf(), c.modelShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunClipCall,
    ::testing::Values(RunClipCase{"playing", Phase::Playing, false, true, true},
                      RunClipCase{"start_only_ends_the_roll", Phase::Start, false, false, true},
                      RunClipCase{"none_only_ends_the_roll", Phase::None, false, false, true},
                      RunClipCase{"game_over_keeps_the_death_clip", Phase::GameOver, false, false, true},
                      RunClipCase{"jetpack_hides_the_model", Phase::Playing, true, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RunnerScene, ASecondChaserDestroysItself) {
  eng::Object* chaserTemplate = te->templateAsset("runner/Chaser");
  ASSERT_NE(chaserTemplate, nullptr);
  eng::Object* first = te->instantiate(*chaserTemplate);
  te->instantiate(*chaserTemplate);
  // Gives the engine a frame to carry out the removal before the chasers are counted.
  frames(1);
  EXPECT_EQ(te->findObjectsOfType<game::Player_Chaser>().size(), 1u);
  ASSERT_NE(game::Player_Chaser::instance(), nullptr);
  // The count alone would also pass if the newcomer had replaced the first chaser; comparing
  // addresses shows which one survived.
  EXPECT_EQ(&game::Player_Chaser::instance()->object(), first);
}

TEST_F(RunnerScene, TheChaserClosesInOnItsTarget) {
  eng::Object* chaser = te->instantiate(*te->templateAsset("runner/Chaser"));
  auto* c = chaser->getComponent<game::Player_Chaser>();
  c->target = player->object().ref();
  game::Game::gameState = Phase::Start;  // the runner stands still
  eng::Vec3 before = chaser->transform().position();
  // No frame runs between the two position reads, so the distance is the work of this single call:
  // speed times the current frame time.
  c->ChasePlayer();
  eng::Vec3 after = chaser->transform().position();
  EXPECT_NEAR(eng::Vec3::distance(before, after), c->speed * eng::deltaTime(), 1e-4);
  c->Jump();
  EXPECT_TRUE(c->anim.get()->isPlaying("Jump"));
  // The jump clip gives way to the run clip without a further call, within 0.85 s.
  seconds(0.85);
  EXPECT_TRUE(c->anim.get()->isPlaying("Run"));
}

// The expected state after one key press from the middle lane, where lane 0 is left, 1 is the
// middle and 2 is right.
struct KeyCase {
  eng::Key key;
  int lane;
  bool jumped;
  bool rolling;
};

class DesktopKeys : public RunnerScene, public ::testing::WithParamInterface<KeyCase> {
 protected:
  void press(eng::Key k) {
    // Both events are queued before a frame runs, so the key must register even though it is
    // already up when the frame starts.
    te->input().keyDown(k);
    te->input().keyUp(k);
    frames(2);
  }
};

TEST_P(DesktopKeys, GiveTheSwipeCommands) {
  const KeyCase& c = GetParam();
  // The run phase stays Playing here, so the screen alone is what blocks the key.
  game::GameManager::Instance()->currentState = game::GameState::MainMenu;
  press(c.key);
  EXPECT_EQ(player->currentLane, 1) << "only on the run HUD";
  game::GameManager::Instance()->currentState = game::GameState::HUDController;
  press(c.key);
  EXPECT_EQ(player->currentLane, c.lane);
  EXPECT_EQ(player->hasJumpedFromGround, c.jumped);
  EXPECT_EQ(player->isRolling, c.rolling);
}

INSTANTIATE_TEST_SUITE_P(Keys, DesktopKeys,
                         ::testing::Values(KeyCase{eng::Key::Left, 0, false, false}, KeyCase{eng::Key::A, 0, false, false},
                                           KeyCase{eng::Key::Right, 2, false, false}, KeyCase{eng::Key::D, 2, false, false},
                                           KeyCase{eng::Key::Up, 1, true, false}, KeyCase{eng::Key::W, 1, true, false},
                                           KeyCase{eng::Key::Down, 1, false, true}, KeyCase{eng::Key::S, 1, false, true}),
                         [](const auto& p) { return std::string(eng::keyName(p.param.key)); });

TEST_F(RunnerScene, SpaceAsksForAUnicornRunUnlessOneIsOn) {
  setUnicornStock(3);
  PowerFlags* powers = addPowerFlags();
  powers->isUnicornRunPower = true;
  te->input().keyDown(eng::Key::Space);
  te->input().keyUp(eng::Key::Space);
  frames(2);
  EXPECT_EQ(unicornStock(), 3);
  // The refused press is not remembered: with the flag cleared, one new press takes the stock from
  // 3 to 2, not to 1.
  powers->isUnicornRunPower = false;
  te->input().keyDown(eng::Key::Space);
  te->input().keyUp(eng::Key::Space);
  frames(2);
  EXPECT_EQ(unicornStock(), 2);
}

}  // namespace
}  // namespace runner_test
