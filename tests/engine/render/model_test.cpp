// Model files: bad ones are refused with one error naming the field; good ones build meshes
// whose faces look outwards, coloured by the chosen palette.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/model.h"

namespace {

using nlohmann::json;

// Parses small model documents held in strings, builds meshes from them or straight from shape
// parameters, and checks errors, triangle counts, normals and colours. Parsing fills a Model or
// returns false with an error text; a parsed model is then turned into one mesh per part for a
// palette and a level of detail, or by its generator for a length. Shapes are appended to a mesh,
// so the number of indices shows how many faces were made: six for each rectangle. The tests stand
// alone, except that a registered generator lives outside the test that adds it.
struct BadModel {
  const char* name;
  const char* doc;
  const char* expected;  // a piece of the error
};

class ModelFileErrors : public ::testing::TestWithParam<BadModel> {};

// The documents are valid JSON, because json::parse would throw on broken text before parseModel
// saw it. The error must hold both the file's name and the piece that points at the fault.
TEST_P(ModelFileErrors, RefusedWithTheFieldNamed) {
  eng::Model m;
  std::string error;
  EXPECT_FALSE(eng::parseModel(json::parse(GetParam().doc), "models/x.json", m, error));
  EXPECT_NE(error.find("models/x.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The name of each case ends the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelFileErrors,
    ::testing::Values(
        BadModel{"NotAnObject", "[1, 2]", "one object"},
        BadModel{"UnknownTopKey", R"({"primitives": [], "colour": {}})", "unknown key \"colour\""},
        BadModel{"NoShapes", R"({"colors": {}})", "either \"parts\" or \"primitives\""},
        BadModel{"PartsAndPrimitives", R"({"parts": [], "primitives": []})", "not both"},
        BadModel{"UnknownShape", R"({"primitives": [{"shape": "torus"}]})", "primitives[0].shape: unknown shape \"torus\""},
        BadModel{"MissingShape", R"({"primitives": [{"size": [1, 1, 1]}]})", "needs \"shape\""},
        BadModel{"ShortVector", R"({"primitives": [{"shape": "box", "size": [1, 2]}]})", "primitives[0].size: expected [x, y, z]"},
        BadModel{"BadHexColour", R"({"primitives": [{"shape": "box", "color": "#12345"}]})", "expected a colour"},
        BadModel{"UnknownColourName",
                 R"({"colors": {"skin": "#ffffff"}, "primitives": [{"shape": "box", "color": "skn"}]})",
                 "unknown colour name \"skn\""},
        BadModel{"UnknownFace", R"({"primitives": [{"shape": "box", "faces": ["front"]}]})", "unknown side \"front\""},
        BadModel{"SegmentsOutOfRange", R"({"primitives": [{"shape": "sphere", "segments": 2}]})", "from 3 to 64"},
        BadModel{"DefaultPaletteMissing", R"({"palettes": {"a": {}}, "defaultPalette": "b", "primitives": []})",
                 "no palette named \"b\""},
        BadModel{"TintPaletteMissing", R"({"palettes": {"a": {}}, "tintPalette": "b", "primitives": []})",
                 "tintPalette: expected the name of one of the model's palettes"},
        BadModel{"PartWithoutName", R"({"parts": [{"primitives": []}]})", "parts[0]: needs a \"name\""},
        BadModel{"UnknownGenerator", R"({"generator": "river"})", "generator: unknown generator"}),
    [](const auto& p) { return p.param.name; });

// Every face's winding normal agrees with its stored normal and points away from the shape.
void expectOutwardFaces(const eng::MeshData& mesh, eng::Vec3 inside) {
  // Inside a helper an ASSERT leaves only the helper, so the calling test goes on with its next
  // shape.
  ASSERT_FALSE(mesh.indices.empty());
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices[mesh.indices[i]];
    const auto& b = mesh.vertices[mesh.indices[i + 1]];
    const auto& c = mesh.vertices[mesh.indices[i + 2]];
    // The order of the corners sets the sign: (0,0,0), (1,0,0), (0,1,0) gives +z, so corners
    // running counter-clockwise seen from outside point outwards. Swapping two corners would turn
    // the result round.
    eng::Vec3 n = eng::Vec3::cross(b.position - a.position, c.position - a.position);
    eng::Vec3 centre = (a.position + b.position + c.position) / 3.0f;
    EXPECT_GT(eng::Vec3::dot(n, a.normal), 0) << "triangle " << i / 3;
    // Works for convex shapes around the inside point, where each face's centre lies on the outer
    // side of it. The small negative limit allows for rounding.
    EXPECT_GT(eng::Vec3::dot(n, centre - inside), -1e-4f) << "triangle " << i / 3;
  }
}

TEST(MeshShapes, EveryShapeFacesOutwardsEvenTurnedAndMirrored) {
  // Runs up to Count, so a shape added to the enum is tested without a change here.
  for (int s = 0; s < static_cast<int>(eng::Shape::Count); ++s) {
    const auto shape = static_cast<eng::Shape>(s);
    if (shape == eng::Shape::Quad || shape == eng::Shape::Arch) continue;  // open shapes
    // A negative size on one axis reflects the shape and reverses the order of its corners, so the
    // builder must turn the triangles back to keep them facing out.
    for (eng::Vec3 size : {eng::Vec3{1, 2, 3}, eng::Vec3{-1, 1, 1}}) {
      SCOPED_TRACE(std::string(eng::shapeName(shape)) + (size.x < 0 ? " mirrored" : ""));
      eng::MeshData m;
      eng::ShapeParams p;
      p.shape = shape;
      // Away from the origin, so that a normal or a turn worked out around the origin instead of
      // the shape's own position would show.
      p.position = {5, 1, -2};
      p.rotationDegrees = {30, 45, 10};
      p.size = size;
      eng::addShape(m, p);
      expectOutwardFaces(m, p.position);
    }
  }
}

TEST(MeshShapes, LongFacesAreCutAlongTheGroundButNotUpwards) {
  eng::MeshData m;
  eng::ShapeParams p;
  p.size = {1, 20, 20};  // 20 tall and 20 long, cells of at most 4
  p.faces = eng::kFaceNegX;
  eng::addShape(m, p);
  // 20 / 4 = 5 cells along z. Cutting the height the same way would give 5 x 5 = 25.
  EXPECT_EQ(m.indices.size() / 6, 5u);  // five cells along z, one up the height
}

TEST(MeshShapes, ExtremeSizesAndCellLimitsGiveOneToTheCapOfCells) {
  struct Case {
    float length, maxCell;
    size_t cells;
  };
  // Lengths or limits whose quotient overflows an int (or is NaN) stay within 1..256.
  for (Case c : {Case{3e38f, 4.0f, 256}, Case{1.0f, 1e-45f, 256}, Case{1e-45f, 4.0f, 1},
                 Case{std::nanf(""), 4.0f, 1}, Case{20.0f, std::nanf(""), 1}, Case{8.0f, 4.0f, 2}}) {
    // Only one side is built, so the rectangles counted are the cells along z. 3e38 / 4 is far
    // above the largest int and gives the cap of 256, as does 1 / 1e-45, which is infinite in a
    // float. 1e-45 / 4 rounds to 0 and still gives one cell, NaN on either side gives one, and 8 /
    // 4 gives the plain 2.
    eng::MeshData m;
    eng::ShapeParams p;
    p.size = {1, 1, c.length};
    p.faces = eng::kFaceNegX;
    eng::addShape(m, p, c.maxCell);
    EXPECT_EQ(m.indices.size() / 6, c.cells) << c.length << " / " << c.maxCell;
  }
}

TEST(MeshShapes, FaceMaskAndDownwardHidingLeaveOutSides) {
  eng::ShapeParams p;
  eng::MeshData all, some, ground;
  eng::addShape(all, p);
  p.faces = eng::kFaceNegZ | eng::kFacePosY;
  eng::addShape(some, p);
  // Six sides of two triangles make 6 x 2 x 3 = 36 indices, and the two chosen sides make 12.
  EXPECT_EQ(all.indices.size(), 36u);
  EXPECT_EQ(some.indices.size(), 12u);
  // Turned on its side, the box's own -x side faces down and is the one hidden.
  eng::ShapeParams turned;
  // A quarter turn about z takes +x to +y and so -x to -y. Hiding must therefore go by the turned
  // normal and not by the side's own name; five sides are left, 5 x 6 = 30.
  turned.rotationDegrees = {0, 0, 90};
  turned.hideDownward = true;
  eng::addShape(ground, turned);
  EXPECT_EQ(ground.indices.size(), 30u);
  for (auto& v : ground.vertices) EXPECT_GT(v.normal.y, -0.7f);
  EXPECT_EQ(eng::mirrorFacesX(eng::kFacePosX | eng::kFacePosY), eng::kFaceNegX | eng::kFacePosY);
}

// The palettes overlap on purpose: "dress" is found only in them, "skin" is in colors and again in
// red but not in blue. The tests of mirroring and of colours both rely on this.
const char* kFigure = R"({
  "colors": {"skin": "#ffcc99"},
  "palettes": {"blue": {"dress": "#0000ff"}, "red": {"dress": "#ff0000", "skin": "#222222"}},
  "defaultPalette": "blue",
  "hideBottoms": true,
  "parts": [
    {"name": "body", "primitives": [{"shape": "box", "position": [0, 1, 0], "color": "dress"}]},
    {"name": "leg_l", "role": "leg_l", "pivot": [-0.3, 1, 0], "mirror": "leg_r",
     "primitives": [{"shape": "box", "position": [-0.3, 0.5, 0], "size": [0.2, 1, 0.2], "color": "skin"}]}
  ]
})";

TEST(ModelParts, MirroredPartIsReflectedAndNamed) {
  eng::Model m;
  std::string error;
  ASSERT_TRUE(eng::parseModel(json::parse(kFigure), "figure", m, error)) << error;
  // Two parts are written and the mirrored leg makes the third, placed after them. Its pivot and
  // its box both go from x = -0.3 to 0.3.
  ASSERT_EQ(m.parts.size(), 3u);
  EXPECT_EQ(m.parts[2].name, "leg_r");
  EXPECT_EQ(m.parts[2].role, "leg_r");
  EXPECT_FLOAT_EQ(m.parts[2].pivot.x, 0.3f);
  EXPECT_FLOAT_EQ(m.parts[2].primitives[0].params.position.x, 0.3f);
  EXPECT_TRUE(m.posed());
}

TEST(ModelParts, PaletteRecoloursNamedColoursAndFallsBackToTheDefault) {
  eng::Model m;
  std::string error;
  ASSERT_TRUE(eng::parseModel(json::parse(kFigure), "figure", m, error)) << error;
  // Reads only the first vertex, which is enough because each part of the figure has a single box
  // of one colour.
  auto firstColour = [&](size_t part, const std::string& palette) {
    eng::MeshData mesh = eng::buildPartMesh(m, part, palette);
    const uint8_t* c = mesh.vertices.at(0).rgba;
    return std::array<int, 3>{c[0], c[1], c[2]};
  };
  EXPECT_EQ(firstColour(0, "blue"), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(firstColour(0, "red"), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(firstColour(1, "red"), (std::array<int, 3>{0x22, 0x22, 0x22}));  // the palette wins over colors
  // Blue has no "skin", so the colour comes from colors: #ffcc99.
  EXPECT_EQ(firstColour(1, "blue"), (std::array<int, 3>{0xff, 0xcc, 0x99}));
  EXPECT_EQ(m.paletteFor("green"), "blue");
  EXPECT_EQ(m.paletteFor("red"), "red");
  // Set by hand after parsing, as the figure names no tint palette.
  m.tintPalette = "red";
  EXPECT_EQ(m.paletteFor("", true), "red");    // a renderer colour picks the tint palette
  EXPECT_EQ(m.paletteFor("blue", true), "blue");  // a named palette still wins
}

TEST(ModelParts, FarMeshDropsSmallAndDetailShapes) {
  const char* doc = R"({"primitives": [
    {"shape": "box", "size": [2, 2, 2]},
    {"shape": "box", "size": [0.2, 0.2, 0.2]},
    {"shape": "box", "size": [2, 2, 2], "position": [3, 0, 0], "detail": true}]})";
  eng::Model m;
  std::string error;
  ASSERT_TRUE(eng::parseModel(json::parse(doc), "details", m, error)) << error;
  EXPECT_EQ(eng::buildPartMesh(m, 0, "", eng::Detail::Near).indices.size(), 3 * 36u);
  // Only the first box is left. The second is dropped for its size of 0.2, the third for its
  // detail flag although it is as large as the first.
  EXPECT_EQ(eng::buildPartMesh(m, 0, "", eng::Detail::Far).indices.size(), 36u);
}

