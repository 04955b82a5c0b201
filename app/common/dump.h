// The runner's `dump`: one JSON object built from named sections. Each part of the game
// adds its own sections; names, once published, stay stable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

using DumpSection = std::function<nlohmann::json(eng::Engine&)>;

void addDumpSection(std::string name, DumpSection fn);
nlohmann::json buildDump(eng::Engine& e);
// Called by the runner between dumps (events "since the last dump").
void registerFoundationDump();

}  // namespace app
