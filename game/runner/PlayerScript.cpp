/*
 * Moves the runner. The swipe methods change state (vertical speed, gravity, target lane) and
 * start clips or sounds; update turns that state into motion once a frame. Forward and vertical
 * motion go through the CharacterController, then the sideways position is written to the
 * transform. start copies gravity and speed from GameManager, and a roll may change gravity until
 * the landing after a jump restores it. PlayerAnimationController brings back the run clip
 * afterwards.
 */
#include "game/runner/PlayerScript.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/audio/SoundManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerAnimationController.h"
#include "game/runner/run_state.h"

namespace game {

namespace {
bool gameIsOver() { return Game::gameState == Game::GameState::GameOver; }
}  // namespace

void PlayerScript::awake() {
  claimInstance();
  myTransform = &transform();
  if (!controller) controller = object().getComponent<eng::CharacterController>();
}

void PlayerScript::start() {
  if (players.empty() || !players[0].get()) {
    eng::logError("PlayerScript on \"", object().path(), "\": players needs the runner model as entry 0");
  } else {
    players[0].setActive(true);
    playerFBX = players[0];
  }
  if (!jetPackPlane.empty()) jetPackObject = jetPackPlane[0];
  if (!controller) eng::logError("PlayerScript on \"", object().path(), "\": no CharacterController; the runner cannot move");
  previousLane = currentLane;
  if (GameManager* gm = GameManager::Instance()) {
    gravity = gm->gravity;
    speed = gm->playerStartSpeed;
  } else {
    eng::logError("PlayerScript on \"", object().path(), "\": no GameManager to take gravity and speed from");
  }
}

void PlayerScript::update() {
  if (!runIsPlaying()) return;
  GameManager* gm = GameManager::Instance();
  eng::CharacterController* cc = controller.get();
  if (!gm || !cc) return;
  const float dt = eng::deltaTime();

  isGrounded = cc->isGrounded();
  // On the ground the whole direction is rebuilt, which would wipe the upward speed UpSwiped has
  // just set; jumpJustPressed skips that for one update.
  if (cc->isGrounded() && !jumpJustPressed) {
    const eng::Vec3 local = runner::groundDirection(speedBoostDueToJetPack, isJetPackActive);
    moveDirection = transform().transformDirection(local) * speed;
  }
  jumpJustPressed = false;

  // The height change is taken from the step's dy, not from the new vy times dt, so
  // moveDirection.y serves only as the speed carried into the next frame.
  const runner::VerticalStep vertical = runner::verticalStep(moveDirection.y, gravity, !jetpackOn(), dt);
  moveDirection.y = vertical.vy;
  eng::Vec3 step = moveDirection * dt;
  step.y = vertical.dy;
  cc->move(step);

  eng::Vec3 p = transform().position();
  // Written after the controller's move, so the lane slide and height limits have the last word: a
  // y of -0.2 becomes 0.
  p.x = runner::sideStep(p.x, gm->lanePosition(currentLane), gm->playerLeftRightSpeed, dt);
  p.y = std::clamp(p.y, 0.0f, gm->jetPackHeight);
  transform().setPosition(p);

  // Asks the controller again after the move; the isGrounded field still holds the answer from
  // before it.
  if (hasJumpedFromGround && cc->isGrounded()) {
    hasJumpedFromGround = false;
    // After a fast fall the roll's own scheduled call brings the run clip back.
    if (gravity == gm->gravity)
      if (PlayerAnimationController* anim = PlayerAnimationController::instance()) anim->PlayRunAnimation();
    if (PlayerPowerManager* ppm = PlayerPowerManager::instance()) ppm->isJetPackJustTurnedOff = false;
    // Restored only after the comparison above, which tells a plain landing from one with changed
    // gravity; set earlier, the two would always match.
    gravity = gm->gravity;
  }
}

void PlayerScript::moveSound() {
  if (!onRunHud()) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_OneShot(sm->_jumpSound);
}

void PlayerScript::UpSwiped() {
  GameManager* gm = GameManager::Instance();
  eng::CharacterController* cc = controller.get();
  if (gameIsOver() || jetpackOn() || !gm || !cc || !cc->isGrounded()) return;
  moveSound();
  jumpJustPressed = true;
  moveDirection.y = runner::jumpStartSpeed(moveDirection.y, gm->jumpHeight);
  // A run clip still scheduled from a roll or lane change would cut the jump clip short.
  if (PlayerAnimationController* anim = PlayerAnimationController::instance()) anim->cancelInvoke("PlayRunAnimation");
  playClip(playerFBX, "Jump");
  stopClip(playerFBX, "Run");
  hasJumpedFromGround = true;
}

void PlayerScript::DownSwiped() {
  GameManager* gm = GameManager::Instance();
  if (gameIsOver() || jetpackOn() || !gm) return;
  if (SoundManager* sm = SoundManager::Instance())
    if (eng::AudioSource* oneshot = sm->oneshot.get()) oneshot->stop();
  moveSound();
  eng::CharacterController* cc = controller.get();
  // A roll is allowed in the air too, so the grounded state is passed along with the current
  // gravity.
  gravity = runner::rollGravity(cc && cc->isGrounded(), gravity);
  isRolling = true;
  moveDirection.y = runner::rollVerticalSpeed(moveDirection.y, gm->jumpHeight);
  playClip(playerFBX, "Roll");
  if (PlayerAnimationController* anim = PlayerAnimationController::instance()) {
    // Dropping the earlier call gives a repeated roll its full kRollSeconds.
    anim->cancelInvoke("PlayRunAnimation");
    anim->invoke("PlayRunAnimation", kRollSeconds);
  }
}

void PlayerScript::LeftSwiped() { changeLane(-1); }
void PlayerScript::RightSwiped() { changeLane(+1); }

// Lanes run from 0 to 2; at an edge the call returns with no sound. Only the target lane changes
// here, and update slides x towards it over the next frames. In the air no run clip is scheduled,
// since the landing in update deals with it.
void PlayerScript::changeLane(int step) {
  if (gameIsOver()) return;
  if ((step > 0 && currentLane >= 2) || (step < 0 && currentLane <= 0)) return;
  moveSound();
  previousLane = currentLane;
  currentLane += step;
  // Earlier scheduled calls stay: a lane change during a roll ends the roll early.
  if (isGrounded)
    if (PlayerAnimationController* anim = PlayerAnimationController::instance())
      anim->invoke("PlayRunAnimation", kRunClipAfterLaneChangeSeconds);
}

void PlayerScript::describe(eng::TypeBuilder<PlayerScript>& t) {
  t.field("playerFBX", &PlayerScript::playerFBX)
      .field("players", &PlayerScript::players)
      .field("jetPackPlane", &PlayerScript::jetPackPlane)
      .field("jetPackObject", &PlayerScript::jetPackObject)
      .field("controller", &PlayerScript::controller)
      .field("currentLane", &PlayerScript::currentLane)
      .method("UpSwiped", &PlayerScript::UpSwiped)
      .method("DownSwiped", &PlayerScript::DownSwiped)
      .method("LeftSwiped", &PlayerScript::LeftSwiped)
      .method("RightSwiped", &PlayerScript::RightSwiped);
}

}  // namespace game
