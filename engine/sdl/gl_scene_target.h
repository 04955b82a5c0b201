// Where the 3D pass draws when it is not drawn straight into the window: an offscreen picture
// at the render scale, multisampled where the driver allows, then resolved and stretched into
// the window's picture area. The UI is drawn afterwards at the window's own resolution.
#pragma once

#include <string>

#include "engine/render/shader_sources.h"
#include "engine/sdl/gl_program.h"

namespace eng::sdl {

class GlSceneTarget {
 public:
  GlSceneTarget() = default;
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  // Builds the stretch's program; needs a current GL context. False with the driver's error.
  bool init(ShaderTarget target, std::string& error);
  // Samples per pixel to ask for (0 or 1: none); the driver's limit caps it. May be called
  // again to change them. Returns the samples granted.
  int setSamples(int samples);
  int samples() const { return samples_; }
  // False once the driver refused a target: the pass then draws straight into the window.
  bool usable() const { return usable_; }

  // Binds a target of w x h pixels for drawing (made or remade as needed); false if the
  // driver refuses it (the target is then unusable from now on, said once in the log).
  bool begin(int w, int h);
  // Resolves the samples and stretches the picture into the rectangle of `screen`, which is
  // left bound for drawing with that rectangle as the viewport.
  void end(GLuint screen, int x, int y, int w, int h);

 private:
  void release();
  bool build(int w, int h, int samples);

  ShaderTarget shaderTarget_ = ShaderTarget::Gl33;
  GlProgram stretch_;
  GLuint emptyVao_ = 0;
  int samples_ = 0;
  bool usable_ = true;
  int width_ = 0, height_ = 0;
  GLint filter_ = 0;                            // the picture's current sampling filter
  GLuint drawFbo_ = 0, colour_ = 0, depth_ = 0;  // colour_ only when multisampled
  GLuint resolveFbo_ = 0;                        // the picture alone, when multisampled
  GLuint picture_ = 0;                           // the texture that is stretched
};

}  // namespace eng::sdl
