/*
 * Hands out table slots stamped with a fresh serial, and builds handles by copying the target's
 * slot index and serial.
 */
#include "engine/core/handle.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {
namespace detail {

uint64_t nextSerial() {
  // Incremented before use, so the first serial is 1 and 0 stays free to mean an unset handle.
  static uint64_t serial = 0;
  return ++serial;
}

uint32_t SlotTable::acquire(void* p, uint64_t& serial) {
  serial = nextSerial();
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index] = {p, serial};
  return index;
}

void SlotTable::release(uint32_t index) {
  if (index >= slots_.size()) return;
  // The serial goes back to 0, so handles to the old target stop matching at once, before the slot
  // is reused.
  slots_[index] = {};
  free_.push_back(index);
}

}  // namespace detail

ObjRef::ObjRef(const Object* o) {
  if (o) {
    index_ = o->slotIndex();
    serial_ = o->serial();
  }
}

void ObjRef::setActive(bool active) const {
  if (Object* o = get()) {
    o->setActive(active);
  } else if (!unset()) {
    logWarning("setActive(", active, ") on an object that no longer exists; skipped");
  }
}

bool ObjRef::activeSelf() const {
  Object* o = get();
  return o && o->activeSelf();
}

ComponentHandle::ComponentHandle(const Component* c) {
  if (c) {
    index_ = c->slotIndex();
    serial_ = c->serial();
  }
}

}  // namespace eng
