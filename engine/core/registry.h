// Registration instead of reflection. Each component class registers once: its type name
// (for scene files), its fields (for the loader and for copies of templates) and the
// methods and routines that may be called by name (timed calls, button bindings).
// A class describes its own fields and methods beside its code, and a subsystem's list
// names the classes in order, bases first:
//
//   // PlayerScript.h:   static void describe(eng::TypeBuilder<PlayerScript>& t);
//   // PlayerScript.cpp:
//   void PlayerScript::describe(eng::TypeBuilder<PlayerScript>& t) {
//     t.field("players", &PlayerScript::players).method("UpSwiped", &PlayerScript::UpSwiped);
//   }
//   // register_runner.cpp:
//   Registry::get().add<PlayerScript>("PlayerScript");   // calls PlayerScript::describe
//
// Field types: bool, integers, float, double, std::string, Vec2/3/4, Color, enums that
// offer enumNames(E) by ADL, ObjRef, Ref<T>, std::vector and std::array of these, and
// records that offer `static void describe(RecordFields<R>&)`.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

using json = nlohmann::json;

// Resolves references while a scene or template file is being built.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // A path within the file, or "#name" for a template. Sets err on failure.
  virtual Object* resolveObject(const std::string& text, std::string& err) = 0;
};

// Maps originals to copies while a template is copied, so references inside the copied
// tree point into the copy.
struct CloneMap {
  std::unordered_map<const Object*, Object*> objects;
  std::unordered_map<const Component*, Component*> components;
  Object* map(const Object* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? const_cast<Object*>(o) : it->second;
  }
  Component* map(const Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? const_cast<Component*>(c) : it->second;
  }
};

template <class F, class Enable = void>
struct FieldCodec;  // specialised below

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { enumNames(e) } -> std::convertible_to<std::span<const char* const>>;
};

template <class R>
class RecordFields;
template <class R>
concept Record = std::is_class_v<R> && requires(RecordFields<R>& f) { R::describe(f); };

template <class E>
  requires NamedEnum<E>
const char* enumName(E e) {
  auto names = enumNames(E{});
  auto i = static_cast<long long>(e);
  return i >= 0 && i < static_cast<long long>(names.size()) ? names[static_cast<size_t>(i)] : "?";
}

// One field of a component type or record type, stored behind a member pointer.
template <class Owner>
struct FieldAccess {
  std::string name;
  virtual ~FieldAccess() = default;
  virtual bool load(Owner& o, const json& v, RefResolver& r, std::string& err) const = 0;
  virtual void copy(const Owner& src, Owner& dst, const CloneMap& m) const = 0;
  virtual json save(const Owner& o) const = 0;
};

template <class Owner, class F>
struct MemberField final : FieldAccess<Owner> {
  F Owner::*member;
  bool load(Owner& o, const json& v, RefResolver& r, std::string& err) const override {
    return FieldCodec<F>::load(o.*member, v, r, err);
  }
  void copy(const Owner& src, Owner& dst, const CloneMap& m) const override {
    FieldCodec<F>::copy(src.*member, dst.*member, m);
  }
  json save(const Owner& o) const override { return FieldCodec<F>::save(o.*member); }
};

// Fields of a plain record (a struct held by value in a component field).
template <class R>
class RecordFields {
 public:
  template <class F>
  RecordFields& field(std::string name, F R::*member) {
    auto f = std::make_unique<MemberField<R, F>>();
    f->name = std::move(name);
    f->member = member;
    fields_.push_back(std::move(f));
    return *this;
  }
  const std::vector<std::unique_ptr<FieldAccess<R>>>& fields() const { return fields_; }

 private:
  std::vector<std::unique_ptr<FieldAccess<R>>> fields_;
};

template <class R>
const RecordFields<R>& recordFields() {
  static const RecordFields<R> fields = [] {
    RecordFields<R> f;
    R::describe(f);
    return f;
  }();
  return fields;
}

