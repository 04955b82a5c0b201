/*
 * Copies an object tree in two passes that share a CloneMap from each source to its copy. The
 * first builds every object and component, the second copies the registered fields. The order
 * matters: a field may refer to something later in the tree, whose copy must already be in the
 * map.
 */
#include "engine/core/clone.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace eng {
namespace {

Object* copyShape(const Object& src, Object* parent, CloneMap& map) {
  auto* o = new Object(src.name());
  o->setTag(src.tag());
  o->setLayer(src.layer());
  o->setActive(src.activeSelf());
  o->transform().setLocalPosition(src.transform().localPosition());
  o->transform().setLocalRotation(src.transform().localRotation());
  o->transform().setLocalScale(src.transform().localScale());
  if (parent) o->setParent(parent, false);
  map.objects[&src] = o;
  for (auto& c : src.components()) {
    const TypeInfo* t = c->typeInfo();
    // Such a component is logged and left out, while the rest of the tree is still copied.
    if (!t || !t->create) {
      logError("cannot copy component ", c->typeName(), " of \"", src.name(), "\": its type is not registered");
      continue;
    }
    auto copy = Registry::get().create(t->name);
    copy->setEnabled(c->enabled());
    Component* raw = o->addComponent(std::move(copy));
    map.components[c.get()] = raw;
  }
  for (Object* ch : src.children()) copyShape(*ch, o, map);
  return o;
}

void copyFields(const Object& src, const CloneMap& map) {
  for (auto& c : src.components()) {
    Component* d = map.map(c.get());
    // Getting the source itself back means it has no copy, so there is nothing to fill.
    if (d == c.get() || !c->typeInfo()) continue;
    c->typeInfo()->forEachField([&](const FieldAccess<Component>& f) { f.copy(*c, *d, map); });
  }
  for (Object* ch : src.children()) copyFields(*ch, map);
}

}  // namespace

Object* cloneTree(const Object& original) {
  CloneMap map;
  Object* root = copyShape(original, nullptr, map);
  copyFields(original, map);
  return root;
}

}  // namespace eng
