/*
 * Show, Hide and Toggle each ask subject() which object to act on and do nothing when it answers
 * null, so a button bound to a destroyed target leaves a warning and changes nothing.
 */
#include "engine/ui/object_switch.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace eng {

Object* ObjectSwitch::subject() {
  // Unset and gone differ: only a target that was never set means this object.
  if (target.unset()) return &object();
  Object* o = target.get();
  if (!o) logWarning("ObjectSwitch on \"", object().path(), "\": its target no longer exists; nothing shown or hidden");
  return o;
}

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
