#include "engine/ui/object_switch.h"

#include "engine/scene/registry.h"

namespace eng {

Object* ObjectSwitch::subject() { return target.unset() ? &object() : target.get(); }

void ObjectSwitch::Show() {
  if (Object* o = subject()) o->setActive(true);
}
void ObjectSwitch::Hide() {
  if (Object* o = subject()) o->setActive(false);
}
void ObjectSwitch::Toggle() {
  if (Object* o = subject()) o->setActive(!o->activeSelf());
}

void registerObjectSwitch() {
  Registry::get()
      .add<ObjectSwitch>("ObjectSwitch")
      .field("target", &ObjectSwitch::target)
      .method("Show", &ObjectSwitch::Show)
      .method("Hide", &ObjectSwitch::Hide)
      .method("Toggle", &ObjectSwitch::Toggle);
}

}  // namespace eng
