/*
 * Turns a parsed JSON model file into a Model, and later turns a Model's parts into triangle
 * meshes. parseModel either hands the file to a registered generator or walks it with a Reader,
 * which fills in the parts and stops at the first error. Mirrored parts and primitives are
 * expanded into plain copies while reading, so mesh building needs no notion of mirroring. Colour
 * names are kept as names once checkNames has confirmed that they resolve, and buildPartMesh looks
 * them up for the palette in use. A generator has to be registered before a file that names it is
 * parsed.
 */
#include "engine/render/model.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace eng {

using json = nlohmann::json;

namespace {

std::string kindOf(const json& v) {
  if (v.is_string()) return "a string";
  if (v.is_number()) return "a number";
  if (v.is_boolean()) return "true/false";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "null";
}

// Collects the path of the field being read so one error names it fully.
struct Reader {
  std::string label;
  std::string error;

  // Returns false in every case so that callers can write "return fail(...)". An empty where drops
  // the middle piece, so errors about the whole document read "label: what" and others "label:
  // parts[0].pivot: what".
  bool fail(const std::string& where, const std::string& what) {
    error = label + ": " + (where.empty() ? "" : where + ": ") + what;
    return false;
  }
  // Refusing unlisted keys means a misspelt optional field is reported instead of quietly leaving
  // its default in force. A new field must also be added to the list its caller passes, or files
  // that use it are rejected.
  bool onlyKeys(const json& o, const std::string& where, std::initializer_list<const char*> keys) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) {
        std::string list;
        for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + k;
        return fail(where, "unknown key \"" + it.key() + "\"; expected one of " + list);
      }
    }
    return true;
  }
  // An absent key counts as success and leaves out as the caller set it, which is how defaults
  // survive; number and color work the same way. The contains test has to come first, because
  // operator[] on a const json object requires the key to exist.
  bool vec3(const json& o, const char* key, const std::string& where, Vec3& out) {
    if (!o.contains(key)) return true;
    const json& v = o[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      return fail(where + "." + key, "expected [x, y, z], got " + kindOf(v));
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
  }
  bool number(const json& o, const char* key, const std::string& where, float& out) {
    if (!o.contains(key)) return true;
    if (!o[key].is_number()) return fail(where + "." + key, "expected a number, got " + kindOf(o[key]));
    out = o[key].get<float>();
    return true;
  }
  bool color(const json& o, const char* key, const std::string& where, Color& out) {
    if (!o.contains(key)) return true;
    std::string err;
    if (!parseColorValue(o[key], out, err)) return fail(where + "." + key, err);
    return true;
  }
  bool palette(const json& o, const std::string& where, Palette& out) {
    if (!o.is_object()) return fail(where, "expected an object of named colours, got " + kindOf(o));
    for (auto it = o.begin(); it != o.end(); ++it) {
      Color c;
      std::string err;
      if (!parseColorValue(it.value(), c, err)) return fail(where + "." + it.key(), err);
      out[it.key()] = c;
    }
    return true;
  }

  // Fields the object omits keep whatever out already holds, so it should arrive freshly made. The
  // mirror flag is only reported back: one entry may yield two primitives, and primitives() adds
  // the second.
  bool primitive(const json& p, const std::string& where, ModelPrimitive& out, bool& mirror) {
    if (!p.is_object()) return fail(where, "expected an object, got " + kindOf(p));
    if (!onlyKeys(p, where,
                  {"shape", "position", "rotation", "size", "color", "tint", "segments", "inner", "mirror", "faces",
                   "detail"}))
      return false;
    if (!p.contains("shape") || !p["shape"].is_string())
      return fail(where, "needs \"shape\": one of box, cylinder, cone, sphere, wedge, quad, arch");
    auto s = p["shape"].get<std::string>();
    if (!shapeFromName(s, out.params.shape))
      return fail(where + ".shape", "unknown shape \"" + s + "\"; expected box, cylinder, cone, sphere, wedge, quad or arch");
    if (!vec3(p, "position", where, out.params.position) || !vec3(p, "rotation", where, out.params.rotationDegrees) ||
        !vec3(p, "size", where, out.params.size) || !number(p, "inner", where, out.params.inner))
      return false;
    if (p.contains("color")) {
      const json& c = p["color"];
      // A string that does not start with '#' is taken as a name and resolved per palette in
      // buildPartMesh, so "dress" can change colour while "#e8457a" is fixed here. Everything else
      // goes to parseColorValue, which accepts it or supplies the error.
      if (c.is_string() && !c.get<std::string>().empty() && c.get<std::string>()[0] != '#') {
        out.colorName = c.get<std::string>();
      } else if (!color(p, "color", where, out.params.color)) {
        return false;
      }
    }
    if (p.contains("tint")) {
      if (!p["tint"].is_boolean()) return fail(where + ".tint", "expected true or false");
      out.params.tintWeight = p["tint"].get<bool>() ? 1.0f : 0.0f;
    }
    if (p.contains("segments")) {
      // The integer test short-circuits, so get<int>() is not reached for a string or list, where
      // it would throw. To get the shape's default count, leave the key out; an explicit 0 is
      // refused.
      if (!p["segments"].is_number_integer() || p["segments"].get<int>() < 3 || p["segments"].get<int>() > 64)
        return fail(where + ".segments", "expected a whole number from 3 to 64");
      out.params.segments = p["segments"].get<int>();
    }
    if (p.contains("faces")) {
      const json& f = p["faces"];
      if (!f.is_array() || f.empty()) return fail(where + ".faces", "expected a list of sides such as [\"-z\", \"+y\"]");
      // The default mask has every side set, so it is cleared before the listed sides are OR-ed
      // in. For ["-z", "+y"] the bits are kFaceNegZ and kFacePosY, giving 32 | 4 = 36; a repeated
      // side changes nothing.
      out.params.faces = 0;
      for (auto& side : f) {
        uint8_t bit = 0;
        if (!side.is_string() || !faceFromName(side.get<std::string>(), bit))
          return fail(where + ".faces", "unknown side " + side.dump() + "; expected +x, -x, +y, -y, +z or -z");
        out.params.faces |= bit;
      }
    }
    if (p.contains("detail")) {
      if (!p["detail"].is_boolean()) return fail(where + ".detail", "expected true or false");
      out.detail = p["detail"].get<bool>();
    }
    mirror = false;
    if (p.contains("mirror")) {
      if (!p["mirror"].is_boolean()) return fail(where + ".mirror", "expected true or false");
      mirror = p["mirror"].get<bool>();
    }
    return true;
  }

  // A part's mirror is a name, not a flag, and is passed back through mirrorName, which stays
  // untouched when the key is absent. The reflected copy is a separate entry in Model::parts, so
  // parseModel makes it.
  bool part(const json& p, const std::string& where, ModelPart& out, std::string& mirrorName) {
    if (!p.is_object()) return fail(where, "expected an object, got " + kindOf(p));
    if (!onlyKeys(p, where, {"name", "role", "pivot", "primitives", "mirror"})) return false;
    if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty())
      return fail(where, "needs a \"name\"");
    out.name = p["name"].get<std::string>();
    if (p.contains("role")) {
      if (!p["role"].is_string()) return fail(where + ".role", "expected a string");
      out.role = p["role"].get<std::string>();
    }
    if (p.contains("mirror")) {
      if (!p["mirror"].is_string() || p["mirror"].get<std::string>().empty())
        return fail(where + ".mirror", "expected the name of the mirrored copy, such as \"leg_r\"");
      mirrorName = p["mirror"].get<std::string>();
    }
    if (!vec3(p, "pivot", where, out.pivot)) return false;
    return primitives(p, where, out);
  }

  // Serves both a single part and the top-level document, whose where is empty, so error paths
  // read "parts[1].primitives[2]" or "primitives[2]". An empty list is accepted. A mirrored twin
  // directly follows its original.
  bool primitives(const json& p, const std::string& where, ModelPart& out) {
    if (!p.contains("primitives") || !p["primitives"].is_array())
      return fail(where, "needs a \"primitives\" list");
    const json& list = p["primitives"];
    for (size_t i = 0; i < list.size(); ++i) {
      ModelPrimitive prim;
      bool mirror = false;
      if (!primitive(list[i], where + (where.empty() ? "" : ".") + "primitives[" + std::to_string(i) + "]", prim, mirror))
        return false;
      out.primitives.push_back(prim);
      if (mirror) out.primitives.push_back(mirrored(prim));
    }
    return true;
  }

  // Reflecting in x reverses turns about y and z but leaves a turn about x as it was. Position (2,
  // 1, 0) with rotation (10, 20, 30) becomes (-2, 1, 0) with (10, -20, -30). The face mask is
  // reflected too, so a side dropped on the original is the matching side dropped on the twin.
  static ModelPrimitive mirrored(ModelPrimitive p) {
    p.params.position.x = -p.params.position.x;
    p.params.rotationDegrees.y = -p.params.rotationDegrees.y;
    p.params.rotationDegrees.z = -p.params.rotationDegrees.z;
    p.params.faces = mirrorFacesX(p.params.faces);
    return p;
  }

  // Every colour name must resolve through the default palette or the shared colours.
  bool checkNames(const Model& m) {
    for (size_t pi = 0; pi < m.parts.size(); ++pi)
      for (size_t i = 0; i < m.parts[pi].primitives.size(); ++i) {
        const std::string& n = m.parts[pi].primitives[i].colorName;
        if (n.empty() || m.colors.count(n)) continue;
        // Only the default palette counts besides the shared colours, because those are what
        // buildPartMesh falls back to when the chosen palette lacks a name. A name found solely in
        // another palette is therefore refused.
        auto def = m.palettes.find(m.defaultPalette);
        if (def != m.palettes.end() && def->second.count(n)) continue;
        std::string known;
        for (auto& [k, v] : m.colors) known += " " + k;
        if (def != m.palettes.end())
          for (auto& [k, v] : def->second) known += " " + k;
        return fail("part \"" + m.parts[pi].name + "\" primitive " + std::to_string(i) + ".color",
                    "unknown colour name \"" + n + "\"; add it to \"colors\" or the default palette (known:" +
                        (known.empty() ? " none" : known) + ")");
      }
    return true;
  }
};

}  // namespace

