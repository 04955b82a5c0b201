/*
 * Builds one frame's draw lists from the live world. collect empties the last frame's lists, fills
 * the view from the camera and settings, then takes each listed renderer through culling, choice
 * of detail and posing into a batch per mesh and transparency. Batches are sorted once they are
 * complete, and labels come last because their culling uses the view and field of view set
 * earlier. The containers are members reused from frame to frame, so what the accessors return
 * holds only until the next collect.
 */
#include "engine/render/render_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/font_atlas.h"
#include "engine/render/label3d.h"
#include "engine/render/model_library.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_layout.h"
#include "engine/render/world_bend.h"

namespace eng {

namespace {

// The material's own vector wins even when it is zero, which keeps that object straight in a
// curved scene.
Vec2 bendOf(const std::string& materialName, const RenderSettings& rs) {
  const Material& m = materials().get(materialName);
  auto it = m.vectors.find("_QOffset");
  Vec4 v = it != m.vectors.end() ? it->second : rs.curveOffset;
  return {v.x, v.y};
}

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The length of the longest axis column, so a bounding sphere scaled by it covers the most
// stretched axis: a scale of (1, 3, 2) gives 3.
float maxScale(const Mat4& m) {
  auto len = [&](int c) { return std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)); };
  return std::max({len(0), len(1), len(2)});
}

// Masking with 31 keeps the shift within an int's width; layer 33 tests bit 1.
bool inMask(int mask, int layer) { return (mask & (1 << (layer & 31))) != 0; }

// The light comes from above, a little from the left and from behind the camera.
const Vec3 kLightDirection = Vec3{-0.4f, 0.8f, -0.45f}.normalized();

}  // namespace

// Undoes the camera's placing: first the move to the origin, then the rotation. With the z row
// negated, a point 10 units ahead has z = -10, which is why distances ahead are read as -z below.
Mat4 SceneCollector::viewMatrix(Vec3 pos, Quat rot) {
  Mat4 inv = Mat4::trs({}, rot.inverse(), {1, 1, 1}) * Mat4::trs(-pos, Quat{}, {1, 1, 1});
  // The scene's z points forward; GL's camera looks down -z.
  for (int c = 0; c < 4; ++c) inv.at(2, c) = -inv.at(2, c);
  return inv;
}

// Mesh 5 uses slot 10 when opaque and 11 when transparent. Growing the vector can move every
// batch, so the returned reference is good only until the next call.
MeshBatch& SceneCollector::batchFor(int mesh, bool transparent) {
  size_t key = static_cast<size_t>(mesh) * 2 + (transparent ? 1 : 0);
  if (key >= batches_.size()) batches_.resize(key + 1);
  MeshBatch& b = batches_[key];
  // An empty batch means its first use this frame. The caller must add an instance after each
  // call, or the key would be listed twice in used_.
  if (b.instances.empty()) {
    b.mesh = mesh;
    b.transparent = transparent;
    b.nearestDepth = 1e30f;
    used_.push_back(static_cast<int>(key));
  }
  return b;
}

// A bounding sphere test that may keep something unseen. It needs view_ and the half-angle
// tangents to be set, and writes nearest before it can reject anything.
bool SceneCollector::visible(const Mat4& world, const Aabb& bounds, Vec2 bend, float inflate, float* nearest) const {
  Vec3 centre = (bounds.min + bounds.max) * 0.5f;
  // Half the box's diagonal, scaled and inflated, plus a margin of half a unit. A 2 x 2 x 2 box at
  // scale 1 with inflate 1.3 gives 1.73 * 1.3 + 0.5, about 2.75.
  float radius = (bounds.max - bounds.min).length() * 0.5f * maxScale(world) * inflate + 0.5f;
  const Vec3 unbent = view_.view.transformPoint(world.transformPoint(centre));
  Vec3 v = bendViewPoint(unbent, bend);
  float d = -v.z;
  if (nearest) *nearest = d - radius;
  if (d + radius < view_.nearClip || d - radius > view_.farClip) return false;
  // Wholly past the fog's end a thing is drawn in the fog colour, which is also the sky's (the
  // fog is measured before the bend, as the shader does): nothing of it shows.
  if (view_.fog && unbent.length() - radius > view_.fogEnd) return false;
  // Side planes through the eye, as distances: outside when the sphere is wholly beyond one.
  float cx = 1.0f / std::sqrt(1 + tanHalfX_ * tanHalfX_), sx = tanHalfX_ * cx;
  float cy = 1.0f / std::sqrt(1 + tanHalfY_ * tanHalfY_), sy = tanHalfY_ * cy;
  // The absolute value tests left and right at once. With a tangent of 1, a point 10 aside and 4
  // ahead lies (10 - 4) * 0.707 = 4.24 beyond the plane, so a sphere of radius 3 is outside.
  if (std::fabs(v.x) * cx - d * sx > radius) return false;
  if (std::fabs(v.y) * cy - d * sy > radius) return false;
  return true;
}

