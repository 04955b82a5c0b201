// A multicast event whose handlers belong to components. A handler whose component has
// been destroyed is dropped instead of called, so a subscription can never dangle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {

template <class... Args>
class Event {
 public:
  // `name` identifies the handler for remove (usually the method's name).
  template <class C>
  void add(C* owner, std::string name, void (C::*fn)(Args...)) {
    subs_.push_back({ComponentHandle(owner), std::move(name),
                     [fn](Component& c, Args... a) { (static_cast<C&>(c).*fn)(a...); }});
  }
  void remove(const Component* owner, const std::string& name) {
    ComponentHandle h(owner);
    std::erase_if(subs_, [&](const Sub& s) { return s.owner == h && s.name == name; });
  }
  // Calls every live handler in subscription order.
  void operator()(Args... args) {
    std::erase_if(subs_, [](const Sub& s) { return !s.owner.get(); });
    auto copy = subs_;  // a handler may subscribe or unsubscribe
    for (auto& s : copy)
      if (Component* c = s.owner.get()) s.fn(*c, args...);
  }
  size_t size() const { return subs_.size(); }

 private:
  struct Sub {
    ComponentHandle owner;
    std::string name;
    std::function<void(Component&, Args...)> fn;
  };
  std::vector<Sub> subs_;
};

}  // namespace eng
