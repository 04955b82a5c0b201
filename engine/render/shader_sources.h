// GLSL for the three passes, written once for desktop GL 3.3 core and GLES 3 / WebGL 2:
// the body uses only what both accept and the header is swapped per target.
#pragma once

#include <string>

namespace eng {

enum class ShaderTarget { Gl33, Gles3 };

struct ShaderSource {
  std::string vertex;
  std::string fragment;
};

// Meshes: per-vertex light and fog (the faceted models make that exact), world bend.
ShaderSource meshShader(ShaderTarget target);
// 3D labels: distance-field glyphs in the world, bent and fogged.
ShaderSource labelShader(ShaderTarget target);
// The UI in screen pixels, one program per kind of quad (see UiProgram): 0 flat colour,
// 1 glyphs, 2 shapes as distances.
ShaderSource uiShader(ShaderTarget target, int program);
// The 3D picture drawn offscreen, stretched over the viewport: one textured rectangle of two
// triangles from gl_VertexID (no vertex buffer).
ShaderSource stretchShader(ShaderTarget target);

// Attribute locations shared with the GL layer.
namespace attrib {
inline constexpr int kPosition = 0, kNormal = 1, kColor = 2, kModel0 = 3, kTint = 7, kBend = 8;
inline constexpr int kUiPos = 0, kUiLocal = 1, kUiColor = 2, kUiShape = 3, kUiExtra = 4;
inline constexpr int kLabelPos = 0, kLabelUv = 1, kLabelColor = 2, kLabelBend = 3, kLabelOutline = 4;
}  // namespace attrib

}  // namespace eng
