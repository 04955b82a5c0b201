// A pressable 3D object: a pointer press on its collider calls a method by name on another
// component 0.2 s later, with an optional click sound.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class MyButtonScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<MyButtonScript>& t);
  static constexpr double kCallDelaySeconds = 0.2;

  eng::Ref<eng::Component> scriptToCall;  // the first component of the object the scene names
  std::string methodToInvoke;
  eng::Ref<eng::AudioSource> soundOnClick;

  void update() override;
  // What a press on the collider does.
  void OnMouseDown();
};

}  // namespace game
