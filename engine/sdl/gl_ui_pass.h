// Draws a UI draw list in one call over whatever is on screen, blended.
#pragma once

#include <string>

#include "engine/render/ui_draw_list.h"
#include "engine/sdl/gl_program.h"

namespace eng::sdl {

class GlUiPass {
 public:
  GlUiPass() = default;
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  bool init(ShaderTarget target, std::string& error);
  // screenW/H: the game's screen in pixels, which the current viewport shows.
  void draw(const UiDrawList& list, GLuint atlasTexture, int screenW, int screenH);
  int drawCalls() const { return drawCalls_; }

 private:
  GlProgram programs_[static_cast<int>(UiProgram::Count)];
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  int drawCalls_ = 0;
};

}  // namespace eng::sdl
