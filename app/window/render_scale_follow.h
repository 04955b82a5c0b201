// The render scale follows each frame's work, on the desktop and in a page alike.
#pragma once

#include <functional>

#include "engine/core/log.h"
#include "engine/render/render_scale.h"
#include "engine/sdl/game_window.h"

namespace app {

// Call after the frame is drawn, before it is shown: the frame's work ends when its picture is
// drawn, not after the wait for the display.
inline void followFrameWork(eng::RenderScaleController& scale, eng::sdl::GameWindow& window, double frameStart,
                            const std::function<double()>& seconds) {
  if (!scale.automatic()) return;
  window.renderer().finish();
  const float before = scale.scale();
  scale.addFrame(seconds() - frameStart);
  if (scale.scale() != before) {
    window.renderer().setRenderScale(scale.scale());
    eng::logInfo("picture: the 3D pass now draws at ", scale.scale(), " of the window's resolution");
  }
}

}  // namespace app
