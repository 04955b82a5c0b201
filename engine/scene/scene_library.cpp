/*
 * Turns scene and template JSON into object trees in stages. Build first creates a file's whole
 * hierarchy, then adds the components, then loads their fields, and last applies the overrides of
 * template copies, so a path in a field can name something that stands later in the file. A
 * template goes through the same stages on first use and stays cached as an asset the library
 * owns; a template it mentions is loaded from inside its own build. The first failure stops the
 * stages, and the file's objects are deleted.
 */
#include "engine/scene/scene_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/scene/data_name.h"

namespace eng {

std::string jsonErrorText(const nlohmann::json::exception& e) {
  // Drops nlohmann's "[json.exception.out_of_range.406] " tag: the player needs the words.
  std::string_view text = e.what();
  if (text.starts_with('[')) {
    size_t close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return std::string(text);
}

bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  // The whole text is kept in memory because the error path below counts lines in it.
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  try {
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    size_t upto = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
    int line = 1, col = 1;
    for (size_t i = 0; i < upto; ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    std::string msg = e.what();
    // nlohmann prefixes "[json.exception.parse_error.101] parse error at line 1, column 2: ".
    auto p = msg.find("syntax error");
    // The library's own position prefix is cut because the path, line and column already stand in
    // front; a message without "syntax error" is kept whole.
    error = path + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " +
            (p != std::string::npos ? msg.substr(p) : msg);
    return false;
  } catch (const nlohmann::json::exception& e) {
    // The parser throws more than parse errors: a number too large for a double is out_of_range.
    error = path + ": " + jsonErrorText(e);
    return false;
  }
  return true;
}

// The state of one load of one file. It is also the RefResolver handed to the field loaders, so
// paths are looked up among this file's objects. Its destructor does not free the roots: they are
// either passed on or deleted with discard().
struct SceneLibrary::Build : RefResolver {
  SceneLibrary& lib;
  std::string file;
  bool isTemplate;
  std::vector<Object*> roots;
  std::string error;

  // Work put off until the hierarchy stands. The pointers in these three structs lead into the
  // parsed document, which must stay alive and unchanged until applyAllFields() is done.
  struct PendingComponents {
    Object* object;
    std::string path;
    const json* list;
  };
  struct PendingSet {
    Object* object;
    std::string path;
    const json* set;
  };
  struct PendingFields {
    Component* component;
    std::string path;
    const json* body;
  };
  std::vector<PendingComponents> components;
  std::vector<PendingSet> sets;
  std::vector<PendingFields> fields;

  Build(SceneLibrary& l, std::string f, bool tmpl) : lib(l), file(std::move(f)), isTemplate(tmpl) {}

  // Keeps only the first message, which is the closest to the cause, and returns false so a caller
  // can report and leave in one statement. An empty place, as for the file's top level, adds no
  // second colon.
  bool fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = file + ": " + where + (where.empty() ? "" : ": ") + what;
    return false;
  }

  // Looks up "#name" as a template, which may start a nested load. Other text is a path: from the
  // single root in a template, while in a scene its first part names a root object. In a scene
  // "/Canvas/Hud" loses its slash and splits into the root "Canvas" and the rest "Hud".
  Object* resolveObject(const std::string& text, std::string& err) override {
    if (!text.empty() && text[0] == '#') {
      std::string e2;
      Object* t = lib.templateAsset(text.substr(1), e2);
      if (!t) err = "template \"" + text.substr(1) + "\" could not be loaded (" + e2 + ")";
      return t;
    }
    Object* found = nullptr;
    if (isTemplate) {
      if (!roots.empty()) found = roots[0]->findChild(text);
    } else {
      std::string_view t = text;
      if (!t.empty() && t[0] == '/') t.remove_prefix(1);
      size_t slash = t.find('/');
      std::string_view head = t.substr(0, slash);
      std::string_view rest = slash == std::string_view::npos ? std::string_view{} : t.substr(slash + 1);
      // Root names may repeat, so a root that matches but lacks the rest of the path does not end
      // the search.
      for (Object* r : roots)
        if (r->name() == head)
          if ((found = r->findChild(rest))) break;
    }
    if (!found) err = "no object at \"" + text + "\"";
    return found;
  }

  // Writes the result only when loading succeeds; the loader's own message is dropped, since
  // callers report the key and the expected shape.
  static bool readVec3(const json& v, Vec3& out) {
    std::string e;
    float a[3];
    if (!loadFloats(v, a, 3, e)) return false;
    out = {a[0], a[1], a[2]};
    return true;
  }

  // Serves plain objects and template copies alike. A missing key changes nothing, so a copy keeps
  // what it was cloned with.
  bool applyCommon(const json& j, Object* o, const std::string& path) {
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) return fail("object \"" + path + "\"", "\"tag\" must be a string");
      o->setTag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
      // As a long long: a narrower read would wrap a huge number into 0..31.
      const json& layer = j["layer"];
      // A number above the signed 64-bit range turns negative in the conversion, and the lower
      // bound refuses it.
      if (!layer.is_number_integer() || layer.get<long long>() < 0 || layer.get<long long>() > 31)
        return fail("object \"" + path + "\"", "\"layer\" must be a whole number from 0 to 31");
      o->setLayer(static_cast<int>(layer.get<long long>()));
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) return fail("object \"" + path + "\"", "\"active\" must be true or false");
      o->setActive(j["active"].get<bool>());
    }
    Vec3 v;
    if (j.contains("position")) {
      if (!readVec3(j["position"], v)) return fail("object \"" + path + "\"", "\"position\" must be [x, y, z]");
      o->transform().setLocalPosition(v);
    }
    if (j.contains("rotation")) {
      if (!readVec3(j["rotation"], v)) return fail("object \"" + path + "\"", "\"rotation\" must be [x, y, z] degrees");
      o->transform().setLocalRotation(Quat::euler(v));
    }
    if (j.contains("scale")) {
      if (!readVec3(j["scale"], v)) return fail("object \"" + path + "\"", "\"scale\" must be [x, y, z]");
      o->transform().setLocalScale(v);
    }
    return true;
  }

  // Creates one object and, by recursion, its children; components and overrides are only queued.
  // The path grows with the depth, "Canvas" and then "Canvas/Hud", and serves the error messages.
  // Null means failure, with the reason already stored in error.
  Object* makeObject(const json& j, Object* parent, const std::string& parentPath) {
    static const char* const kKeys[] = {"name", "tag",        "layer",    "active",   "position", "rotation",
                                        "scale", "components", "children", "instance", "set"};
    // The comma drops the false from fail() and makes the statement return null; the other error
    // returns here work the same way.
    if (!j.is_object()) return fail(parentPath.empty() ? "" : "object \"" + parentPath + "\"",
                                    "an object entry must be a JSON object"),
                               nullptr;
    if (!j.contains("name") || !j["name"].is_string())
      return fail(parentPath.empty() ? "" : "under \"" + parentPath + "\"", "an object needs a \"name\" string"),
             nullptr;
    std::string name = j["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // An unknown key is an error, so a misspelt "postion" stops the load instead of leaving the
    // object silently at its default place.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) ==
          std::end(kKeys))
        return fail("object \"" + path + "\"", "unknown key \"" + it.key() + "\""), nullptr;

    Object* o = nullptr;
    if (j.contains("instance")) {
      if (!j["instance"].is_string()) return fail("object \"" + path + "\"", "\"instance\" must be a template name"), nullptr;
      if (j.contains("components") || j.contains("children"))
        return fail("object \"" + path + "\"", "a template copy takes no \"components\" or \"children\"; use \"set\""),
               nullptr;
      // Checked before the copy is made: a copy not yet linked into the file's tree would leak.
      if (j.contains("set") && !j["set"].is_object())
        return fail("object \"" + path + "\"", "\"set\" must be an object"), nullptr;
      std::string e2;
      Object* asset = lib.templateAsset(j["instance"].get<std::string>(), e2);
      if (!asset) return fail("object \"" + path + "\"", "template \"" + j["instance"].get<std::string>() + "\": " + e2), nullptr;
      // The asset is shared by later uses of the template, so the name, placement and overrides go
      // to a clone.
      o = cloneTree(*asset);
      o->setName(name);
      if (j.contains("set")) sets.push_back({o, path, &j["set"]});
    } else {
      if (j.contains("set")) return fail("object \"" + path + "\"", "\"set\" is only for template copies"), nullptr;
      o = new Object(name);
    }
    // Linking comes before the remaining checks: from here on discard() reaches the object through
    // roots, so a later failure in this call or in a child cannot leak it.
    if (parent)
      o->setParent(parent, false);
    else
      roots.push_back(o);
    if (!applyCommon(j, o, path)) return nullptr;
    if (j.contains("components")) {
      if (!j["components"].is_array()) return fail("object \"" + path + "\"", "\"components\" must be a list"), nullptr;
      components.push_back({o, path, &j["components"]});
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) return fail("object \"" + path + "\"", "\"children\" must be a list"), nullptr;
      for (auto& c : j["children"])
        if (!makeObject(c, o, path)) return nullptr;
    }
    return o;
  }

  // Creates the components of the whole file before any field is loaded, so a field can refer to a
  // component declared further down.
  bool createComponents() {
    for (auto& pc : components) {
      for (auto& body : *pc.list) {
        if (!body.is_object() || !body.contains("type") || !body["type"].is_string())
          return fail("object \"" + pc.path + "\"", "each component needs a \"type\" string");
        std::string type = body["type"].get<std::string>();
        auto c = Registry::get().create(type);
        if (!c) {
          // Creation also fails for a type that is registered but cannot be made from a file; the
          // lookup tells that apart from a misspelt name.
          const TypeInfo* t = Registry::get().find(type);
          return fail("object \"" + pc.path + "\", component \"" + type + "\"",
                      t ? "this type cannot be created from a file" : "unknown component type");
        }
        // The object takes ownership; the plain pointer is kept only to fill the fields in the
        // next stage.
        Component* raw = pc.object->addComponent(std::move(c));
        fields.push_back({raw, pc.path, &body});
      }
    }
    return true;
  }

  // Loads one JSON body into a component, key by key, through the type's field table. "type" is
  // skipped in a component list, where it picked the class, but in a "set" it counts as a field
  // name like others. "enabled" is handled here for every component, outside the table.
  bool applyFields(Component* c, const std::string& path, const json& body, bool isSet) {
    const TypeInfo* t = c->typeInfo();
    for (auto it = body.begin(); it != body.end(); ++it) {
      const std::string& key = it.key();
      std::string where = "object \"" + path + "\", component \"" + t->name + "\", field \"" + key + "\"";
      if (!isSet && key == "type") continue;
      if (key == "enabled") {
        if (!it.value().is_boolean()) return fail(where, "expected true or false");
        c->setEnabled(it.value().get<bool>());
        continue;
      }
      const FieldAccess<Component>* f = t->findField(key);
      if (!f) return fail(where, "unknown field");
      std::string err;
      if (!f->load(*c, it.value(), *this, err)) return fail(where, err);
    }
    return true;
  }

  // Overrides come after the plain fields. Their outer keys are paths inside the copy and the
  // inner keys are component types: for a copy at "Hud/Row", the key "Label" is reported as
  // "Hud/Row/Label".
  bool applyAllFields() {
    for (auto& pf : fields)
      if (!applyFields(pf.component, pf.path, *pf.body, false)) return false;
    for (auto& ps : sets) {
      for (auto it = ps.set->begin(); it != ps.set->end(); ++it) {
        Object* target = ps.object->findChild(it.key());
        std::string tpath = ps.path + "/" + it.key();
        if (!target) return fail("object \"" + ps.path + "\"", "\"set\" names \"" + it.key() + "\", which the template does not have");
        if (!it.value().is_object()) return fail("object \"" + tpath + "\"", "\"set\" entries map component types to fields");
        for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
          Component* comp = nullptr;
          // The scan does not stop at a match, so among several components of one type the last
          // one receives the values.
          for (auto& c : target->components())
            if (c->typeInfo() && c->typeInfo()->name == ct.key()) comp = c.get();
          if (!comp) return fail("object \"" + tpath + "\"", "no component \"" + ct.key() + "\" to set");
          if (!ct.value().is_object()) return fail("object \"" + tpath + "\"", "fields must be an object");
          if (!applyFields(comp, tpath, ct.value(), true)) return false;
        }
      }
    }
    return true;
  }

  // Deletes everything built so far. The queues then hold dead pointers, so the Build must not be
  // used for further stages.
  void discard() {
    for (Object* r : roots) SceneLibrary::deleteTree(r);
    roots.clear();
  }
};

