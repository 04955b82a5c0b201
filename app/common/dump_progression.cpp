// Dump section of the store, the girls and the missions, read straight from the settings
// store so that a dump never creates a key.
#include "app/common/dump.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/progression/Character_Selection.h"
#include "game/progression/MissionsPanel.h"
#include "game/progression/_StoreManagers.h"

namespace app {

namespace {
// One power-up's name in the dump and the settings keys behind it: level is read as an integer,
// bar and bonus as floats.
struct PowerKeys {
  const char* name;
  const char* level;
  const char* bar;
  const char* bonus;
};
// The keys must match the stored spelling exactly, mixed case included: a key that is not found
// reads as the default 0 and gives no error.
constexpr PowerKeys kPowers[] = {
    {"magnet", "magnetpowerupclickCount", "magnetValue", "MagnetTime"},
    {"jetpack", "jetpowerupclickcount", "jetValue", "Flying"},
    {"double_coins", "doublecoinpowerupclickcount", "doubleCoinValue", "DoubleCoins"},
};
}  // namespace

void registerProgressionDump() {
  addDumpSection("store", [](eng::Engine& e) {
    const eng::SettingsStore& store = e.store();
    auto* shop = e.findObjectOfType<game::_StoreManagers>(true);
    nlohmann::json out = nlohmann::json::object();
    for (const PowerKeys& p : kPowers) {
      int level = store.getInt(p.level, 0);
      nlohmann::json next = nullptr;  // null once every level is bought
      // The price asked for is that of the level after the current one: level 0 gives the price of
      // level 1. It also stays null when no shop object is found or the stored level is negative.
      if (shop && level >= 0 && level < game::_StoreManagers::kLevels) next = shop->levelPrice(level + 1);
      out[p.name] = {{"level", level},
                     {"next_price", next},
                     {"bar", store.getFloat(p.bar, 0.0f)},
                     {"bonus_seconds", store.getFloat(p.bonus, 0.0f)}};
    }
    nlohmann::json owned = nlohmann::json::array();
    // Lists indexes, not flags: owning 0 and 2 gives [0, 2].
    for (int k = 0; k <= 3; ++k)
      if (game::Character_Selection::owned(k)) owned.push_back(k);
    out["characters_owned"] = owned;
    out["character_selected"] = store.getInt("playerSelect", 0);
    out["unicorns"] = store.getInt("unicornpurchase", 0);
    nlohmann::json missions = nlohmann::json::array();
    // An entry's position in the array is its mission's index.
    for (int i = 0; i < game::MissionsPanel::totalMission; ++i)
      missions.push_back(store.getString(game::MissionsPanel::key(i)));
    out["missions"] = missions;
    return out;
  });
}

}  // namespace app
