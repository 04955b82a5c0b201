// Handles that know when their target is gone. Every object and component holds a slot
// in a table; a handle stores the slot index and a serial that is never reused, so a
// handle to a destroyed target reads as empty instead of dangling.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class Object;
class Component;

namespace detail {
class SlotTable {
 public:
  uint32_t acquire(void* p, uint64_t& serial);
  void release(uint32_t index);
  void* lookup(uint32_t index, uint64_t serial) const {
    return index < slots_.size() && slots_[index].serial == serial ? slots_[index].ptr : nullptr;
  }
  size_t size() const { return slots_.size(); }
  // Defined below, inline: every handle read goes through one of these.
  static SlotTable& objects();
  static SlotTable& components();

 private:
  struct Slot {
    void* ptr = nullptr;
    uint64_t serial = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};
// Made on first use, so they exist before any object whatever the order of start-up.
inline SlotTable& SlotTable::objects() {
  static SlotTable t;
  return t;
}
inline SlotTable& SlotTable::components() {
  static SlotTable t;
  return t;
}
// Serials are shared by both tables and by every engine of the process.
uint64_t nextSerial();
}  // namespace detail

// A reference to a scene object.
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(const Object* o);  // NOLINT: implicit, like a pointer
  Object* get() const {
    return static_cast<Object*>(detail::SlotTable::objects().lookup(index_, serial_));
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjRef& o) const { return index_ == o.index_ && serial_ == o.serial_; }
  // True when the handle was never set (as opposed to set and now gone).
  bool unset() const { return serial_ == 0; }

  // Game code calls these on scene references: a missing object is skipped with a log line.
  void setActive(bool active) const;
  bool activeSelf() const;

 private:
  uint32_t index_ = 0;
  uint64_t serial_ = 0;
};

// Untyped component handle; Ref<T> adds the type.
class ComponentHandle {
 public:
  ComponentHandle() = default;
  ComponentHandle(const Component* c);  // NOLINT: implicit, like a pointer
  Component* get() const {
    return static_cast<Component*>(detail::SlotTable::components().lookup(index_, serial_));
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ComponentHandle& o) const { return index_ == o.index_ && serial_ == o.serial_; }
  bool unset() const { return serial_ == 0; }
  uint32_t index() const { return index_; }
  uint64_t serial() const { return serial_; }

 private:
  uint32_t index_ = 0;
  uint64_t serial_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : h_(p) {}  // NOLINT: implicit, like a pointer
  T* get() const {
    Component* c = h_.get();
    return c ? static_cast<T*>(c) : nullptr;
  }
  explicit operator bool() const { return h_.get() != nullptr; }
  bool operator==(const Ref& o) const { return h_ == o.h_; }
  bool unset() const { return h_.unset(); }
  const ComponentHandle& handle() const { return h_; }

 private:
  ComponentHandle h_;
};

}  // namespace eng