std::string jsonKind(const json& v);
// Puts where the error happened in front of it; returns false for `return prefixError(...)`.
// Out of line and built by appending: GCC 12's optimiser takes `"[" + std::to_string(i)` and
// `err = where + err` inlined into these templates for overlapping copies (-Wrestrict).
bool prefixError(std::string& err, const std::string& where);
bool prefixIndexError(std::string& err, size_t index);  // "[3]: ..."

// ---- codecs ----

template <>
struct FieldCodec<bool> {
  static bool load(bool& f, const json& v, RefResolver&, std::string& err) {
    if (!v.is_boolean()) return (err = "expected true or false, got " + jsonKind(v)), false;
    f = v.get<bool>();
    return true;
  }
  static void copy(const bool& s, bool& d, const CloneMap&) { d = s; }
  static json save(const bool& f) { return f; }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static bool load(I& f, const json& v, RefResolver&, std::string& err) {
    if (!v.is_number_integer()) return (err = "expected a whole number, got " + jsonKind(v)), false;
    // Read in the value's own signedness, so a huge number cannot wrap into range.
    if (v.is_number_unsigned() ? !std::in_range<I>(v.get<unsigned long long>()) : !std::in_range<I>(v.get<long long>()))
      return (err = "number out of range"), false;
    f = v.is_number_unsigned() ? static_cast<I>(v.get<unsigned long long>()) : static_cast<I>(v.get<long long>());
    return true;
  }
  static void copy(const I& s, I& d, const CloneMap&) { d = s; }
  static json save(const I& f) { return f; }
};

template <class Fl>
struct FieldCodec<Fl, std::enable_if_t<std::is_floating_point_v<Fl>>> {
  static bool load(Fl& f, const json& v, RefResolver&, std::string& err) {
    if (!v.is_number()) return (err = "expected a number, got " + jsonKind(v)), false;
    f = v.get<Fl>();
    return true;
  }
  static void copy(const Fl& s, Fl& d, const CloneMap&) { d = s; }
  static json save(const Fl& f) { return f; }
};

template <>
struct FieldCodec<std::string> {
  static bool load(std::string& f, const json& v, RefResolver&, std::string& err) {
    if (!v.is_string()) return (err = "expected a string, got " + jsonKind(v)), false;
    f = v.get<std::string>();
    return true;
  }
  static void copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
  static json save(const std::string& f) { return f; }
};

bool loadFloats(const json& v, float* out, size_t n, std::string& err);

