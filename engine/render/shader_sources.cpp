/*
 * Joins string pieces into the vertex and fragment text of the mesh, label, UI and stretch
 * programs. Each stage is the target's header, then a shared chunk of functions where it needs
 * one, then the piece with main(), because GLSL wants a function declared before it is called. The
 * stages meet by name, so an `in` of a fragment piece must match an `out` of its vertex piece. The
 * UI pieces also decode the numbers that UiDrawList packs into each vertex, so the two must change
 * together.
 */
#include "engine/render/shader_sources.h"

namespace eng {

namespace {

// #version has to come before anything else in a shader, so this text leads every stage. GLSL ES
// gives fragment shaders no default float precision, hence its extra line.
std::string header(ShaderTarget t) {
  return t == ShaderTarget::Gles3 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

// Shared by the mesh and label vertex shaders: bend in view space, fog from the distance.
const char* kBendAndFog = R"(
uniform mat4 uProjection;
uniform vec4 uFog;       // start, end, on (1 or 0)
uniform vec3 uFogColor;

vec4 bendToClip(vec4 v, vec2 bend, out float fogKeep) {
  float dist = length(v.xyz);
  float ahead = max(0.0, -v.z);
  v.xy += bend * ahead * ahead;
  fogKeep = uFog.z > 0.5 ? clamp((uFog.y - dist) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 1.0;
  return uProjection * v;
}
)";

// The squared length of each column of m is that axis's squared scale. With an x scale of 2, the
// normal's x is divided by 4 and then doubled by m, leaving the 1/2 an inverse-transpose gives;
// 1e-8 keeps a zero scale from dividing by zero. The alpha of aColor is a tint mask, not opacity:
// 0 keeps the vertex colour, 1 multiplies it by iTint.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModelView0;  // view * model, made per instance on the CPU
layout(location = 4) in vec4 iModelView1;
layout(location = 5) in vec4 iModelView2;
layout(location = 6) in vec4 iModelView3;
layout(location = 7) in vec4 iTint;
layout(location = 8) in vec4 iBend;

uniform vec3 uLightDir;  // in view space
uniform vec3 uLightColor;
uniform vec3 uAmbient;

out vec4 vColor;

void main() {
  mat4 modelView = mat4(iModelView0, iModelView1, iModelView2, iModelView3);
  float fogKeep;
  gl_Position = bendToClip(modelView * vec4(aPosition, 1.0), iBend.xy, fogKeep);
  // Inverse-transpose for a turn times a scale: divide by the squared scale.
  mat3 m = mat3(modelView);
  vec3 invScale2 = vec3(1.0 / max(dot(m[0], m[0]), 1e-8), 1.0 / max(dot(m[1], m[1]), 1e-8),
                        1.0 / max(dot(m[2], m[2]), 1e-8));
  vec3 n = normalize(m * (aNormal * invScale2));
  float ndl = max(dot(n, uLightDir), 0.0);
  vec3 base = aColor.rgb * mix(vec3(1.0), iTint.rgb, aColor.a);
  vec3 lit = base * (uAmbient + (vec3(1.0) - uAmbient) * uLightColor * ndl);
  vColor = vec4(mix(uFogColor, lit, fogKeep), iTint.a);
}
)";

const char* kMeshFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Positions are already in world space, so only the view is applied. The fog share is passed on
// instead of mixed in here, because the choice between rim and text colour is made per fragment.
const char* kLabelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aBend;
layout(location = 4) in float aOutline;
out vec2 vUv;
out vec4 vColor;
out float vOutline;
out float vFogKeep;
uniform mat4 uView;
void main() {
  float fogKeep;
  gl_Position = bendToClip(uView * vec4(aPosition, 1.0), aBend, fogKeep);
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vFogKeep = fogKeep;
}
)";

// Glyph coverage with an optional dark rim, shared by the label and UI fragment shaders.
const char* kGlyph = R"(
uniform sampler2D uAtlas;
vec4 glyphColor(vec2 uv, vec4 color, float outline) {
  float s = texture(uAtlas, uv).r;
  float w = max(fwidth(s) * 0.75, 0.004);
  float inner = smoothstep(0.5 - w, 0.5 + w, s);
  if (outline <= 0.0) return vec4(color.rgb, color.a * inner);
  float outer = smoothstep(0.5 - outline - w, 0.5 - outline + w, s);
  vec3 rgb = mix(vec3(0.05, 0.05, 0.08), color.rgb, clamp(inner / max(outer, 0.0001), 0.0, 1.0));
  return vec4(rgb, color.a * max(inner, outer * 0.8));
}
)";

// Fog changes the colour but not the alpha, so a far label turns to the fog's colour with its
// glyph edges intact. uFogColorFrag is a different uniform from the vertex chunk's uFogColor and
// has to be set by its own name.
const char* kLabelFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vOutline;
in float vFogKeep;
uniform vec3 uFogColorFrag;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = glyphColor(vUv, vColor, vOutline);
  fragColor = vec4(mix(uFogColorFrag, c.rgb, vFogKeep), c.a);
}
)";

// Pixels map to clip space without a flip, so y = 0 is the bottom of the screen; on an 800 wide
// screen x = 400 lands at 0.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aExtra;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec4 vExtra;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vLocal = aLocal;
  vColor = aColor;
  vShape = aShape;
  vExtra = aExtra;
}
)";

