#include "app/window/window_host.h"

#include "engine/adsdk/ad_service.h"

namespace app {

void WindowHost::runFrame() {
  window_.pumpEvents();
  engine_.step(dt_);
  window_.draw();
  window_.present();
}

bool WindowHost::screenshot(const std::string& file, std::string& error) { return window_.screenshot(file, error); }

void addWindowCommands(ScriptRunner& runner, Host& host) {
  ScriptRunner::addCommand([&runner](const std::vector<std::string>& w, std::string& fatal) {
    if (w.empty() || w[0] != "close-ad") return false;
    if (w.size() != 1) {
      fatal = "close-ad takes no arguments";
      return true;
    }
    runner.frames(0);
    eng::ads::AdSdk* sdk = eng::ads::currentSdk();
    if (!sdk || !sdk->overlay().showing()) {
      runner.emitError("close-ad: no full-screen ad is shown");
      return true;
    }
    sdk->close();
    return true;
  });
  ScriptRunner::addCommand([&runner, &host](const std::vector<std::string>& w, std::string& fatal) {
    if (w.empty() || w[0] != "screenshot") return false;
    if (w.size() != 2) {
      fatal = "usage: screenshot FILE";
      return true;
    }
    runner.frames(0);  // the first scene is in place before the first picture
    std::string error;
    if (!host.screenshot(w[1], error)) {
      fatal = error;
      return true;
    }
    runner.emit({{"screenshot", w[1]}, {"frame", runner.engine().time().frameCount}});
    return true;
  });
}

}  // namespace app
