/*
 * Draws the collected 3D scene with GL: instanced mesh batches first, then the labels blended over
 * them. init() must succeed with a current context before draw() is called. Each draw() copies the
 * instances of the batches into one buffer, in batch order, and walks the batches in that same
 * order, so a running instance count finds each batch's data. meshFor() keeps the uploaded meshes
 * in a table indexed by mesh id, and the destructor needs the context still current to delete
 * them. After drawing a scene, draw() leaves blending, depth test and culling off and depth writes
 * on.
 */
#include "engine/sdl/gl_scene_pass.h"

#include <cstddef>

namespace eng::sdl {

namespace {
const void* offsetPtr(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
// A software rasteriser starts drawing what is flushed while the next draws are prepared;
// flushing every few thousand triangles keeps its threads busy alongside ours.
constexpr long long kFlushTriangles = 3000;
}  // namespace

GlScenePass::~GlScenePass() {
  for (auto& m : meshes_) {
    if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl::DeleteBuffers(1, &m.ibo);
  }
  if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
  if (labelVao_) gl::DeleteVertexArrays(1, &labelVao_);
  if (labelVbo_) gl::DeleteBuffers(1, &labelVbo_);
  if (labelIbo_) gl::DeleteBuffers(1, &labelIbo_);
}

bool GlScenePass::init(ShaderTarget target, std::string& error) {
  if (!meshProgram_.build(meshShader(target), "mesh", error)) return false;
  if (!labelProgram_.build(labelShader(target), "label", error)) return false;
  // Filled anew by draw(), which points the mesh vertex arrays into it batch by batch.
  gl::GenBuffers(1, &instanceBuffer_);


  gl::GenVertexArrays(1, &labelVao_);
  gl::GenBuffers(1, &labelVbo_);
  gl::GenBuffers(1, &labelIbo_);
  // The vertex array records the attribute pointers and the index buffer binding, so draw() only
  // has to bind labelVao_ to get both back.
  gl::BindVertexArray(labelVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, labelVbo_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, labelIbo_);
  const GLsizei stride = sizeof(LabelVertex);
  gl::EnableVertexAttribArray(attrib::kLabelPos);
  gl::VertexAttribPointer(attrib::kLabelPos, 3, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(LabelVertex, position)));
  gl::EnableVertexAttribArray(attrib::kLabelUv);
  gl::VertexAttribPointer(attrib::kLabelUv, 2, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(LabelVertex, uv)));
  gl::EnableVertexAttribArray(attrib::kLabelColor);
  gl::VertexAttribPointer(attrib::kLabelColor, 4, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(LabelVertex, color)));
  gl::EnableVertexAttribArray(attrib::kLabelBend);
  gl::VertexAttribPointer(attrib::kLabelBend, 2, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(LabelVertex, bend)));
  gl::EnableVertexAttribArray(attrib::kLabelOutline);
  gl::VertexAttribPointer(attrib::kLabelOutline, 1, GL_FLOAT, GL_FALSE, stride,
                          offsetPtr(offsetof(LabelVertex, outline)));
  gl::BindVertexArray(0);
  return true;
}

// The id doubles as the index into meshes_, so it must not be negative, and the table grows to
// fit: id 7 in a table of 3 resizes it to 8. The reference returned holds until a later call grows
// the table.
const GlScenePass::GpuMesh& GlScenePass::meshFor(int id, ModelLibrary& models) {
  if (static_cast<size_t>(id) >= meshes_.size()) meshes_.resize(static_cast<size_t>(id) + 1);
  GpuMesh& g = meshes_[static_cast<size_t>(id)];
  if (g.vao) return g;
  const MeshData& m = models.mesh(id);
  gl::GenVertexArrays(1, &g.vao);
  gl::GenBuffers(1, &g.vbo);
  gl::GenBuffers(1, &g.ibo);
  gl::BindVertexArray(g.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  gl::EnableVertexAttribArray(attrib::kPosition);
  gl::VertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(MeshVertex, position)));
  gl::EnableVertexAttribArray(attrib::kNormal);
  gl::VertexAttribPointer(attrib::kNormal, 3, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(MeshVertex, normal)));
  gl::EnableVertexAttribArray(attrib::kColor);
  // Colour bytes are normalised, so 255 reaches the shader as 1.0.
  gl::VertexAttribPointer(attrib::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetPtr(offsetof(MeshVertex, rgba)));
  // Six slots from kModel0 step once per instance instead of once per vertex. Nothing else enables
  // the instance attributes, so kTint and kBend, set in draw(), have to lie among them after the
  // four matrix columns. Their pointers are left to draw(), as they change with each batch.
  for (int i = 0; i < 6; ++i) {
    gl::EnableVertexAttribArray(static_cast<GLuint>(attrib::kModel0 + i));
    gl::VertexAttribDivisor(static_cast<GLuint>(attrib::kModel0 + i), 1);
  }
  gl::BindVertexArray(0);
  // Read before the release below, since m refers to the library's mesh.
  g.indexCount = static_cast<GLsizei>(m.indices.size());
  models.releaseVertices(id);
  return g;
}

