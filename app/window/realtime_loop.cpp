/*
 * Plays the game in real time until the window closes or the engine asks to quit. Each pass pumps
 * events, steps the engine by the time since the last step, draws, lets the render scale learn
 * from the work done, presents, and then waits out the rest of the frame's interval. Input noted
 * by the pacer feeds into how long that interval is.
 */
#include "app/window/realtime_loop.h"

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/render_scale.h"

namespace app {

namespace {
constexpr double kMaxFrameSeconds = 0.1;  // a stall must not throw the runner through a train
}

void runRealtime(eng::Engine& engine, eng::sdl::GameWindow& window, std::optional<float> fixedRenderScale) {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
  eng::FramePacer pacer;
  const double refreshInterval = 1.0 / window.window().refreshRate();
  eng::RenderScaleController scale(refreshInterval);
  if (fixedRenderScale) scale.fix(*fixedRenderScale);
  window.renderer().setRenderScale(scale.scale());
  double last = seconds();
  while (!window.closed() && !engine.quitRequested()) {
    const double frameStart = seconds();
    if (window.pumpEvents()) pacer.noteInput(frameStart);
    if (window.closed()) break;
    if (window.suspended()) {
      window.waitForEvents(0.25);
      // Restarting the clock here keeps the time spent suspended out of the next step.
      last = seconds();
      continue;
    }
    const double now = seconds();
    engine.step(std::min(now - last, kMaxFrameSeconds));
    last = now;
    window.draw();
    if (scale.automatic()) {
      // The frame's work ends when its picture is drawn, before the wait for the display.
      window.renderer().finish();
      const float before = scale.scale();
      scale.addFrame(seconds() - frameStart);
      if (scale.scale() != before) {
        window.renderer().setRenderScale(scale.scale());
        eng::logInfo("picture: the 3D pass now draws at ", static_cast<int>(scale.scale() * 100.0f + 0.5f),
                     "% of the window's resolution");
      }
    }
    window.present();
    const double interval = std::max(pacer.minFrameInterval(now), refreshInterval);
    // At 60 Hz the interval is about 16.7 ms, so a pass that took 5 ms waits 11.7 ms. When
    // presenting has already blocked for the display, almost nothing is left and the wait is
    // skipped.
    const double left = frameStart + interval - seconds();
    if (left > 0.001) window.waitForEvents(left);
  }
}

}  // namespace app
