// A back-and-forth sweep along a line in the local x-y plane through the starting point,
// one step per physics step. In blink mode the object shows for one sweep in six.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class TranslationScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<TranslationScript>& t);
  static constexpr float kStepsPerUnitSpeed = 300;  // radius moves speed / 300 per step
  static constexpr int kBlinkPeriod = 6;            // reversals between showings

  float speed = 3;
  bool translate = false;
  float angle = 0;  // degrees in the scene; radians (negated) once started
  float distance = 1;
  float radius = 0;
  int direction = -1;
  eng::Vec2 initialPoint{};
  bool startFromBeginning = false;
  bool randomDirection = true;
  int counter = 0;

  void start() override;
  void fixedUpdate() override;

 private:
  void blink();
  eng::Transform* myTransform_ = nullptr;
};

}  // namespace game