template <>
struct FieldCodec<Vec2> {
  static bool load(Vec2& f, const json& v, RefResolver&, std::string& err) {
    float a[2];
    if (!loadFloats(v, a, 2, err)) return false;
    f = {a[0], a[1]};
    return true;
  }
  static void copy(const Vec2& s, Vec2& d, const CloneMap&) { d = s; }
  static json save(const Vec2& f) { return json::array({f.x, f.y}); }
};
template <>
struct FieldCodec<Vec3> {
  static bool load(Vec3& f, const json& v, RefResolver&, std::string& err) {
    float a[3];
    if (!loadFloats(v, a, 3, err)) return false;
    f = {a[0], a[1], a[2]};
    return true;
  }
  static void copy(const Vec3& s, Vec3& d, const CloneMap&) { d = s; }
  static json save(const Vec3& f) { return json::array({f.x, f.y, f.z}); }
};
template <>
struct FieldCodec<Vec4> {
  static bool load(Vec4& f, const json& v, RefResolver&, std::string& err) {
    float a[4];
    if (!loadFloats(v, a, 4, err)) return false;
    f = {a[0], a[1], a[2], a[3]};
    return true;
  }
  static void copy(const Vec4& s, Vec4& d, const CloneMap&) { d = s; }
  static json save(const Vec4& f) { return json::array({f.x, f.y, f.z, f.w}); }
};
// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static bool load(Color& f, const json& v, RefResolver&, std::string& err);
  static void copy(const Color& s, Color& d, const CloneMap&) { d = s; }
  static json save(const Color& f) { return json::array({f.r, f.g, f.b, f.a}); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> {
  static bool load(E& f, const json& v, RefResolver&, std::string& err) {
    auto names = enumNames(E{});
    if (v.is_string()) {
      auto s = v.get<std::string>();
      for (size_t i = 0; i < names.size(); ++i)
        if (s == names[i]) {
          f = static_cast<E>(i);
          return true;
        }
      err = "unknown value \"" + s + "\"; expected one of";
      for (auto* n : names) err += std::string(" ") + n;
      return false;
    }
    if (v.is_number_integer()) {
      auto i = v.get<long long>();
      if (i < 0 || i >= static_cast<long long>(names.size())) return (err = "enum value out of range"), false;
      f = static_cast<E>(i);
      return true;
    }
    err = "expected an enum name, got " + jsonKind(v);
    return false;
  }
  static void copy(const E& s, E& d, const CloneMap&) { d = s; }
  static json save(const E& f) { return enumName(f); }
};

template <>
struct FieldCodec<ObjRef> {
  static bool load(ObjRef& f, const json& v, RefResolver& r, std::string& err) {
    if (v.is_null()) return (f = ObjRef()), true;
    if (!v.is_string()) return (err = "expected an object path, got " + jsonKind(v)), false;
    Object* o = r.resolveObject(v.get<std::string>(), err);
    if (!o) return false;
    f = ObjRef(o);
    return true;
  }
  static void copy(const ObjRef& s, ObjRef& d, const CloneMap& m) { d = ObjRef(m.map(s.get())); }
  static json save(const ObjRef& f);
};

json saveComponentRef(const Component* c);

template <class T>
struct FieldCodec<Ref<T>> {
  // The value names an object; the reference takes that object's first T component.
  static bool load(Ref<T>& f, const json& v, RefResolver& r, std::string& err) {
    if (v.is_null()) return (f = Ref<T>()), true;
    if (!v.is_string()) return (err = "expected an object path, got " + jsonKind(v)), false;
    Object* o = r.resolveObject(v.get<std::string>(), err);
    if (!o) return false;
    T* c = o->getComponent<T>();
    if (!c) {
      err = "object \"" + o->name() + "\" has no component of the referenced type";
      return false;
    }
    f = Ref<T>(c);
    return true;
  }
  static void copy(const Ref<T>& s, Ref<T>& d, const CloneMap& m) {
    T* p = s.get();
    d = p ? Ref<T>(static_cast<T*>(m.map(static_cast<const Component*>(p)))) : Ref<T>();
  }
  static json save(const Ref<T>& f) { return saveComponentRef(f.get()); }
};

template <class X>
struct FieldCodec<std::vector<X>> {
  static bool load(std::vector<X>& f, const json& v, RefResolver& r, std::string& err) {
    if (!v.is_array()) return (err = "expected a list, got " + jsonKind(v)), false;
    std::vector<X> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (!FieldCodec<X>::load(out[i], v[i], r, err)) return prefixIndexError(err, i);
    f = std::move(out);
    return true;
  }
  static void copy(const std::vector<X>& s, std::vector<X>& d, const CloneMap& m) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<X>::copy(s[i], d[i], m);
  }
  static json save(const std::vector<X>& f) {
    json a = json::array();
    for (auto& x : f) a.push_back(FieldCodec<X>::save(x));
    return a;
  }
};
// std::vector<bool> is not a container of bools; keep lists of flags as vector<char>-like.
template <>
struct FieldCodec<std::vector<bool>> {
  static bool load(std::vector<bool>& f, const json& v, RefResolver&, std::string& err) {
    if (!v.is_array()) return (err = "expected a list, got " + jsonKind(v)), false;
    std::vector<bool> out;
    for (auto& x : v) {
      if (!x.is_boolean()) return (err = "expected a list of true/false"), false;
      out.push_back(x.get<bool>());
    }
    f = std::move(out);
    return true;
  }
  static void copy(const std::vector<bool>& s, std::vector<bool>& d, const CloneMap&) { d = s; }
  static json save(const std::vector<bool>& f) {
    json a = json::array();
    for (bool b : f) a.push_back(b);
    return a;
  }
};