void GlScenePass::setCommonUniforms(const GlProgram& p, const SceneView& v) {
  gl::UniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, v.projection.m);
  gl::Uniform4f(p.uniform("uFog"), v.fogStart, v.fogEnd, v.fog ? 1.0f : 0.0f, 0);
  gl::Uniform3f(p.uniform("uFogColor"), v.fogColor.r, v.fogColor.g, v.fogColor.b);
}

void GlScenePass::setLight(const GlProgram& p, const SceneView& v) {
  gl::Uniform3f(p.uniform("uLightDir"), v.lightDirectionView.x, v.lightDirectionView.y, v.lightDirectionView.z);
  gl::Uniform3f(p.uniform("uLightColor"), v.lightColor.r, v.lightColor.g, v.lightColor.b);
  gl::Uniform3f(p.uniform("uAmbient"), v.ambient.r, v.ambient.g, v.ambient.b);
}

void GlScenePass::draw(const SceneCollector& scene, ModelLibrary& models, GLuint atlasTexture) {
  drawCalls_ = 0;
  triangles_ = 0;
  const SceneView& v = scene.view();
  // Without a camera nothing is drawn and the GL state is untouched, with both counters already at
  // zero.
  if (!v.hasCamera) return;

  staging_.clear();
  for (const MeshBatch* b : scene.batches()) staging_.insert(staging_.end(), b->instances.begin(), b->instances.end());
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(MeshInstance)), staging_.data(),
                 GL_STREAM_DRAW);

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  // The scene's world is left-handed (z forward); the view flips z, so front faces wind clockwise.
  gl::FrontFace(GL_CW);

  meshProgram_.use();
  setCommonUniforms(meshProgram_, v);
  setLight(meshProgram_, v);

  size_t first = 0;
  long long sinceFlush = 0;
  bool blending = false;
  for (const MeshBatch* b : scene.batches()) {
    const GpuMesh& g = meshFor(b->mesh, models);
    if (b->transparent != blending) {
      blending = b->transparent;
      if (blending) {
        gl::Enable(GL_BLEND);
        // Colour is weighted by source alpha, but alpha itself is added with a factor of one so
        // the target keeps its coverage: 0.5 over an opaque 1.0 gives 0.5 + 1.0 x 0.5 = 1.0, where
        // weighting it too would give 0.75.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
      }
    }
    gl::BindVertexArray(g.vao);
    // meshFor() leaves the mesh's own vertex buffer bound after an upload, and VertexAttribPointer
    // captures whatever buffer is bound, so the instance buffer is bound again for each batch.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(MeshInstance);
    // GL 3.3 and GLES 3 have no base-instance draw in their core, so the attribute pointers are
    // moved instead: after batches of 10 and 5 instances, the third starts at 15 x
    // sizeof(MeshInstance).
    const size_t base = first * sizeof(MeshInstance);
    // A matrix attribute takes four slots, one per column of four floats, hence the 16-byte step.
    for (int i = 0; i < 4; ++i)
      gl::VertexAttribPointer(static_cast<GLuint>(attrib::kModel0 + i), 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPtr(base + offsetof(MeshInstance, modelView) + static_cast<size_t>(i) * 16));
    gl::VertexAttribPointer(attrib::kTint, 4, GL_FLOAT, GL_FALSE, stride, offsetPtr(base + offsetof(MeshInstance, tint)));
    gl::VertexAttribPointer(attrib::kBend, 4, GL_FLOAT, GL_FALSE, stride, offsetPtr(base + offsetof(MeshInstance, bend)));
    gl::DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(b->instances.size()));
    first += b->instances.size();
    triangles_ += static_cast<long long>(g.indexCount / 3) * static_cast<long long>(b->instances.size());
    ++drawCalls_;
    // Batches of 1000, 1500 and 900 triangles reach 3400, so the flush comes after the third and
    // counting goes on from 3400.
    if (triangles_ - sinceFlush >= kFlushTriangles) {
      gl::Flush();
      sinceFlush = triangles_;
    }
  }
  gl::BindVertexArray(0);

  const auto& lv = scene.labelVertices();
  if (!lv.empty() && atlasTexture) {
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    labelProgram_.use();
    setCommonUniforms(labelProgram_, v);
    gl::UniformMatrix4fv(labelProgram_.uniform("uView"), 1, GL_FALSE, v.view.m);
    gl::Uniform3f(labelProgram_.uniform("uFogColorFrag"), v.fogColor.r, v.fogColor.g, v.fogColor.b);
    gl::Uniform1i(labelProgram_.uniform("uAtlas"), 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, atlasTexture);
    gl::BindVertexArray(labelVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lv.size() * sizeof(LabelVertex)), lv.data(), GL_STREAM_DRAW);
    const auto& li = scene.labelIndices();
    // Goes into labelIbo_, which binding labelVao_ made the current index buffer.
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(li.size() * sizeof(uint32_t)), li.data(),
                   GL_STREAM_DRAW);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(li.size()), GL_UNSIGNED_INT, nullptr);
    gl::BindVertexArray(0);
    ++drawCalls_;
  }
  // Depth writes have to be on again before the next depth clear, because glClear obeys the depth
  // mask.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Flush();  // the world is drawn while the UI is built
}

}  // namespace eng::sdl
