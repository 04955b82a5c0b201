#include "app/window/window_host.h"

#include "engine/adsdk/ad_service.h"
#include "engine/render/text_fit.h"
#include "engine/ui/widgets.h"

namespace app {

void WindowHost::runFrame() {
  window_.pumpEvents();
  engine_.step(dt_);
  window_.draw();
  window_.present();
}

bool WindowHost::screenshot(const std::string& file, std::string& error) { return window_.screenshot(file, error); }

namespace {
// The least room between a text's ink and the edges of the button or panel it sits on.
constexpr float kTextMarginUnits = 8;
}  // namespace

void addWindowCommands(ScriptRunner& runner, WindowHost& host) {
  ScriptRunner::addCommand([&runner, &host](const std::vector<std::string>& w, std::string& fatal) {
    if (w.empty() || w[0] != "text-fit") return false;
    if (w.size() != 1) {
      fatal = "text-fit takes no arguments";
      return true;
    }
    runner.frames(0);
    eng::TextFitReport report;
    for (eng::Object* root : runner.engine().roots()) {
      if (!root->getComponent<eng::Canvas>() || !root->activeInHierarchy()) continue;
      for (eng::Object* screen : root->children())
        if (screen->activeInHierarchy()) eng::checkTextFit(host.font(), *screen, kTextMarginUnits, report);
    }
    nlohmann::json faults = nlohmann::json::array();
    for (auto& f : report.faults) faults.push_back({{"path", f.path}, {"text", f.text}, {"problem", f.problem}});
    runner.emit({{"text_fit", {{"checked", report.checked}, {"faults", faults}}}});
    return true;
  });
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