SceneLibrary::SceneLibrary(std::string dataRoot) : dataRoot_(std::move(dataRoot)) {}

// The cached templates belong to the library, so pointers handed out by templateAsset() end here.
SceneLibrary::~SceneLibrary() {
  for (auto& [n, o] : templates_) deleteTree(o);
}

void SceneLibrary::markAsset(Object* root) { root->setSceneRecursive(-1, true); }

// Deletes children before their parent and accepts null. It walks a copy of the child list, so the
// loop holds even if deleting a child alters the original.
void SceneLibrary::deleteTree(Object* root) {
  if (!root) return;
  std::vector<Object*> kids = root->children();
  for (Object* k : kids) deleteTree(k);
  delete root;
}

std::string SceneLibrary::scenePath(const std::string& sceneName) const {
  return dataRoot_ + "/scenes/" + sceneName + ".json";
}
std::string SceneLibrary::templatePath(const std::string& name) const {
  return dataRoot_ + "/templates/" + name + ".json";
}

// The name is checked before it becomes part of a path, so "../x" is refused without touching the
// disk.
bool SceneLibrary::parseScene(const std::string& sceneName, nlohmann::json& out, std::string& error) {
  if (!isDataName(sceneName)) {
    error = "bad scene name \"" + sceneName + "\" (a name inside the scenes folder)";
    return false;
  }
  return readJsonFile(scenePath(sceneName), out, error);
}