void SceneCollector::collect(World& live, const FontAtlas* font, float aspect) {
  // Only batches used last frame hold instances. Clearing them keeps their memory for reuse, and
  // it must come before used_ is emptied.
  for (int key : used_) batches_[static_cast<size_t>(key)].instances.clear();
  used_.clear();
  order_.clear();
  labelVertices_.clear();
  labelIndices_.clear();
  stats_ = {};

  const RenderSettings& rs = live.service<RenderSettings>();
  Camera* cam = rs.mainCamera();
  view_.hasCamera = cam != nullptr;
  view_.fog = rs.fog;
  view_.fogStart = rs.fogStartDistance;
  view_.fogEnd = rs.fogEndDistance;
  view_.fogColor = rs.fogColor;
  view_.ambient = rs.ambient;
  view_.lightDirection = kLightDirection;
  // Without a camera the lists stay empty and only the clear colour is of use; the matrices are
  // not updated.
  if (!cam) {
    view_.clearColor = rs.fog ? rs.fogColor : Color{0, 0, 0, 1};
    return;
  }
  const Transform& ct = cam->transform();
  const Quat camRot = ct.rotation();
  view_.cameraPosition = ct.position();
  // The limits keep the near plane above zero and the far plane beyond it, as the projection
  // needs. pickCollider applies the same ones, so presses and drawing agree on depth.
  view_.nearClip = std::max(0.01f, cam->nearClipPlane);
  view_.farClip = std::max(view_.nearClip + 0.1f, cam->farClipPlane);
  view_.clearColor = rs.fog ? rs.fogColor : cam->backgroundColor;
  view_.view = viewMatrix(view_.cameraPosition, camRot);
  view_.projection = Mat4::perspective(cam->fieldOfView, aspect, view_.nearClip, view_.farClip);
  {
    const Mat4& v = view_.view;
    const Vec3 l = kLightDirection;
    // Uses only the rotation part of the view matrix, since a direction must not shift with the
    // camera's position.
    view_.lightDirectionView = Vec3{v.at(0, 0) * l.x + v.at(0, 1) * l.y + v.at(0, 2) * l.z,
                                    v.at(1, 0) * l.x + v.at(1, 1) * l.y + v.at(1, 2) * l.z,
                                    v.at(2, 0) * l.x + v.at(2, 1) * l.y + v.at(2, 2) * l.z};
  }
  // The field of view is the vertical one: 60 degrees at an aspect of 1.5 gives 0.577 for y and
  // 0.866 for x.
  tanHalfY_ = std::tan(cam->fieldOfView * kDegToRad * 0.5f);
  tanHalfX_ = tanHalfY_ * aspect;
  const int mask = cam->cullingMask;
  const double idle = live.time().gameTime;

  for (MeshRenderer* r : rs.lists.renderers.items()) {
    if (!r->visible || !inMask(mask, r->object().layer())) continue;
    const Model* model = models_.find(r->mesh);
    if (!model) continue;
    ++stats_.renderers;
    const Material& mat = r->sharedMaterial();
    if (!mat.mainTexture.empty() && !model->palettes.empty() && !model->hasPalette(mat.mainTexture))
      models_.warnPaletteOnce(*model, mat.mainTexture);
    const bool ownColour = r->color != Color{1, 1, 1, 1};
    const std::string& palette = model->paletteFor(mat.mainTexture, ownColour);
    const Mat4 placed = r->transform().localToWorld();
    Vec2 bend = bendOf(r->material, rs);
    const bool posed = model->posed();
    // The near meshes decide what is seen; the far ones replace them past the model's farDistance.
    const ModelLibrary::Meshes* meshes = &models_.meshesFor(*model, palette, r->size);
    Mat4 world = meshes->placing(placed, r->size);
    float nearest = 0;
    // Posed limbs can reach outside the resting bounds, so their sphere is enlarged by 30 percent.
    if (!visible(world, meshes->bounds, bend, posed ? 1.3f : 1.0f, &nearest)) {
      ++stats_.culled;
      continue;
    }
    // Measured to the near side of the sphere, not its centre: a centre 52 ahead with radius 3
    // still counts as 49.
    if (nearest > model->farDistance) meshes = &models_.meshesFor(*model, palette, r->size, Detail::Far);
    Color tint = mul(r->color, mat.color);
    const bool transparent = tint.a < 0.999f;
    Mat4 root;
    if (posed) {
      // With no Animation on the object or above it, the defaults stand and the model idles.
      PoseInput in;
      in.idleSeconds = idle;
      if (auto* anim = r->object().getComponentInParent<Animation>()) {
        in.kind = clipKindFor(anim->currentClip());
        in.clipSeconds = anim->clipTime();
        if (auto* clip = anim->find(anim->currentClip())) in.clipLength = clip->length;
      }
      // The height runs from the origin, or from the lowest point if that is below it, to the top:
      // bounds of -0.2 to 1.8 give 2, and 0.3 to 1.8 give 1.8.
      poseModel(*model, meshes->bounds.max.y - std::min(0.0f, meshes->bounds.min.y), in, pose_);
      root = world * pose_.root;
    }
    Vec3 centre = world.transformPoint((meshes->bounds.min + meshes->bounds.max) * 0.5f);
    // Taken once at the centre, before the bend, and shared by all the renderer's parts.
    float depth = -view_.view.transformPoint(centre).z;
    for (size_t i = 0; i < meshes->partMeshes.size(); ++i) {
      const int meshId = meshes->partMeshes[i];
      if (models_.triangleCount(meshId) == 0) continue;
      // Read from the right: the part's pose, the whole body's, the placing in the world, then the
      // camera. The index i must mean the same part in partMeshes and pose_.parts.
      const Mat4 m = view_.view * (posed ? root * pose_.parts[i] : world);
      MeshBatch& b = batchFor(meshId, transparent);
      b.nearestDepth = std::min(b.nearestDepth, depth);
      MeshInstance inst;
      std::copy_n(m.m, 16, inst.modelView);
      inst.tint[0] = tint.r;
      inst.tint[1] = tint.g;
      inst.tint[2] = tint.b;
      inst.tint[3] = tint.a;
      inst.bend[0] = bend.x;
      inst.bend[1] = bend.y;
      inst.bend[2] = inst.bend[3] = 0;
      b.instances.push_back(inst);
      ++stats_.instances;
    }
  }

  // Pointers are taken only now, when no further batchFor call can move the batches.
  for (int key : used_) order_.push_back(&batches_[static_cast<size_t>(key)]);
  std::sort(order_.begin(), order_.end(), [](const MeshBatch* a, const MeshBatch* b) {
    // Opaque batches come first and near ones lead, so the depth test can discard hidden pixels.
    // Transparent ones must blend over what lies behind them, so far ones lead.
    if (a->transparent != b->transparent) return !a->transparent;
    if (!a->transparent) return a->nearestDepth < b->nearestDepth;
    return a->nearestDepth > b->nearestDepth;
  });
  stats_.batches = static_cast<int>(order_.size());
  if (font && font->ready()) addLabels(live, *font, camRot);
}

