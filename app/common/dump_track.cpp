// Dump section of the track: where the platforms are, how many blocks were laid, and each
// pool's size and members in use.
#include "app/common/dump.h"
#include "engine/runtime/engine.h"
#include "game/track/BlockManager.h"
#include "game/track/ObjectPoolingManager.h"
#include "game/track/PlatformManager.h"

namespace app {

void registerTrackDump() {
  addDumpSection("track", [](eng::Engine&) -> nlohmann::json {
    nlohmann::json t = nlohmann::json::object();
    // Holds the z position of each platform in list order. Empty references are skipped, so the
    // array can be shorter than the manager's list.
    nlohmann::json platforms = nlohmann::json::array();
    if (auto* pm = game::PlatformManager::instance())
      for (const eng::ObjRef& p : pm->platformArrayList)
        if (eng::Object* o = p.get()) platforms.push_back(o->transform().position().z);
    t["platforms"] = platforms;
    auto* bm = game::BlockManager::instance();
    // Without a block manager this is 0, the same as a manager that has laid none yet.
    t["blocks_laid"] = bm ? bm->blocksLaid : 0;
    nlohmann::json pools = nlohmann::json::object();
    if (auto* m = game::ObjectPoolingManager::instance()) {
      // Pairs each dump name with the address of the manager's reference, so one loop serves all
      // the pools. A new pool needs a line here to show up in the dump.
      const std::pair<const char*, const eng::Ref<game::ObjectPooling>*> all[] = {
          {"coinPool", &m->coinPool},           {"redTrainPool", &m->redTrainPool},
          {"greenTrainPool", &m->greenTrainPool}, {"slantTrainPool", &m->slantTrainPool},
          {"smallBarigadePool", &m->smallBarigadePool}, {"largeBarigadePool", &m->largeBarigadePool}};
      // A pool whose reference is empty is left out of the object, and without a manager "pools"
      // stays {}.
      for (auto& [name, ref] : all)
        if (game::ObjectPooling* pool = ref->get())
          pools[name] = {{"size", pool->objectArrayList.size()}, {"active", pool->activeCount()}};
    }
    t["pools"] = pools;
    return t;
  });
}

}  // namespace app
