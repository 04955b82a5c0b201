// Dump sections of the run: score, the run's coins, the power-ups, the continue price and
// the texts on screen.
#include "app/common/dump.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/core/ScriptDontDestory.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/ui/hud/GamePlayGUI.h"

namespace app {

// Each lambda looks its object up when it is called, not at registration, so a section follows
// whichever instance exists at that moment. Without one it gives null, which keeps "no run" apart
// from a real score or count of 0.
void registerRunDump() {
  addDumpSection("score", [](eng::Engine&) -> nlohmann::json {
    auto* gui = game::GamePlayGUI::instance();
    return gui ? nlohmann::json(gui->score) : nlohmann::json(nullptr);
  });
  addDumpSection("coins_run", [](eng::Engine&) -> nlohmann::json {
    auto* gui = game::GamePlayGUI::instance();
    return gui ? nlohmann::json(gui->coinsCollected) : nlohmann::json(nullptr);
  });
  addDumpSection("powers", [](eng::Engine&) -> nlohmann::json {
    auto* p = game::PlayerPowerManager::instance();
    if (!p) return nullptr;
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    return {{"magnet", p->isMagnetEnabled},
            {"jetpack", p->isJetpackEnabled},
            {"double_coins", p->isDoubleCoinsEnabled},
            {"unicorn", p->isUnicornRunPower}};
  });
  addDumpSection("save_me_coins", [](eng::Engine&) -> nlohmann::json {
    auto* keep = game::ScriptDontDestory::Instance();
    return keep ? nlohmann::json(keep->saveMeCoins) : nlohmann::json(nullptr);
  });
  addDumpSection("texts", [](eng::Engine& e) {
    // Starts as an object so that a scene without texts gives {} and not null. The path is the
    // key, so of two texts on the same path the later one replaces the earlier.
    nlohmann::json t = nlohmann::json::object();
    for (auto* text : e.findObjectsOfType<eng::Text>()) t[text->object().path()] = text->text;
    return t;
  });
}

}  // namespace app
