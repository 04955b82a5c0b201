/*
 * Keeps one process-wide list of named functions and runs them against an engine to build a single
 * JSON object. Registering only stores a function; values are read when buildDump runs, so each
 * dump shows the state of that moment. Sections run in the order they were added, apart from the
 * log.
 */
#include "app/common/dump.h"

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"

namespace app {
namespace {
std::vector<std::pair<std::string, DumpSection>>& sections() {
  // Created on first use, so sections can be added during another file's static initialisation
  // without depending on the order.
  static std::vector<std::pair<std::string, DumpSection>> s;
  return s;
}
}  // namespace

void addDumpSection(std::string name, DumpSection fn) {
  // A name already present gets its function replaced in place, so adding a section twice leaves
  // one entry.
  for (auto& [n, f] : sections())
    if (n == name) {
      f = std::move(fn);
      return;
    }
  sections().emplace_back(std::move(name), std::move(fn));
}

nlohmann::json buildDump(eng::Engine& e) {
  nlohmann::json j = nlohmann::json::object();
  // "log" goes last so it also holds what the other sections logged while being built.
  for (auto& [name, fn] : sections())
    if (name != "log") j[name] = fn(e);
  for (auto& [name, fn] : sections())
    if (name == "log") j[name] = fn(e);
  return j;
}

void registerFoundationDump() {
  addDumpSection("frame", [](eng::Engine& e) { return e.time().frameCount; });
  addDumpSection("game_time", [](eng::Engine& e) { return e.time().gameTime; });
  addDumpSection("real_time", [](eng::Engine& e) { return e.time().realTime; });
  addDumpSection("time_scale", [](eng::Engine& e) { return e.time().timeScale; });
  addDumpSection("scene", [](eng::Engine& e) { return e.sceneName(); });
  addDumpSection("prefs", [](eng::Engine& e) {
    nlohmann::json p = nlohmann::json::object();
    for (auto& [k, v] : e.store().all()) {
      // Each preference keeps its stored type, so the number 1 and the text "1" stay distinct in
      // the JSON.
      switch (v.type) {
        case eng::PrefType::Int: p[k] = v.i; break;
        case eng::PrefType::Float: p[k] = v.f; break;
        case eng::PrefType::String: p[k] = v.s; break;
      }
    }
    return p;
  });
  addDumpSection("log", [](eng::Engine&) {
    nlohmann::json l = nlohmann::json::array();
    for (auto& line : eng::Log::take()) l.push_back({{"level", eng::logLevelName(line.level)}, {"text", line.text}});
    return l;
  });
}

}  // namespace app
