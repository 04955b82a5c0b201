/*
 * Polls the pointer each frame and turns a press on this object's own collider into a delayed call
 * by name on another component.
 */
#include "game/ui/screens/MyButtonScript.h"

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/render/pick.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"

namespace game {

void MyButtonScript::update() {
  eng::Engine& e = eng::Engine::get();
  const eng::Input& in = e.input();
  if (!in.getMouseButtonDown(0)) return;
  const eng::Vec2 p = in.mousePosition();
  // A press on a widget stays with the widget.
  if (e.ui().blocksPointer(p, in.screenWidth(), in.screenHeight())) return;
  eng::PickHit hit = eng::pickCollider(e, p);
  // The picked collider must sit on this very object; a hit on a child's collider does not count.
  if (hit.collider && &hit.collider->object() == &object()) OnMouseDown();
}

void MyButtonScript::OnMouseDown() {
  eng::Component* target = scriptToCall.get();
  // Without a target the press does nothing at all, not even the click sound.
  if (!target) return;
  if (eng::AudioSource* s = soundOnClick.get()) s->play();
  target->invoke(methodToInvoke, kCallDelaySeconds);
}

void MyButtonScript::describe(eng::TypeBuilder<MyButtonScript>& t) {
  t.field("scriptToCall", &MyButtonScript::scriptToCall)
      .field("methodToInvoke", &MyButtonScript::methodToInvoke)
      .field("soundOnClick", &MyButtonScript::soundOnClick);
}

}  // namespace game