template <class X, size_t N>
struct FieldCodec<std::array<X, N>> {
  static bool load(std::array<X, N>& f, const json& v, RefResolver& r, std::string& err) {
    if (!v.is_array() || v.size() != N)
      return (err = "expected a list of " + std::to_string(N) + " values, got " + jsonKind(v)), false;
    for (size_t i = 0; i < N; ++i)
      if (!FieldCodec<X>::load(f[i], v[i], r, err)) return prefixIndexError(err, i);
    return true;
  }
  static void copy(const std::array<X, N>& s, std::array<X, N>& d, const CloneMap& m) {
    for (size_t i = 0; i < N; ++i) FieldCodec<X>::copy(s[i], d[i], m);
  }
  static json save(const std::array<X, N>& f) {
    json a = json::array();
    for (auto& x : f) a.push_back(FieldCodec<X>::save(x));
    return a;
  }
};

template <class R>
struct FieldCodec<R, std::enable_if_t<Record<R>>> {
  static bool load(R& f, const json& v, RefResolver& r, std::string& err) {
    if (!v.is_object()) return (err = "expected an object, got " + jsonKind(v)), false;
    const auto& fields = recordFields<R>().fields();
    for (auto it = v.begin(); it != v.end(); ++it) {
      const FieldAccess<R>* fa = nullptr;
      for (auto& x : fields)
        if (x->name == it.key()) fa = x.get();
      if (!fa) return (err = "unknown field \"" + it.key() + "\""), false;
      if (!fa->load(f, it.value(), r, err)) return prefixError(err, it.key() + ": ");
    }
    return true;
  }
  static void copy(const R& s, R& d, const CloneMap& m) {
    for (auto& x : recordFields<R>().fields()) x->copy(s, d, m);
  }
  static json save(const R& f) {
    json o = json::object();
    for (auto& x : recordFields<R>().fields()) o[x->name] = x->save(f);
    return o;
  }
};

// ---- methods and types ----

enum class ArgKind { None, Int, Float, String, Bool };

struct MethodArg {
  ArgKind kind = ArgKind::None;
  long long i = 0;
  double f = 0;
  std::string s;
  static MethodArg none() { return {}; }
  static MethodArg ofInt(long long v) { MethodArg a; a.kind = ArgKind::Int; a.i = v; return a; }
  static MethodArg ofString(std::string v) { MethodArg a; a.kind = ArgKind::String; a.s = std::move(v); return a; }
  std::string text() const;
};

const char* argKindName(ArgKind k);

// A bound argument in a file: absent or null for none, a whole number, or a string.
template <>
struct FieldCodec<MethodArg> {
  static bool load(MethodArg& f, const json& v, RefResolver&, std::string& err) {
    if (v.is_null()) return (f = MethodArg{}), true;
    if (v.is_number_integer()) return (f = MethodArg::ofInt(v.get<long long>())), true;
    if (v.is_string()) return (f = MethodArg::ofString(v.get<std::string>())), true;
    err = "expected a whole number or a string, got " + jsonKind(v);
    return false;
  }
  static void copy(const MethodArg& s, MethodArg& d, const CloneMap&) { d = s; }
  static json save(const MethodArg& f) {
    if (f.kind == ArgKind::Int) return f.i;
    if (f.kind == ArgKind::String) return f.s;
    return nullptr;
  }
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(Component&)> make;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::type_index cppType = typeid(void);
  uint32_t callbacks = 0;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<std::unique_ptr<FieldAccess<Component>>> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;
  std::map<std::string, RoutineInfo, std::less<>> routines;

  const FieldAccess<Component>* findField(std::string_view n) const;
  const MethodInfo* findMethod(std::string_view n) const;
  const RoutineInfo* findRoutine(std::string_view n) const;
  bool isA(const TypeInfo* other) const;
  // Every field, base fields first; no list is built, as copies are made while the game runs.
  template <class F>
  void forEachField(F&& f) const {
    if (base) base->forEachField(f);
    for (auto& x : fields) f(*x);
  }
};

