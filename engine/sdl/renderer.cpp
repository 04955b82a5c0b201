/*
 * Draws each frame in two layers: the 3D scene, either straight to the window or through target_
 * at another size or sample count, then the UI list on top at full resolution. init must succeed
 * before draw, because it creates the model library and scene collector that draw dereferences and
 * builds the shaders of both passes. draw collects the scene first, since both routes need its
 * view and clear colour, and fills stats_ last, once the passes have counted their work. One font
 * atlas texture serves both passes.
 */
#include "engine/sdl/renderer.h"

#include <algorithm>

#include "engine/adsdk/ad_service.h"
#include "engine/core/log.h"
#include "engine/render/ad_overlay.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "engine/sdl/font_files.h"

namespace eng::sdl {

Renderer::Renderer() = default;

// The GL context must still be current here. The texture is 0 if init stopped before creating it,
// for instance when no font was loaded.
Renderer::~Renderer() {
  if (atlasTexture_) gl::DeleteTextures(1, &atlasTexture_);
}

bool Renderer::init(const RendererOptions& o, std::string& error) {
  models_ = std::make_unique<ModelLibrary>(o.modelFolders);
  scene_ = std::make_unique<SceneCollector>(*models_);
  if (!scenePass_.init(o.target, error) || !uiPass_.init(o.target, error) || !target_.init(o.target, error))
    return false;
  // A software rasteriser shades every sample: 4x multisampling costs it three to four
  // times the frame, far more than the smoother edges are worth.
  const GLubyte* name = gl::GetString(GL_RENDERER);
  // GL may return null for the name, and a std::string cannot be built from a null pointer.
  const std::string rasteriser = name ? reinterpret_cast<const char*>(name) : "";
  const bool software = rasteriser.find("llvmpipe") != std::string::npos ||
                        rasteriser.find("softpipe") != std::string::npos ||
                        rasteriser.find("SwiftShader") != std::string::npos;
  if (o.multisamples > 1 && software)
    logInfo("picture: no multisampling on the software rasteriser ", rasteriser);
  target_.setSamples(software ? 0 : o.multisamples);

  // A missing font still counts as success: atlasTexture_ stays 0 and init returns true, so the
  // game runs without texts.
  FontFiles files;
  std::string fontError;
  if (!loadFontFiles(o.dataRoot, files, fontError) || !font_.bake(files.regular, files.bold, fontError)) {
    logError("texts are not drawn: ", fontError);
    return true;
  }
  gl::GenTextures(1, &atlasTexture_);
  gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
  // The atlas has one byte per pixel. GL's default alignment of 4 would read a 510-byte row as 512
  // bytes and skew every row after it.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.width(), font_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.pixels().data());
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // TexImage2D has copied the pixels by now, so the CPU copy can go; releasing it before the
  // upload would leave nothing to read.
  font_.releasePixels();
  return true;
}

void Renderer::draw(Engine& engine, int dw, int dh, int sw, int sh) {
  Letterbox box = fitInside(static_cast<float>(sw), static_cast<float>(sh), static_cast<float>(dw), static_cast<float>(dh));
  // Adding 0.5 before the cast rounds non-negative values to the nearest pixel: 12.6 becomes 13.1
  // and then 13.
  const GLint vx = static_cast<GLint>(box.x + 0.5f), vy = static_cast<GLint>(box.y + 0.5f);
  const GLsizei vw = static_cast<GLsizei>(box.w + 0.5f), vh = static_cast<GLsizei>(box.h + 0.5f);

  const FontAtlas* font = font_.ready() ? &font_ : nullptr;
  // The aspect ratio comes from the game's screen, not the window, so bars do not distort the
  // scene.
  scene_->collect(engine, font, static_cast<float>(sw) / static_cast<float>(sh));
  const SceneView& v = scene_->view();

  // Clears obey the scissor box and the depth mask, so state left from earlier drawing could leave
  // parts of the frame uncleared.
  gl::Viewport(0, 0, dw, dh);
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  const bool bars = vx > 0 || vy > 0 || vw < dw || vh < dh;
  // The offscreen route returns with the scissor test off, so the picture area is set again here
  // for the UI pass.
  if (drawSceneOffscreen(v, dw, dh, vx, vy, vw, vh)) {
    if (bars) {
      gl::Enable(GL_SCISSOR_TEST);
      gl::Scissor(vx, vy, vw, vh);
    }
    gl::Viewport(vx, vy, vw, vh);
  } else {
    if (bars) {
      // Black bars, then the sky inside the picture only (each clear costs a full pass in software).
      gl::ClearColor(0, 0, 0, 1);
      gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      gl::Enable(GL_SCISSOR_TEST);
      gl::Scissor(vx, vy, vw, vh);
      gl::ClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, 1);
      // Depth was already cleared over the whole framebuffer above, so only the colour is needed.
      gl::Clear(GL_COLOR_BUFFER_BIT);
    } else {
      gl::ClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, 1);
      gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gl::Viewport(vx, vy, vw, vh);
    scenePass_.draw(*scene_, *models_, atlasTexture_);
  }

