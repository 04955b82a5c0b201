// A data root for service tests: the game's real templates and sounds, the fixture scenes,
// and a settings.json of the test's choosing (the game's own unless given).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/test_engine.h"

namespace testing_support {

class ServicesRoot {
 public:
  explicit ServicesRoot(const std::string& settingsJson = "") {
    namespace fs = std::filesystem;
    const fs::path game = gameDataRoot();
    const fs::path root = dir_.path();
    fs::create_directory_symlink(game / "templates", root / "templates");
    fs::create_directory_symlink(fs::path(fixturesRoot()) / "scenes", root / "scenes");
    fs::create_symlink(game / "sounds.json", root / "sounds.json");
    if (settingsJson.empty())
      fs::create_symlink(game / "settings.json", root / "settings.json");
    else
      std::ofstream(root / "settings.json") << settingsJson;
  }
  const std::string& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

}  // namespace testing_support