// A component field behind a member pointer of the registered class or one of its bases.
template <class T, class C, class F>
struct ComponentField final : FieldAccess<Component> {
  F C::*member;
  bool load(Component& o, const json& v, RefResolver& r, std::string& err) const override {
    return FieldCodec<F>::load(static_cast<T&>(o).*member, v, r, err);
  }
  void copy(const Component& src, Component& dst, const CloneMap& m) const override {
    FieldCodec<F>::copy(static_cast<const T&>(src).*member, static_cast<T&>(dst).*member, m);
  }
  json save(const Component& o) const override { return FieldCodec<F>::save(static_cast<const T&>(o).*member); }
};

void reportDuplicate(const char* what, const std::string& name, const std::string& typeName);
void reportMissingBase(const std::string& typeName);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : t_(t) {}

  template <class B>
  TypeBuilder& base();

  template <class C, class F>
  TypeBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    auto f = std::make_unique<ComponentField<T, C, F>>();
    f->name = std::move(name);
    f->member = member;
    t_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)()) {
    return addMethod(std::move(name), ArgKind::None,
                     [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(int)) {
    return addMethod(std::move(name), ArgKind::Int,
                     [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(static_cast<int>(a.i)); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(float)) {
    return addMethod(std::move(name), ArgKind::Float, [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(static_cast<float>(a.kind == ArgKind::Int ? static_cast<double>(a.i) : a.f));
    });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(bool)) {
    return addMethod(std::move(name), ArgKind::Bool,
                     [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.i != 0); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(const std::string&)) {
    return addMethod(std::move(name), ArgKind::String,
                     [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(std::string)) {
    return addMethod(std::move(name), ArgKind::String,
                     [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }
  template <class C>
  TypeBuilder& routine(std::string name, Routine (C::*fn)()) {
    RoutineInfo r;
    r.name = name;
    r.make = [fn](Component& c) { return (static_cast<T&>(c).*fn)(); };
    if (!t_.routines.emplace(name, std::move(r)).second) duplicate("routine", name);
    return *this;
  }

 private:
  TypeBuilder& addMethod(std::string name, ArgKind k, std::function<void(Component&, const MethodArg&)> fn) {
    MethodInfo m;
    m.name = name;
    m.arg = k;
    m.call = std::move(fn);
    if (!t_.methods.emplace(name, std::move(m)).second) duplicate("method", name);
    return *this;
  }
  void duplicate(const char* what, const std::string& name) { reportDuplicate(what, name, t_.name); }
  TypeInfo& t_;
};

class Registry {
 public:
  static Registry& get();

  template <class T>
  TypeBuilder<T> add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& t = addType(std::move(name), typeid(T));
    t.callbacks = callbackBitsOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    TypeBuilder<T> b(t);
    // Only the class's own describe: one inherited from a base takes the base's builder.
    if constexpr (requires { T::describe(b); }) T::describe(b);
    return b;
  }

  // Adds fields or methods to a type registered earlier (a class whose methods are
  // defined by several subsystems).
  template <class T>
  TypeBuilder<T> extend() {
    TypeInfo* t = byType_.count(std::type_index(typeid(T))) ? byType_[std::type_index(typeid(T))] : nullptr;
    if (!t) {
      reportMissingBase(typeid(T).name());
      static TypeInfo scratch;
      return TypeBuilder<T>(scratch);
    }
    return TypeBuilder<T>(*t);
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(const std::type_info& t) const;
  template <class T>
  const TypeInfo* of() const { return find(typeid(T)); }

  // Creates a registered component by type name (not yet attached); null if unknown.
  std::unique_ptr<Component> create(std::string_view name) const;

  std::vector<std::string> typeNames() const;

 private:
  TypeInfo& addType(std::string name, const std::type_info& t);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::base() {
  static_assert(std::is_base_of_v<B, T>);
  t_.base = Registry::get().of<B>();
  if (!t_.base) reportMissingBase(t_.name);
  return *this;
}

// Calls a registered method by name; an unknown name or a wrong argument is one error line.
bool callMethod(Component& c, std::string_view method, const MethodArg& arg = {});

}  // namespace eng
