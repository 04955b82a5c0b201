#include "engine/sdl/gl_scene_target.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/sdl/gl_api.h"

namespace eng::sdl {

GlSceneTarget::~GlSceneTarget() { release(); }

void GlSceneTarget::release() {
  if (drawFbo_) gl::DeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) gl::DeleteFramebuffers(1, &resolveFbo_);
  GLuint buffers[] = {colour_, depth_, resolved_};
  for (GLuint b : buffers)
    if (b) gl::DeleteRenderbuffers(1, &b);
  drawFbo_ = resolveFbo_ = colour_ = depth_ = resolved_ = 0;
  width_ = height_ = 0;
}

int GlSceneTarget::init(int samples) {
  release();
  usable_ = true;
  GLint most = 0;
  gl::GetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = samples > 1 ? std::min(samples, static_cast<int>(most)) : 0;
  if (samples_ < 2) samples_ = 0;
  if (samples > 1 && samples_ < samples)
    logInfo("picture: ", samples, "x multisampling asked, the driver gives ", samples_ ? samples_ : 1);
  return samples_;
}

bool GlSceneTarget::build(int w, int h, int samples) {
  release();
  auto storage = [&](GLuint& rb, GLenum format, int n) {
    gl::GenRenderbuffers(1, &rb);
    gl::BindRenderbuffer(GL_RENDERBUFFER, rb);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, w, h);
  };
  gl::GenFramebuffers(1, &drawFbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  storage(colour_, GL_RGBA8, samples);
  storage(depth_, GL_DEPTH_COMPONENT24, samples);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && samples > 0) {
    // A multisampled picture cannot be stretched in one step: resolve it at its own size first.
    gl::GenFramebuffers(1, &resolveFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    storage(resolved_, GL_RGBA8, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_);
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
  w = std::max(1, w);
  h = std::max(1, h);
  if (w != width_ || h != height_ || !drawFbo_) {
    if (!build(w, h, samples_) && !(samples_ > 0 && build(w, h, 0))) {
      logWarning("picture: the driver refuses an offscreen picture of ", w, "x", h,
                 "; the 3D pass draws at full size without multisampling");
      usable_ = false;
      return false;
    }
    // Multisampled targets refused but a plain one made: keep to it.
    if (!resolveFbo_ && samples_ > 0) {
      logInfo("picture: multisampling is not available for offscreen pictures here; drawing without it");
      samples_ = 0;
    }
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  gl::Viewport(0, 0, width_, height_);
  return true;
}

void GlSceneTarget::end(GLuint screen, int x, int y, int w, int h) {
  gl::Disable(GL_SCISSOR_TEST);  // blits are clipped by it
  GLuint from = drawFbo_;
  if (resolveFbo_) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    from = resolveFbo_;
  }
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
  const GLenum filter = width_ == w && height_ == h ? GL_NEAREST : GL_LINEAR;
  gl::BlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, filter);
  gl::BindFramebuffer(GL_FRAMEBUFFER, screen);
}

}  // namespace eng::sdl