std::vector<Object*> SceneLibrary::buildScene(const std::string& sceneName, std::string& error) {
  nlohmann::json doc;
  if (!parseScene(sceneName, doc, error)) return {};
  return buildSceneFrom(sceneName, doc, error);
}

// On success the caller owns the returned roots, and the document is no longer needed. An empty
// "objects" list also gives an empty vector but leaves error untouched, so pass error in empty to
// tell this from a failure.
std::vector<Object*> SceneLibrary::buildSceneFrom(const std::string& sceneName, const nlohmann::json& doc,
                                                  std::string& error) {
  Build b(*this, scenePath(sceneName), false);
  bool ok = true;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    ok = b.fail("", "a scene file needs an \"objects\" list");
  } else {
    for (auto it = doc.begin(); it != doc.end() && ok; ++it)
      if (it.key() != "objects") ok = b.fail("", "unknown key \"" + it.key() + "\"");
    for (auto& j : doc["objects"]) {
      if (!ok) break;
      ok = b.makeObject(j, nullptr, "") != nullptr;
    }
  }
  // Each stage needs the one before it complete; the && chain skips the rest after a failure.
  ok = ok && b.createComponents() && b.applyAllFields();
  if (!ok) {
    error = b.error;
    b.discard();
    return {};
  }
  return b.roots;
}

