// A linked shader program and its uniform locations; errors carry the driver's log.
#pragma once

#include <string>

#include "engine/render/shader_sources.h"
#include "engine/sdl/gl_api.h"

namespace eng::sdl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool build(const ShaderSource& src, const char* label, std::string& error);
  void use() const { gl::UseProgram(id_); }
  GLint uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace eng::sdl
