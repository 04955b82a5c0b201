/*
 * Each physics step changes a signed radius and puts the object that far from its starting point
 * along a fixed angle. When the radius reaches the distance at either end, the direction flips, a
 * reversal is counted and, in blink mode, visibility may change. start has to run first, since it
 * records the starting point and converts the angle.
 */
#include "game/track/TranslationScript.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"

namespace game {

namespace {
constexpr float kDegreesToNegativeRadians = -0.017453292f;
}

void TranslationScript::start() {
  myTransform_ = &transform();
  if (randomDirection && eng::rng().value() < 0.5f) direction = -direction;
  eng::Vec3 p = myTransform_->localPosition();
  initialPoint = {p.x, p.y};
  // Converted in place, so a second run would scale it again; 90 becomes about -1.571, and a
  // positive radius then points towards negative y.
  angle *= kDegreesToNegativeRadians;
}

void TranslationScript::fixedUpdate() {
  if (!translate || !myTransform_) return;
  radius += speed * static_cast<float>(direction) / kStepsPerUnitSpeed;
  if (std::fabs(radius) >= distance) {
    ++counter;
    if (startFromBeginning) blink();
    direction = -direction;
  }
  eng::Vec3 p = myTransform_->localPosition();
  myTransform_->setLocalPosition(
      {initialPoint.x + radius * std::cos(angle), initialPoint.y + radius * std::sin(angle), p.z});
}

// Visibility is the object's renderer when it has one (hiding the object itself would stop
// this component), else the object's children.
void TranslationScript::blink() {
  // Reversal 1 hides, 2 to 5 change nothing, 6 shows and 7 hides again.
  if (auto* r = object().getComponent<eng::MeshRenderer>()) {
    if (r->visible)
      r->visible = false;
    else if (counter % kBlinkPeriod == 0)
      r->visible = true;
    return;
  }
  for (eng::Object* child : object().children()) {
    if (child->activeSelf())
      child->setActive(false);
    else if (counter % kBlinkPeriod == 0)
      child->setActive(true);
  }
}

void TranslationScript::describe(eng::TypeBuilder<TranslationScript>& t) {
  t.field("speed", &TranslationScript::speed)
      .field("translate", &TranslationScript::translate)
      .field("angle", &TranslationScript::angle)
      .field("distance", &TranslationScript::distance)
      .field("radius", &TranslationScript::radius)
      .field("direction", &TranslationScript::direction)
      .field("startFromBeginning", &TranslationScript::startFromBeginning)
      .field("randomDirection", &TranslationScript::randomDirection);
}

}  // namespace game
