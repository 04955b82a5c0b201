// The OpenGL functions the renderer uses, loaded through SDL at run time so the same code
// serves a GL 3.3 core context and a GLES 3 one (and needs no loader library).
#pragma once

#include <SDL_opengl.h>

namespace eng::gl {

// One row per GL function: the pointer type, the name it gets inside eng::gl and the real symbol
// asked of SDL. The list is expanded three times, for the extern declarations below and for the
// definitions and the loading in gl_api.cpp, so adding a row is enough to declare, define and load
// a function. Rows load from top to bottom and each is required: a single null result makes load()
// return false. The first rows take their type from the prototype through decltype, which neither
// calls nor links the function; the later ones use the PFNGL typedefs.
#define LR_GL_FUNCTIONS(X)                                                   \
  X(decltype(&::glClear), Clear, glClear)                                    \
  X(decltype(&::glClearColor), ClearColor, glClearColor)                     \
  X(decltype(&::glViewport), Viewport, glViewport)                           \
  X(decltype(&::glScissor), Scissor, glScissor)                              \
  X(decltype(&::glEnable), Enable, glEnable)                                 \
  X(decltype(&::glDisable), Disable, glDisable)                              \
  X(decltype(&::glBlendFunc), BlendFunc, glBlendFunc)                        \
  X(decltype(&::glDepthMask), DepthMask, glDepthMask)                        \
  X(decltype(&::glDepthFunc), DepthFunc, glDepthFunc)                        \
  X(decltype(&::glCullFace), CullFace, glCullFace)                           \
  X(decltype(&::glFrontFace), FrontFace, glFrontFace)                        \
  X(decltype(&::glDrawElements), DrawElements, glDrawElements)               \
  X(decltype(&::glDrawArrays), DrawArrays, glDrawArrays)                     \
  X(decltype(&::glReadPixels), ReadPixels, glReadPixels)                     \
  X(decltype(&::glReadBuffer), ReadBuffer, glReadBuffer)                     \
  X(decltype(&::glPixelStorei), PixelStorei, glPixelStorei)                  \
  X(decltype(&::glGenTextures), GenTextures, glGenTextures)                  \
  X(decltype(&::glDeleteTextures), DeleteTextures, glDeleteTextures)         \
  X(decltype(&::glBindTexture), BindTexture, glBindTexture)                  \
  X(decltype(&::glTexImage2D), TexImage2D, glTexImage2D)                     \
  X(decltype(&::glTexParameteri), TexParameteri, glTexParameteri)            \
  X(decltype(&::glGetString), GetString, glGetString)                        \
  X(decltype(&::glGetIntegerv), GetIntegerv, glGetIntegerv)                  \
  X(decltype(&::glGetError), GetError, glGetError)                           \
  X(decltype(&::glFinish), Finish, glFinish)                                 \
  X(decltype(&::glFlush), Flush, glFlush)                                    \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                  \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)      \
  X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                     \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                     \
  X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                  \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                        \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)         \
  X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                     \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                  \
  X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                     \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                        \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                     \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)      \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                  \
  X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)   \
  X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                              \
  X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                              \
  X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                              \
  X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                              \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)         \
  X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                           \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                  \
  X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                           \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)            \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)   \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)            \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer) \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor) \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced) \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)          \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)          \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers) \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus) \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)          \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)       \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers) \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)       \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample, glRenderbufferStorageMultisample)

// Turns a row into a declaration: the Clear row becomes "extern decltype(&::glClear) Clear;", so
// callers write gl::Clear(mask) and call through the pointer. It must be extern, as a plain
// definition here would give each including source file its own copy and break the link with
// duplicate symbols. The symbol argument goes unused, but the macro has to take it because the
// list passes three arguments to whatever it is given. The pointers start as null, so no call
// through them may come before load() has succeeded.
#define LR_GL_DECLARE(type, name, symbol) extern type name;
// The names land in eng::gl as globals shared by all GL code that includes this header, with no
// set per context: another load() overwrites them for every caller. The helper macro is undefined
// straight after use, while LR_GL_FUNCTIONS stays defined because gl_api.cpp expands it again with
// macros of its own. A declaration and its definition take their type from the same row, so the
// two can't drift apart.
LR_GL_FUNCTIONS(LR_GL_DECLARE)
#undef LR_GL_DECLARE

// Loads every function from the current context; false with the first missing name.
bool load(const char*& missing);

}  // namespace eng::gl