// Writes out only on success, so a caller's default survives a bad value. Alpha starts at 1 in
// both forms and stays there when the input gives three channels.
bool parseColorValue(const json& v, Color& out, std::string& error) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float ch[4] = {1, 1, 1, 1};
      // Each pass reads one pair of digits, and the i * 2 + 3 test recognises the last pair.
      // "#f2c9a0" has size 7, so it finishes at i = 2, with red 0xf2 = 242 / 255, about 0.949. A
      // character that is not a hex digit breaks out to the shared error below.
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
        if (hi < 0 || lo < 0) break;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        if (i * 2 + 3 == s.size()) {
          out = {ch[0], ch[1], ch[2], ch[3]};
          return true;
        }
      }
    }
    error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"";
    return false;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return (error = "colour components must be numbers from 0 to 1"), false;
      ch[i] = v[i].get<float>();
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  error = "expected a colour \"#rrggbb\" or [r, g, b], got " + kindOf(v);
  return false;
}

namespace {
// The map is a function-local static, so it is built on first use and exists even if a generator
// is registered during static initialisation of another source file.
std::map<std::string, ModelGenerator, std::less<>>& generators() {
  static std::map<std::string, ModelGenerator, std::less<>> g;
  return g;
}
}  // namespace

// Registering a name again replaces the earlier generator.
void registerModelGenerator(const std::string& name, ModelGenerator kind) { generators()[name] = std::move(kind); }