void SceneCollector::addLabels(World& world, const FontAtlas& font, Quat camRot) {
  const RenderSettings& rs = world.service<RenderSettings>();
  Camera* cam = rs.mainCamera();
  const int mask = cam ? cam->cullingMask : -1;
  TextBlock block;
  for (Label3D* l : rs.lists.labels.items()) {
    if (l->text.empty() || l->size <= 0 || !inMask(mask, l->object().layer())) continue;
    const Transform& t = l->transform();
    Vec3 p = t.position();
    Vec2 bend = bendOf(l->material, rs);
    Aabb box{{-l->size, -l->size, -l->size}, {l->size, l->size, l->size}};
    // The text is not laid out yet, so its length stands in for its width: size 1 with 5
    // characters gives a radius of 1.73 * 5 + 0.5, about 9.2.
    if (!visible(Mat4::trs(p, Quat{}, {1, 1, 1}), box, bend, static_cast<float>(l->text.size()))) continue;
    TextLayoutParams lp;
    lp.style = l->bold ? FontStyle::Bold : FontStyle::Regular;
    lp.fontSize = l->size;
    lp.align = TextAlign::Center;
    layoutText(font, l->text, lp, block);
    // A billboard takes the camera's rotation, so its text lies parallel to the screen; others
    // keep their own.
    Quat q = l->billboard ? camRot : t.rotation();
    Vec3 right = q * Vec3{1, 0, 0}, up = q * Vec3{0, 1, 0};
    const float lift = block.height * 0.5f;
    for (const PlacedGlyph& g : block.glyphs) {
      // Read before the four corners are added, so it is the index of the first. The second glyph
      // starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
      auto base = static_cast<uint32_t>(labelVertices_.size());
      const float xs[4] = {g.x0, g.x1, g.x1, g.x0};
      const float ys[4] = {g.y0, g.y0, g.y1, g.y1};
      const float us[4] = {g.u0, g.u1, g.u1, g.u0};
      const float vs[4] = {g.v0, g.v0, g.v1, g.v1};
      for (int k = 0; k < 4; ++k) {
        Vec3 w = p + right * xs[k] + up * (ys[k] + lift);
        // Colour, bend and outline are repeated in each vertex, so labels that differ in them can
        // share one pair of lists.
        labelVertices_.push_back({{w.x, w.y, w.z}, {us[k], vs[k]}, {l->color.r, l->color.g, l->color.b, l->color.a},
                                  {bend.x, bend.y}, l->outline ? 0.2f : 0.0f});
      }
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) labelIndices_.push_back(base + k);
    }
    ++stats_.labels;
  }
}

}  // namespace eng