// Returns the cached root or loads it. loading_ holds the names being built, outermost first: if
// "a" contains "b" and "b" contains "a", the list is a, b when "a" is asked for again, and that
// request fails instead of recursing without end.
Object* SceneLibrary::templateAsset(const std::string& name, std::string& error) {
  auto it = templates_.find(name);
  if (it != templates_.end()) return it->second;
  if (!isDataName(name)) {
    error = "bad template name \"" + name + "\" (a name inside the templates folder)";
    return nullptr;
  }
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
    error = "template \"" + name + "\" contains itself";
    return nullptr;
  }
  nlohmann::json doc;
  std::string path = templatePath(name);
  if (!readJsonFile(path, doc, error)) return nullptr;
  // The name stays listed through all three stages, because a "#name" reference in a field can
  // load templates too.
  loading_.push_back(name);
  Build b(*this, path, true);
  bool ok = b.makeObject(doc, nullptr, "") != nullptr && b.createComponents() && b.applyAllFields();
  // Removed on success and failure alike. A failed template is not cached, so a later request
  // reads the file again.
  loading_.pop_back();
  if (!ok) {
    error = b.error;
    b.discard();
    return nullptr;
  }
  // There is exactly one root, from the single makeObject() call without a parent. It enters the
  // cache only when complete, so no half-built template is handed out.
  Object* root = b.roots[0];
  markAsset(root);
  templates_[name] = root;
  return root;
}

}  // namespace eng