  ui_.clear();
  uiBuilder_.build(engine, font, sw, sh, ui_);
  if (ads::AdSdk* sdk = ads::currentSdk())
    buildAdOverlay(sdk->overlay(), sdk->banner(), font, sw, sh, adClosePressed_, ui_);
  uiPass_.draw(ui_, atlasTexture_, sw, sh);
  gl::Disable(GL_SCISSOR_TEST);

  stats_.drawCalls = scenePass_.drawCalls() + uiPass_.drawCalls();
  stats_.triangles = scenePass_.triangles();
  stats_.scene = scene_->stats();
  stats_.uiQuads = ui_.quadCount();
}

// Only when it must (a smaller picture, or multisampling) does the 3D pass go offscreen; it is
// then stretched into the picture area, leaving the window's framebuffer bound.
bool Renderer::drawSceneOffscreen(const SceneView& v, int dw, int dh, int vx, int vy, int vw, int vh) {
  // False means nothing was drawn and the caller must draw the scene directly. Scales from 0.999
  // up count as full size, so float error alone does not force the detour.
  if ((renderScale_ >= 0.999f && target_.samples() == 0) || !target_.usable()) return false;
  // The caller's framebuffer need not be number 0, so its binding is read and handed back
  // afterwards.
  GLint screen = 0;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  // The size is rounded like the viewport: a width of 545 at scale 0.75 gives 408.75, then 409.
  const int tw = static_cast<int>(static_cast<float>(vw) * renderScale_ + 0.5f);
  const int th = static_cast<int>(static_cast<float>(vh) * renderScale_ + 0.5f);
  if (!target_.begin(tw, th)) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    return false;
  }
  gl::ClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scenePass_.draw(*scene_, *models_, atlasTexture_);
  target_.end(static_cast<GLuint>(screen), vx, vy, vw, vh);
  // The stretched picture covers its area: only the bars need clearing on screen.
  if (vx > 0 || vy > 0 || vw < dw || vh < dh) {
    gl::Enable(GL_SCISSOR_TEST);
    gl::ClearColor(0, 0, 0, 1);
    auto clearRect = [](int x, int y, int w, int h) {
      if (w <= 0 || h <= 0) return;
      gl::Scissor(x, y, w, h);
      gl::Clear(GL_COLOR_BUFFER_BIT);
    };
    // The side bars take the full height and the other two only the picture's width, so no pixel
    // is cleared twice. With dw 1920, vx 656 and vw 608, the right bar starts at 1264 and is 656
    // wide. GL counts y from the bottom, so the third strip is the lower one.
    clearRect(0, 0, vx, dh);
    clearRect(vx + vw, 0, dw - vx - vw, dh);
    clearRect(vx, 0, vw, vy);
    clearRect(vx, vy + vh, vw, dh - vy - vh);
    gl::Disable(GL_SCISSOR_TEST);
  }
  return true;
}

void Renderer::finish() { gl::Finish(); }

void Renderer::setRenderScale(float scale) {
  // Only NaN differs from itself, and clamp would let it through, so it becomes 1. A scale of 0.3
  // becomes 0.6.
  renderScale_ = scale == scale ? std::clamp(scale, 0.6f, 1.0f) : 1.0f;
}

bool Renderer::readPixels(int dw, int dh, std::vector<uint8_t>& rgba) {
  if (dw <= 0 || dh <= 0) return false;
  rgba.assign(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4, 0);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL returns the bottom row first, while callers expect the top row first.
  flipRows(rgba, dw, dh, 4);
  return gl::GetError() == GL_NO_ERROR;
}

}  // namespace eng::sdl
