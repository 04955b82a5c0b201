// Models as data: data/models/<name>.json lists low-poly shapes grouped in named parts. A
// part with a role (leg_l, arm_r, wing_l, ...) is posed by the Animation clip playing on the
// object; the rest move with the whole model. Colours are literal or named: a name looks
// in the chosen palette, then the default palette, then the model's shared colours, so a
// palette (the material's mainTexture) can recolour a dress and leave the skin alone.
//
// {
//   "colors":   { "skin": "#f2c9a0" },                     shared named colours
//   "palettes": { "girl_0": { "dress": "#e8457a" }, ... },  optional
//   "defaultPalette": "girl_0",                            optional (else the first palette)
//   "tintPalette": "white",                                optional: used when a renderer has a
//                                                          colour of its own and names no palette
//   "maxCell": 4,                                          optional: longest face cell
//   "farDistance": 45,                                     optional: where the far mesh starts
//   "parts": [
//     { "name": "body", "primitives": [ PRIMITIVE, ... ] },
//     { "name": "leg_l", "role": "leg_l", "pivot": [x, y, z], "mirror": "leg_r",
//       "primitives": [ ... ] }
//   ]
// }
// "primitives": [...] at the top stands for one unposed part named "body"; "hideBottoms":
// true drops every downward face (for things that stand on the ground).
// PRIMITIVE: { "shape": "box|cylinder|cone|sphere|wedge|quad|arch",
//              "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "size": [x, y, z],
//              "color": "#rrggbb" | "name" | [r, g, b], "tint": true, "segments": 8,
//              "inner": 0.75, "mirror": true, "faces": ["-z", "+y"], "detail": true }
// "faces" keeps only those sides of a box (or caps of a round shape); "detail" drops the
// shape from the mesh used far away (so do shapes smaller than kFarDetailSize).
// A part's "mirror" adds a copy reflected in x (x -> -x) with that name as name and role; a
// primitive's "mirror" adds its reflected twin to the same part.
//
// A model may be generated from parameters instead: { "generator": "NAME", "NAME": {...} },
// with a generator the game registers (registerModelGenerator) before models are read; its
// length comes from the renderer (MeshRenderer.size.z).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/mesh_data.h"

namespace eng {

// How much of a model far instances keep: shapes whose largest side is below kFarDetailSize
// are left out and round shapes get half their sides. A feature that small is a few pixels
// from that far, and every triangle costs a software rasteriser time.
inline constexpr float kFarDistance = 45;
inline constexpr float kFarDetailSize = 0.35f;
enum class Detail { Near, Far };

struct ModelPrimitive {
  ShapeParams params;
  std::string colorName;  // "" when the colour is literal
  bool detail = false;    // left out of the far mesh whatever its size
};

struct ModelPart {
  std::string name;
  std::string role;  // "" for a part that only moves with the model
  Vec3 pivot{};
  std::vector<ModelPrimitive> primitives;
};

using Palette = std::map<std::string, Color, std::less<>>;

// The mesh of a generated model for a length along z.
using MeshGenerator = std::function<MeshData(float length, Detail detail)>;
struct ModelGenerator {
  // Reads the model file's parameters (null when it gives none); an empty generator with the
  // error set refuses the file.
  std::function<MeshGenerator(const nlohmann::json& params, std::string& error)> make;
  float farDistance = kFarDistance;
};
void registerModelGenerator(const std::string& name, ModelGenerator kind);

struct Model {
  std::string name;
  std::vector<ModelPart> parts;
  Palette colors;
  std::map<std::string, Palette, std::less<>> palettes;
  std::string defaultPalette;
  std::string tintPalette;
  float maxCell = kDefaultMaxCell;
  float farDistance = kFarDistance;  // past this the far mesh is drawn
  MeshGenerator generator;  // set for a generated model: its mesh for a length
  bool builtin = false;  // a bare shape, sized by the renderer

  bool posed() const;
  // The palette to use for a requested name: that one if the model has it; else, for a
  // renderer with its own colour, the tint palette (so the colour shows true); else the default.
  const std::string& paletteFor(const std::string& requested, bool tinted = false) const;
  bool hasPalette(const std::string& palette) const { return palettes.count(palette) > 0; }
};

// Reads a model from parsed JSON. `label` names the file in errors. On failure returns false
// with one error that names the field and the fix.
bool parseModel(const nlohmann::json& doc, const std::string& label, Model& out, std::string& error);


// The mesh of one part in model space, coloured by a palette.
MeshData buildPartMesh(const Model& model, size_t part, const std::string& palette, Detail detail = Detail::Near);

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
bool parseColorValue(const nlohmann::json& v, Color& out, std::string& error);

}  // namespace eng
