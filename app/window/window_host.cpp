/*
 * Runs scripted frames in the real window and adds the script commands that need it. A frame
 * advances the engine by the fixed step whatever the real time taken, so a slow draw does not
 * change the game's course. The commands first ask the runner for zero frames, then look at the
 * engine, the window or the ad overlay, and answer through the runner.
 */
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

bool textFitCommand(ScriptRunner& r, const ScriptLine& l, WindowHost& host) {
  if (l.words.size() != 1) return r.fail("text-fit takes no arguments");
  r.frames(0);
  eng::TextFitReport report;
  for (eng::Object* root : r.engine().roots()) {
    // Only active canvases at the root count, and below them only active children; a hidden screen
    // is not measured at all.
    if (!root->getComponent<eng::Canvas>() || !root->activeInHierarchy()) continue;
    for (eng::Object* screen : root->children())
      if (screen->activeInHierarchy()) eng::checkTextFit(host.font(), *screen, kTextMarginUnits, report);
  }
  nlohmann::json faults = nlohmann::json::array();
  for (auto& f : report.faults) faults.push_back({{"path", f.path}, {"text", f.text}, {"problem", f.problem}});
  // Texts that do not fit are reported as data, so the command itself still succeeds.
  r.emit({{"text_fit", {{"checked", report.checked}, {"faults", faults}}}});
  return true;
}

bool closeAdCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 1) return r.fail("close-ad takes no arguments");
  r.frames(0);
  eng::ads::AdSdk* sdk = eng::ads::currentSdk();
  // Having no ad to close is reported as an error line, yet the command returns true like a
  // completed one.
  if (!sdk || !sdk->overlay().showing()) {
    r.emitError("close-ad: no full-screen ad is shown");
    return true;
  }
  sdk->close();
  return true;
}

bool screenshotCommand(ScriptRunner& r, const ScriptLine& l, WindowHost& host) {
  if (l.words.size() != 2) return r.fail("usage: screenshot FILE");
  r.frames(0);  // the first scene is in place before the first picture
  std::string error;
  if (!host.screenshot(l.words[1], error)) return r.fail(error);
  r.emit({{"screenshot", l.words[1]}, {"frame", r.engine().time().frameCount}});
  return true;
}
}  // namespace

// Two of the handlers keep a reference to the host, so it must outlive the command table.
void addWindowCommands(CommandTable& t, WindowHost& host) {
  t.add("text-fit", [&host](ScriptRunner& r, const ScriptLine& l) { return textFitCommand(r, l, host); });
  t.add("close-ad", closeAdCommand);
  t.add("screenshot", [&host](ScriptRunner& r, const ScriptLine& l) { return screenshotCommand(r, l, host); });
}

}  // namespace app
