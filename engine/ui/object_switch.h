// Shows, hides or toggles an object from a button binding (a popup's open and close).
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {

class ObjectSwitch : public Component {
 public:
  ObjRef target;  // empty: this object
  void Show();
  void Hide();
  void Toggle();

 private:
  Object* subject();
};

void registerObjectSwitch();

}  // namespace eng