// Fields go into out as they are read and parts are appended, so out should start as a fresh
// Model. After a failure it may be partly filled and should be discarded, as ModelLibrary::find
// does.
bool parseModel(const json& doc, const std::string& label, Model& out, std::string& error) {
  Reader r{label, {}};
  auto done = [&](bool ok) {
    if (!ok) error = r.error;
    return ok;
  };
  if (!doc.is_object()) return done(r.fail("", "a model file holds one object"));
  if (doc.contains("generator")) {
    const json& g = doc["generator"];
    // A generator value that is not a string is treated like an unknown name, so both end in the
    // error that lists the registered ones.
    auto kind = g.is_string() ? generators().find(g.get<std::string>()) : generators().end();
    if (kind == generators().end()) {
      std::string known;
      for (auto& [n, k] : generators()) known += (known.empty() ? "\"" : ", \"") + n + "\"";
      return done(r.fail("generator", "unknown generator; known: " + (known.empty() ? std::string("none") : known)));
    }
    const std::string& name = kind->first;
    // The key holding the parameters is the generator's own name, so the allowed list is built
    // from it. Fields of a hand-written model, such as "parts" or "colors", are refused here.
    if (!r.onlyKeys(doc, "", {"generator", name.c_str(), "farDistance"})) return done(false);
    std::string err;
    out.generator = kind->second.make(doc.contains(name) ? doc[name] : json(), err);
    if (!out.generator) return done(r.fail(name, err));
    // Set before the file's farDistance is read, because number() leaves this value alone when the
    // key is absent.
    out.farDistance = kind->second.farDistance;
    return done(r.number(doc, "farDistance", "", out.farDistance));
  }
  if (!r.onlyKeys(doc, "", {"colors", "palettes", "defaultPalette", "tintPalette", "maxCell", "farDistance", "hideBottoms", "parts",
                        "primitives", "generator"}))
    return done(false);
  if (doc.contains("colors") && !r.palette(doc["colors"], "colors", out.colors)) return done(false);
  // Has to be read before defaultPalette and tintPalette, since both are checked against
  // out.palettes.
  if (doc.contains("palettes")) {
    const json& ps = doc["palettes"];
    if (!ps.is_object()) return done(r.fail("palettes", "expected an object of palettes by name"));
    for (auto it = ps.begin(); it != ps.end(); ++it)
      if (!r.palette(it.value(), "palettes." + it.key(), out.palettes[it.key()])) return done(false);
  }
  if (doc.contains("defaultPalette")) {
    if (!doc["defaultPalette"].is_string()) return done(r.fail("defaultPalette", "expected a palette name"));
    out.defaultPalette = doc["defaultPalette"].get<std::string>();
    if (!out.palettes.count(out.defaultPalette))
      return done(r.fail("defaultPalette", "no palette named \"" + out.defaultPalette + "\" in \"palettes\""));
  } else if (!out.palettes.empty()) {
    // The map is sorted by name, so this picks the alphabetically first palette whatever the order
    // in the file: with "winter" and "autumn" it is "autumn".
    out.defaultPalette = out.palettes.begin()->first;
  }
  if (doc.contains("tintPalette")) {
    if (!doc["tintPalette"].is_string() || !out.palettes.count(doc["tintPalette"].get<std::string>()))
      return done(r.fail("tintPalette", "expected the name of one of the model's palettes"));
    out.tintPalette = doc["tintPalette"].get<std::string>();
  }
  if (!r.number(doc, "maxCell", "", out.maxCell) || !r.number(doc, "farDistance", "", out.farDistance)) return done(false);
  // Equal results mean that both keys are present or neither is, and both cases are errors.
  if (doc.contains("parts") == doc.contains("primitives"))
    return done(r.fail("", "a model needs either \"parts\" or \"primitives\" (and not both)"));
  if (doc.contains("primitives")) {
    ModelPart body;
    body.name = "body";
    if (!r.primitives(doc, "", body)) return done(false);
    out.parts.push_back(std::move(body));
  } else {
    const json& parts = doc["parts"];
    if (!parts.is_array() || parts.empty()) return done(r.fail("parts", "expected a non-empty list of parts"));
    for (size_t i = 0; i < parts.size(); ++i) {
      ModelPart p;
      std::string mirrorName;
      if (!r.part(parts[i], "parts[" + std::to_string(i) + "]", p, mirrorName)) return done(false);
      out.parts.push_back(p);
      if (!mirrorName.empty()) {
        ModelPart m = p;
        m.name = mirrorName;
        // The copy takes the mirror name as its role only if the original had a role, so mirroring
        // an unposed part does not make it posed.
        m.role = p.role.empty() ? "" : mirrorName;
        m.pivot.x = -m.pivot.x;
        for (auto& prim : m.primitives) prim = Reader::mirrored(prim);
        out.parts.push_back(std::move(m));
      }
    }
  }
  // Applied once the list of parts is complete, so mirrored copies get the flag as well.
  if (doc.contains("hideBottoms")) {
    if (!doc["hideBottoms"].is_boolean()) return done(r.fail("hideBottoms", "expected true or false"));
    // Things standing on the ground are never seen from below.
    if (doc["hideBottoms"].get<bool>())
      for (auto& part : out.parts)
        for (auto& prim : part.primitives) prim.params.hideDownward = true;
  }
  return done(r.checkNames(out));
}

