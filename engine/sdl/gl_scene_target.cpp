/*
 * Gives the 3D pass an offscreen picture and then draws that picture into a rectangle of the
 * screen. init() comes first and setSamples() may follow; each frame then calls begin(), draws,
 * and calls end(). begin() rebuilds the target when the size changes or none exists. With
 * multisampling, drawing goes to renderbuffers and end() resolves them into the texture; without
 * it, drawing goes straight into the texture. When begin() returns false there is no picture, so
 * the caller must draw elsewhere and skip end().
 */
#include "engine/sdl/gl_scene_target.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/sdl/gl_api.h"

namespace eng::sdl {

GlSceneTarget::~GlSceneTarget() {
  release();
  if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
}

void GlSceneTarget::release() {
  if (drawFbo_) gl::DeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) gl::DeleteFramebuffers(1, &resolveFbo_);
  GLuint buffers[] = {colour_, depth_};
  for (GLuint b : buffers)
    if (b) gl::DeleteRenderbuffers(1, &b);
  if (picture_) gl::DeleteTextures(1, &picture_);
  drawFbo_ = resolveFbo_ = colour_ = depth_ = picture_ = 0;
  width_ = height_ = 0;
  // 0 is not a filter end() ever picks, so the next end() sets the filter on the new texture;
  // without that it would keep GL's default, which expects mipmaps.
  filter_ = 0;
}

bool GlSceneTarget::init(ShaderTarget target, std::string& error) {
  shaderTarget_ = target;
  if (!stretch_.build(stretchShader(target), "stretch", error)) return false;
  stretch_.use();
  gl::Uniform1i(stretch_.uniform("uPicture"), 0);
  gl::UseProgram(0);
  // A core profile refuses to draw without a bound vertex array, even when the draw reads no
  // attributes.
  gl::GenVertexArrays(1, &emptyVao_);
  return true;
}

int GlSceneTarget::setSamples(int samples) {
  release();
  usable_ = true;
  GLint most = 0;
  gl::GetIntegerv(GL_MAX_SAMPLES, &most);
  // 0 stands for no multisampling: asking 8 where the limit is 4 gives 4, asking 1 gives 0, and a
  // limit of 1 gives 1 here, which the next line turns into 0.
  samples_ = samples > 1 ? std::min(samples, static_cast<int>(most)) : 0;
  if (samples_ < 2) samples_ = 0;
  if (samples > 1 && samples_ < samples)
    logInfo("picture: ", samples, "x multisampling asked, the driver gives ", samples_ ? samples_ : 1);
  return samples_;
}

bool GlSceneTarget::build(int w, int h, int samples) {
  release();
  auto storage = [&](GLuint& rb, GLenum format) {
    gl::GenRenderbuffers(1, &rb);
    gl::BindRenderbuffer(GL_RENDERBUFFER, rb);
    // With samples at 0 this makes ordinary single-sample storage, so the depth buffer matches the
    // colour in both cases.
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
  };
  gl::GenTextures(1, &picture_);
  gl::BindTexture(GL_TEXTURE_2D, picture_);
  // Desktop drivers lay a texture out as its upload format says: BGRA is the order of the
  // window's own pixels, so the stretch copies them without swapping channels. GLES has RGBA only.
  const GLenum order = shaderTarget_ == ShaderTarget::Gl33 ? GL_BGRA : GL_RGBA;
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, order, GL_UNSIGNED_BYTE, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::BindTexture(GL_TEXTURE_2D, 0);
  gl::GenFramebuffers(1, &drawFbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  if (samples > 0) {
    storage(colour_, GL_RGBA8);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  } else {
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
  }
  storage(depth_, GL_DEPTH_COMPONENT24);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && samples > 0) {
    // A multisampled picture cannot be sampled: resolve it into the texture first.
    gl::GenFramebuffers(1, &resolveFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
  if (!ok) {
    release();
    return false;
  }
  width_ = w;
  height_ = h;
  return true;
}

bool GlSceneTarget::begin(int w, int h) {
  if (!usable_) return false;
  // GL can't make a complete framebuffer of zero size, so each side is at least 1.
  w = std::max(1, w);
  h = std::max(1, h);
  if (w != width_ || h != height_ || !drawFbo_) {
    // A refused multisampled build is tried again with 0 samples; only when that fails too is the
    // target given up.
    if (!build(w, h, samples_) && !(samples_ > 0 && build(w, h, 0))) {
      logWarning("picture: the driver refuses an offscreen picture of ", w, "x", h,
                 "; the 3D pass draws at full size without multisampling");
      usable_ = false;
      return false;
    }
    // Multisampled targets refused but a plain one made: keep to it.
    if (!resolveFbo_ && samples_ > 0) {
      logInfo("picture: multisampling is not available for offscreen pictures here; drawing without it");
      // Otherwise samples() would report a count not in use and each change of size would try the
      // refused build again.
      samples_ = 0;
    }
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  gl::Viewport(0, 0, width_, height_);
  return true;
}

void GlSceneTarget::end(GLuint screen, int x, int y, int w, int h) {
  gl::Disable(GL_SCISSOR_TEST);  // the resolve is clipped by it
  if (resolveFbo_) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisample resolve needs source and destination rectangles of the same size, so scaling
    // is left to the draw below.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // A textured rectangle rather than a scaled blit: a software rasteriser runs a blit through
  // the same kind of draw, with a channel swap added when the formats differ.
  const GLint filter = width_ == w && height_ == h ? GL_NEAREST : GL_LINEAR;
  gl::BindFramebuffer(GL_FRAMEBUFFER, screen);
  gl::Viewport(x, y, w, h);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_BLEND);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, picture_);
  if (filter != filter_) {
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    filter_ = filter;
  }
  stretch_.use();
  gl::BindVertexArray(emptyVao_);
  // Two triangles with no vertex attributes; the shader has only the vertex index to place the
  // corners by.
  gl::DrawArrays(GL_TRIANGLES, 0, 6);
  gl::BindVertexArray(0);
}

}  // namespace eng::sdl