// A generator the program registers: its parameters are read once, its mesh made per length.
TEST(GeneratedModel, UsesItsRegisteredGeneratorAndRefusesItsBadParameters) {
  eng::ModelGenerator kind;
  kind.farDistance = 60;
  // Works in two stages: this function reads the parameters while the model is parsed, and the
  // function it returns makes a mesh each time it is called with a length. The inner one captures
  // the height by value, since the JSON need not live that long.
  kind.make = [](const json& params, std::string& error) -> eng::MeshGenerator {
    // An empty function together with the error text is how bad parameters are refused. The object
    // test comes first because the parameter block may be absent altogether.
    if (!params.is_object() || !params.contains("height")) return (error = "needs \"height\""), eng::MeshGenerator{};
    float h = params["height"].get<float>();
    return [h](float length, eng::Detail) {
      eng::MeshData m;
      eng::ShapeParams p;
      p.size = {1, h, length};
      // The shape is centred on its position, so half the height and half the length put one end
      // at the origin: height 3 and length 8 reach from 0 to 3 in y and from 0 to 8 in z.
      p.position = {0, h * 0.5f, length * 0.5f};
      eng::addShape(m, p);
      // The checks on the mesh's size below read these bounds.
      m.recomputeBounds();
      return m;
    };
  };
  // Must come before the parsing, which looks the generator up by name. The same name is the key
  // of its parameter block.
  eng::registerModelGenerator("test-column", kind);
  eng::Model m;
  std::string error;
  ASSERT_TRUE(eng::parseModel(json::parse(R"({"generator": "test-column", "test-column": {"height": 3}})"), "col", m, error))
      << error;
  ASSERT_TRUE(m.generator);
  EXPECT_EQ(m.farDistance, 60);
  eng::MeshData mesh = m.generator(8, eng::Detail::Near);
  EXPECT_NEAR(mesh.bounds.max.y, 3, 1e-4);
  EXPECT_NEAR(mesh.bounds.max.z, 8, 1e-4);

  eng::Model bad;
  EXPECT_FALSE(eng::parseModel(json::parse(R"({"generator": "test-column"})"), "col", bad, error));
  EXPECT_NE(error.find("col: test-column: needs \"height\""), std::string::npos) << error;
  // The parameter block is absent here as well, yet the error has to name "parts", which may not
  // stand beside a generator.
  EXPECT_FALSE(eng::parseModel(json::parse(R"({"generator": "test-column", "parts": []})"), "col", bad, error));
  EXPECT_NE(error.find("parts"), std::string::npos) << error;
}

}  // namespace
