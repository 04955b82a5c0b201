/*
 * Draws the UI's triangle list over whatever is in the bound framebuffer. init() builds one
 * program per UiProgram value and a vertex array that remembers the vertex layout and index
 * buffer; draw() uploads the whole list once and then issues one draw call per run, in list order.
 * Depth testing is off, so that order decides what covers what. The framebuffer and viewport are
 * the caller's to set.
 */
#include "engine/sdl/gl_ui_pass.h"

#include <cstddef>
#include <iterator>

namespace eng::sdl {

namespace {
const void* offsetPtr(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GlUiPass::~GlUiPass() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (ibo_) gl::DeleteBuffers(1, &ibo_);
}

bool GlUiPass::init(ShaderTarget target, std::string& error) {
  const char* names[] = {"ui flat", "ui glyph", "ui shape", "ui box"};
  // The names are paired with the programs by index, so a new UiProgram value won't compile until
  // it has a name here.
  static_assert(std::size(names) == static_cast<size_t>(UiProgram::Count));
  for (int i = 0; i < static_cast<int>(UiProgram::Count); ++i)
    if (!programs_[i].build(uiShader(target, i), names[i], error)) return false;
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::GenBuffers(1, &ibo_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(UiVertex);
  gl::EnableVertexAttribArray(attrib::kUiPos);
  gl::VertexAttribPointer(attrib::kUiPos, 2, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(UiVertex, x)));
  gl::EnableVertexAttribArray(attrib::kUiLocal);
  gl::VertexAttribPointer(attrib::kUiLocal, 2, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(UiVertex, u)));
  gl::EnableVertexAttribArray(attrib::kUiColor);
  gl::VertexAttribPointer(attrib::kUiColor, 4, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(UiVertex, r)));
  gl::EnableVertexAttribArray(attrib::kUiShape);
  gl::VertexAttribPointer(attrib::kUiShape, 4, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(UiVertex, shape)));
  gl::EnableVertexAttribArray(attrib::kUiExtra);
  gl::VertexAttribPointer(attrib::kUiExtra, 4, GL_FLOAT, GL_FALSE, stride, offsetPtr(offsetof(UiVertex, extra)));
  gl::BindVertexArray(0);
  return true;
}

void GlUiPass::draw(const UiDrawList& list, GLuint atlasTexture, int screenW, int screenH) {
  drawCalls_ = 0;
  if (list.indices.empty()) return;
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Uniforms belong to the program that is in use, so each one is bound and set here, before the
  // runs; the run loop then only has to switch programs.
  for (auto& p : programs_) {
    p.use();
    gl::Uniform2f(p.uniform("uScreen"), static_cast<float>(screenW), static_cast<float>(screenH));
    GLint atlas = p.uniform("uAtlas");
    // A location of -1 means this program has no uAtlas in use.
    if (atlas >= 0) gl::Uniform1i(atlas, 0);
  }
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, atlasTexture);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
  // No program has index -1, so the first run binds its own, whatever the loop above left in use.
  int current = -1;
  for (const UiRun& run : list.runs) {
    int p = static_cast<int>(run.program);
    if (p != current) programs_[p].use();
    current = p;
    // The offset is in bytes: a run starting at index 300 begins at 300 x 4 = 1200.
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(run.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  gl::BindVertexArray(0);
  gl::Disable(GL_BLEND);
}

}  // namespace eng::sdl