bool Model::posed() const {
  for (auto& p : parts)
    if (!p.role.empty()) return true;
  return false;
}

// A requested name the model lacks gets the default palette; the tint palette is used only when
// nothing was requested. The result can be a reference to the requested argument itself, so that
// string must outlive the use of the result.
const std::string& Model::paletteFor(const std::string& requested, bool tinted) const {
  if (!requested.empty() && palettes.count(requested)) return requested;
  if (tinted && requested.empty() && !tintPalette.empty()) return tintPalette;
  return defaultPalette;
}

// An index past the last part gives an empty mesh. The palette may be unknown to the model, in
// which case named colours come from the default palette or the shared colours.
MeshData buildPartMesh(const Model& model, size_t part, const std::string& palette, Detail detail) {
  MeshData mesh;
  if (part >= model.parts.size()) return mesh;
  const Palette* chosen = nullptr;
  const Palette* fallback = nullptr;
  if (auto it = model.palettes.find(palette); it != model.palettes.end()) chosen = &it->second;
  if (auto it = model.palettes.find(model.defaultPalette); it != model.palettes.end()) fallback = &it->second;
  for (const ModelPrimitive& prim : model.parts[part].primitives) {
    ShapeParams p = prim.params;
    if (detail == Detail::Far) {
      // The test uses the largest side, so a long thin pole of 0.1 x 3 x 0.1 stays in the far
      // mesh, while a 0.3 cube is dropped.
      float largest = std::max({std::fabs(p.size.x), std::fabs(p.size.y), std::fabs(p.size.z)});
      if (largest < kFarDetailSize || prim.detail) continue;
      // Halving stops at 4 sides: 12 becomes 6, and 6 becomes 4 rather than 3. A count of 0 is
      // left for the next line, which gives shapes with sides to reduce a fixed 5 instead of their
      // default.
      if (p.segments > 0) p.segments = std::max(4, p.segments / 2);
      if (p.segments == 0 && p.shape != Shape::Box && p.shape != Shape::Wedge && p.shape != Shape::Quad) p.segments = 5;
    }
    if (!prim.colorName.empty()) {
      // The order sets the priority, and the first palette holding the name wins. That lets a
      // chosen palette recolour a dress while the skin still comes from the shared colours.
      for (const Palette* pal : {chosen, fallback, &model.colors}) {
        if (!pal) continue;
        auto c = pal->find(prim.colorName);
        if (c != pal->end()) {
          p.color = c->second;
          break;
        }
      }
    }
    addShape(mesh, p, model.maxCell);
  }
  mesh.recomputeBounds();
  return mesh;
}

}  // namespace eng
