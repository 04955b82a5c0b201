/*
 * Moves a chaser towards its target and, once it is near enough, sets its own speed and the
 * runner's from the score instead of moving. Each ChasePlayer call moves by one frame's worth, so
 * a steady chase needs a call every frame. Jump and Slide play a clip and schedule the return to
 * the run clip by method name, so the strings given to invoke must stay in step with the names in
 * describe.
 */
#include "game/runner/Player_Chaser.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/runner/PlayerScript.h"
#include "game/ui/hud/GamePlayGUI.h"

namespace game {

namespace {
struct SpeedStep {
  int minScore;
  float speed;
};
// Rows must stay in rising minScore order, because ChasePlayer keeps the last row that matches.
constexpr SpeedStep kSpeedSteps[] = {{1, 35}, {3001, 40}, {6001, 45}, {9001, 50}, {14001, 55}};
}  // namespace

void Player_Chaser::awake() {
  if (!claimedInstance())
    claimInstance();
  else
    eng::Engine::get().destroy(&object());
  for (eng::Object* child : object().children())
    if (eng::Animation* a = child->getComponentInChildren<eng::Animation>(true)) {
      // The first child with a clip player wins; if none has one, play() does nothing.
      anim = a;
      break;
    }
}

void Player_Chaser::ChasePlayer() {
  eng::Object* t = target.get();
  if (!t) return;
  const eng::Vec3 own = transform().position();
  const eng::Vec3 goal = t->transform().position();
  // From 5 units away or more, a call only moves: at speed 35 and a 0.02 s frame, by 0.7 units.
  if (eng::Vec3::distance(own, goal) >= kCatchDistance) {
    transform().setPosition(eng::Vec3::moveTowards(own, goal, speed * eng::deltaTime()));
    return;
  }
  GamePlayGUI* gui = GamePlayGUI::instance();
  const int score = gui ? gui->score : 0;
  const SpeedStep* match = nullptr;
  // A score of 6500 passes the rows for 1, 3001 and 6001 and so gives 45. A score of 0, also used
  // without a GUI, matches none and leaves both speeds as they are.
  for (const SpeedStep& s : kSpeedSteps)
    if (score >= s.minScore) match = &s;
  if (!match) return;
  speed = match->speed;
  if (PlayerScript* player = PlayerScript::instance()) player->speed = match->speed;
}

void Player_Chaser::play(const char* clip) {
  if (eng::Animation* a = anim.get()) a->play(clip);
}

void Player_Chaser::Jump() {
  play("Jump");
  invoke("PlayRunAnim", 0.8);
}

void Player_Chaser::Slide() {
  play("Roll");
  invoke("PlayRunAnim", 0.8);
}

void Player_Chaser::PlayRunAnim() { play("Run"); }

void Player_Chaser::PickUpCharacter() { invoke("pick", 0.1); }

void Player_Chaser::pick() { play("Pick"); }

void Player_Chaser::describe(eng::TypeBuilder<Player_Chaser>& t) {
  t.field("target", &Player_Chaser::target)
      .field("speed", &Player_Chaser::speed)
      .method("ChasePlayer", &Player_Chaser::ChasePlayer)
      .method("Jump", &Player_Chaser::Jump)
      .method("Slide", &Player_Chaser::Slide)
      .method("PlayRunAnim", &Player_Chaser::PlayRunAnim)
      .method("PickUpCharacter", &Player_Chaser::PickUpCharacter)
      .method("pick", &Player_Chaser::pick);
}

}  // namespace game