const char* kUiFlatFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// For glyphs vLocal holds atlas coordinates, not an offset from a centre, and vShape.y the rim
// width. At a rim of 0.2, a sample of 0.4 well clear of both thresholds is outside the letter
// (0.5) but inside the rim (0.3), so it comes out dark at 0.8 of the alpha.
const char* kUiGlyphFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = glyphColor(vLocal, vColor, vShape.y); }
)";

// Shared by the two shape programs: what a quad's fragment reads, and the distances of the
// shapes most widgets are made of.
const char* kUiShapeInputs = R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in vec4 vExtra;
layout(location = 0) out vec4 fragColor;

float sdRoundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float sdEllipse(vec2 p, vec2 r) {
  float k = length(p / max(r, vec2(0.0001)));
  return (k - 1.0) * min(r.x, r.y);
}

float coverage(float d) { return clamp(0.5 - d / max(fwidth(d), 0.0001), 0.0, 1.0); }
)";

// Whole rounded boxes and ellipses, the most common shapes, without the other distances: a
// software rasteriser evaluates every branch of a shader for every pixel.
const char* kUiBoxFragment = R"(
void main() {
  float d = vShape.x < 1.5 ? sdRoundBox(vLocal, vExtra.xy, vShape.y) : sdEllipse(vLocal, vExtra.xy);
  float a = coverage(d);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// vShape.x picks the shape and the other floats change meaning with it, as each UiDrawList method
// packs them. Adding 0.5 before int() keeps an interpolated 2.9999 at 3. For an arc, fract()
// carries the sweep over the top: starting at 0.9, a pixel at 0.1 turns is 0.2 into it. Past the
// sweep, the distance to the two end points gives round caps. A radial fill of 0.25 keeps the top
// right quarter, cut hard because it is applied after the coverage.
const char* kUiFragment = R"(
const float kTau = 6.28318530718;

// Turns clockwise from the top, 0..1.
float turnsOf(vec2 p) {
  float t = atan(p.x, p.y) / kTau;
  return t < 0.0 ? t + 1.0 : t;
}

float sdSegment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / max(dot(ba, ba), 0.0001), 0.0, 1.0);
  return length(pa - ba * h);
}

float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}

float sdStar5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

void main() {
  int kind = int(vShape.x + 0.5);
  vec2 p = vLocal;
  float d = 0.0;
  float radialFill = 1.0;
  if (kind == 1) {
    d = sdRoundBox(p, vExtra.xy, vShape.y);
    radialFill = vShape.z;
  } else if (kind == 2) {
    d = sdEllipse(p, vExtra.xy);
    radialFill = vShape.z;
  } else if (kind == 3) {
    float r = vShape.y, half_ = vShape.z * 0.5;
    float t = fract(turnsOf(p) - vExtra.x);
    if (t <= vExtra.y) {
      d = abs(length(p) - r) - half_;
    } else {
      float a0 = vExtra.x * kTau, a1 = (vExtra.x + vExtra.y) * kTau;
      vec2 e0 = r * vec2(sin(a0), cos(a0)), e1 = r * vec2(sin(a1), cos(a1));
      d = min(length(p - e0), length(p - e1)) - half_;
    }
  } else if (kind == 4) {
    d = sdTriangle(p, vShape.yz, vec2(vShape.w, vExtra.x), vExtra.yz) - 0.5;
  } else if (kind == 5) {
    d = sdSegment(p, vShape.yz, vec2(vShape.w, vExtra.x)) - vExtra.y * 0.5;
  } else {
    d = sdStar5(p, vShape.y, vShape.z);
  }
  float a = coverage(d);
  if (radialFill < 0.9999 && turnsOf(p) > radialFill) a = 0.0;
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Kept to a plain copy of the texture: a software rasteriser has a fast path for exactly that.
const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
  const vec2 kCorners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                   vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
  vec2 c = kCorners[gl_VertexID];
  vUv = c;
  gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace

// Has to be drawn as six vertices with gl_VertexID running from 0 to 5, since it indexes the
// corner table. Each corner serves as texture coordinate and, stretched to -1..1, as position.
ShaderSource stretchShader(ShaderTarget t) { return {header(t) + kStretchVertex, header(t) + kStretchFragment}; }

ShaderSource meshShader(ShaderTarget t) {
  return {header(t) + kBendAndFog + kMeshVertex, header(t) + kMeshFragment};
}

ShaderSource labelShader(ShaderTarget t) {
  // The glyph chunk can only go in the fragment stage, because it uses fwidth().
  return {header(t) + kBendAndFog + kLabelVertex, header(t) + kGlyph + kLabelFragment};
}

ShaderSource uiShader(ShaderTarget t, int program) {
  const std::string vertex = header(t) + kUiVertex;
  if (program == 0) return {vertex, header(t) + kUiFlatFragment};
  if (program == 1) return {vertex, header(t) + kGlyph + kUiGlyphFragment};
  // This program does not read the radial fill in vShape.z, so a partly filled shape must go to
  // the full one below.
  if (program == 3) return {vertex, header(t) + kUiShapeInputs + kUiBoxFragment};
  return {vertex, header(t) + kUiShapeInputs + kUiFragment};
}

}  // namespace eng
