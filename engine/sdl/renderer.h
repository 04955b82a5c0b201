// The window's renderer: the 3D pass from the main camera (offscreen when scaled or
// multisampled), then every canvas, then a shown ad, all letterboxed into the framebuffer. Everything it draws is gathered by portable
// code (engine/render); this class only talks to GL.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/model_library.h"
#include "engine/render/render_scene.h"
#include "engine/render/ui_builder.h"
#include "engine/render/viewport.h"
#include "engine/sdl/gl_scene_pass.h"
#include "engine/sdl/gl_scene_target.h"
#include "engine/sdl/gl_ui_pass.h"

namespace eng {
class Engine;
}

namespace eng::sdl {

struct RendererOptions {
  ShaderTarget target = ShaderTarget::Gl33;
  std::vector<std::string> modelFolders;
  std::string dataRoot;  // for the font
  int multisamples = 4;  // for the 3D pass, where a GPU gives them (not a software rasteriser); 0: none
};

struct FrameStats {
  int drawCalls = 0;
  long long triangles = 0;  // in the 3D pass, before back faces are dropped
  SceneStats scene;
  size_t uiQuads = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();

  // Needs a current GL context. False with an error if the shaders do not build; a missing
  // font only logs (texts are then not drawn).
  bool init(const RendererOptions& options, std::string& error);

  // Draws a frame into the bound framebuffer of drawableW x drawableH pixels, the game's
  // screen (screenW x screenH) fitted inside with black bars.
  void draw(Engine& engine, int drawableW, int drawableH, int screenW, int screenH);
  // Waits until every drawing command has reached the framebuffer (benchmarks time whole frames).
  void finish();
  // The framebuffer as RGBA rows, top row first.
  bool readPixels(int drawableW, int drawableH, std::vector<uint8_t>& rgba);

  // The 3D pass's resolution against the window's, 0.6 to 1 (the UI is always drawn at 1).
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  // Samples per pixel of the 3D pass to ask the driver for (0: none), whatever the
  // rasteriser, and those in use.
  void setMultisamples(int samples) { target_.setSamples(samples); }
  int multisamples() const { return target_.usable() ? target_.samples() : 0; }

  void setAdClosePressed(bool pressed) { adClosePressed_ = pressed; }
  const FrameStats& stats() const { return stats_; }
  ModelLibrary& models() { return *models_; }
  const FontAtlas& font() const { return font_; }

 private:
  bool drawSceneOffscreen(const SceneView& v, int dw, int dh, int vx, int vy, int vw, int vh);

  std::unique_ptr<ModelLibrary> models_;
  std::unique_ptr<SceneCollector> scene_;
  FontAtlas font_;
  UiBuilder uiBuilder_;
  UiDrawList ui_;
  GlScenePass scenePass_;
  GlUiPass uiPass_;
  GlSceneTarget target_;
  float renderScale_ = 1;
  GLuint atlasTexture_ = 0;
  bool adClosePressed_ = false;
  FrameStats stats_;
};

}  // namespace eng::sdl
