/*
 * Keeps the table of component types and does the parts of loading, saving and calling by name
 * that need no template. Registration goes through addType, which files each TypeInfo by name and
 * by C++ type; lookups then start from that record and climb its base links. Loaders return false
 * and put the reason in err, and callers add the location as the failure travels outwards. Types
 * must be registered before create, callMethod or a derived class's base link can find them.
 */
#include "engine/core/registry.h"

#include <cstdio>

#include "engine/core/log.h"

namespace eng {

// Each enclosing level adds its part in front, so a bad fourth item in a field "players" reads
// "players: [3]: expected ...".
bool prefixError(std::string& err, const std::string& where) {
  std::string out = where;
  out += err;
  err = std::move(out);
  return false;
}

bool prefixIndexError(std::string& err, size_t index) {
  std::string where = "[";
  where += std::to_string(index);
  where += "]: ";
  return prefixError(err, where);
}

std::string jsonKind(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a whole number";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

// Items before a bad one are already written to out when this fails, so callers pass a local array
// and assign the field only on success.
bool loadFloats(const json& v, float* out, size_t n, std::string& err) {
  if (!v.is_array() || v.size() != n) {
    err = "expected a list of " + std::to_string(n) + " numbers, got " + jsonKind(v);
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) {
      err = "expected a list of " + std::to_string(n) + " numbers";
      return false;
    }
    out[i] = v[i].get<float>();
  }
  return true;
}

bool FieldCodec<Color>::load(Color& f, const json& v, RefResolver&, std::string& err) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    // %n stores how many characters were read. "#12345g" has length 7 and yields three numbers,
    // but the last takes only "5", so n is 6 and the text is refused.
    if (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &n) == 3 && n == 7) {
    } else if (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &n) == 4 && n == 9) {
    } else {
      err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"";
      return false;
    }
    f = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    if (!loadFloats(v, c, v.size(), err)) return false;
    f = {c[0], c[1], c[2], c[3]};
    return true;
  }
  err = "expected a colour, got " + jsonKind(v);
  return false;
}

json FieldCodec<ObjRef>::save(const ObjRef& f) {
  Object* o = f.get();
  return o ? json(o->path()) : json(nullptr);
}

// Only the owning object's path is written; loading finds the component again as that object's
// first one of the referenced type.
json saveComponentRef(const Component* c) { return c ? json(c->object().path()) : json(nullptr); }

std::string MethodArg::text() const {
  switch (kind) {
    case ArgKind::None: return "";
    case ArgKind::Int:
    case ArgKind::Bool: return std::to_string(i);
    case ArgKind::Float: return formatFloat(f);
    case ArgKind::String: return s;
  }
  return "";
}

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a string";
    case ArgKind::Bool: return "a bool";
  }
  return "?";
}

// The search runs from the class up to its bases, so a derived field hides a base field of the
// same name, though forEachField still visits both.
const FieldAccess<Component>* TypeInfo::findField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f->name == n) return f.get();
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->methods.find(n);
    if (it != t->methods.end()) return &it->second;
  }
  return nullptr;
}

const RoutineInfo* TypeInfo::findRoutine(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->routines.find(n);
    if (it != t->routines.end()) return &it->second;
  }
  return nullptr;
}

// Compares addresses, which works because a type has one registered TypeInfo. A type counts as
// itself, and a null other gives false.
bool TypeInfo::isA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

Registry& Registry::get() {
  static Registry r;
  return r;
}

TypeInfo& Registry::addType(std::string name, const std::type_info& t) {
  auto byType = byType_.find(std::type_index(t));
  if (byType != byType_.end()) {
    // Registering twice is a programming mistake; keep the first and say so.
    logError("component type \"", name, "\" registered twice; keeping the first registration");
    // The caller goes on to fill in whatever it gets back, so a refused registration receives a
    // throwaway record that neither map holds. It is wiped on the next refusal.
    static TypeInfo scratch;
    scratch = TypeInfo{};
    return scratch;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cppType = std::type_index(t);
  // Taken before info is moved into the map. The record stays at this address, so base links and
  // byType_ can keep plain pointers to it.
  TypeInfo* raw = info.get();
  if (!byName_.emplace(name, std::move(info)).second) {
    logError("two component types registered with the name \"", name, "\"");
    static TypeInfo scratch2;
    scratch2 = TypeInfo{};
    return scratch2;
  }
  // Written only once the name was accepted, so a refused name leaves no entry here.
  byType_[std::type_index(t)] = raw;
  return *raw;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(const std::type_info& t) const {
  auto it = byType_.find(std::type_index(t));
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
  const TypeInfo* t = find(name);
  // Abstract types and those without a default constructor are registered with no create function,
  // so they give null too.
  if (!t || !t->create) return nullptr;
  auto c = t->create();
  detail::prepareComponent(*c, t->callbacks, t);
  return c;
}

std::vector<std::string> Registry::typeNames() const {
  std::vector<std::string> out;
  for (auto& [n, t] : byName_) out.push_back(n);
  return out;
}

void reportMissingBase(const std::string& typeName) {
  logError("a type used by ", typeName, " (its base, or itself when extended) is not registered yet; register it first");
}

void reportDuplicate(const char* what, const std::string& name, const std::string& typeName) {
  logError(what, " \"", name, "\" registered twice on ", typeName);
}

bool callMethod(Component& c, std::string_view method, const MethodArg& arg) {
  const MethodInfo* m = c.typeInfo() ? c.typeInfo()->findMethod(method) : nullptr;
  if (!m) {
    logError("no method \"", method, "\" on ", c.typeName(), " (object \"", c.object().name(), "\")");
    return false;
  }
  // An Int also fits Float and Bool methods, whose wrappers read arg.i: 3 arrives as 3.0 or as
  // true. Other kinds must match exactly, so a method without parameters refuses an argument.
  bool ok = m->arg == arg.kind || (m->arg == ArgKind::Float && arg.kind == ArgKind::Int) ||
            (m->arg == ArgKind::Bool && arg.kind == ArgKind::Int);
  if (!ok) {
    logError("method \"", method, "\" of ", c.typeName(), " takes ", argKindName(m->arg), ", called with ",
             argKindName(arg.kind));
    return false;
  }
  try {
    m->call(c, arg);
  } catch (const std::exception& e) {
    logError("method \"", method, "\" of ", c.typeName(), " threw: ", e.what());
  } catch (...) {
    logError("method \"", method, "\" of ", c.typeName(), " threw an unknown exception");
  }
  // True means the method was found and called; one that threw is logged and still counts.
  return true;
}

}  // namespace eng
