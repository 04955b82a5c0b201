/*
 * Compiles a vertex and a fragment shader and links them into the program that GlProgram owns.
 * Both stages go through compile(), which on failure returns 0 and fills error with the label, the
 * stage and the driver's log; build() then returns before creating a program.
 */
#include "engine/sdl/gl_program.h"

#include <vector>

namespace eng::sdl {

namespace {
GLuint compile(GLenum type, const std::string& text, const char* label, std::string& error) {
  GLuint s = gl::CreateShader(type);
  const char* src = text.c_str();
  gl::ShaderSource(s, 1, &src, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl::GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so that log.data() is a valid empty string when the driver reports
    // a length of 0.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    gl::GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(label) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) gl::DeleteProgram(id_);
}

bool GlProgram::build(const ShaderSource& src, const char* label, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, src.vertex, label, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, src.fragment, label, error);
  if (!fs) {
    gl::DeleteShader(vs);
    return false;
  }
  id_ = gl::CreateProgram();
  gl::AttachShader(id_, vs);
  gl::AttachShader(id_, fs);
  gl::LinkProgram(id_);
  // Deleting here only marks the shaders: they stay attached, and GL frees them when the program
  // itself goes.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl::GetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    gl::GetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(label) + " program: " + log.data();
    gl::DeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

}  // namespace eng::sdl
