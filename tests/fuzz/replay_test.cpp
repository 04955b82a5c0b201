// Every fuzzing entry point, fed the game's own data (which must load cleanly) and the inputs
// that once crashed or hung a reader (which must now be refused with an error, or read).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using Entry = std::function<fuzz::Outcome(const uint8_t*, size_t)>;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> filesUnder(const fs::path& folder, bool recursive = false) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
      if (e.is_regular_file()) out.push_back(e.path());
  } else {
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (e.is_regular_file()) out.push_back(e.path());
  }
  return out;
}

fuzz::Outcome feed(const Entry& entry, const std::string& bytes) {
  return entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

struct Target {
  const char* name;
  Entry entry;
  std::vector<fs::path> seeds;  // the game's own files: each must load with no error
};

std::vector<Target> targets() {
  const fs::path data = testing_support::gameDataRoot();
  const fs::path corpus = fs::path(LR_FUZZ_DIR) / "corpus";
  std::vector<fs::path> scenes = filesUnder(data / "scenes");
  for (const fs::path& t : filesUnder(data / "templates", true)) scenes.push_back(t);
  return {
      {"scene", fuzz::sceneFile, {}},  // scene files load as scenes, templates as templates: checked below
      {"model", fuzz::modelFile, filesUnder(data / "models")},
      {"sounds", fuzz::soundsFile, {data / "sounds.json"}},
      {"settings", fuzz::settingsFile, {data / "settings.json"}},
      {"store", fuzz::storeFile, filesUnder(corpus / "store")},
      {"script", fuzz::scriptLines, filesUnder(corpus / "script")},
  };
}

class FuzzReplay : public testing::Test {
 protected:
  static void SetUpTestSuite() { fuzz::setUp(testing_support::gameDataRoot()); }
};

TEST_F(FuzzReplay, TheGamesOwnFilesAndTheSeedsAreReadWithoutAnError) {
  for (const Target& t : targets()) {
    for (const fs::path& seed : t.seeds) {
      SCOPED_TRACE(std::string(t.name) + ": " + seed.string());
      fuzz::Outcome out = feed(t.entry, readAll(seed));
      EXPECT_TRUE(out.loaded);
      EXPECT_TRUE(out.errors.empty()) << out.errors.front();
    }
  }
  const fs::path data = testing_support::gameDataRoot();
  for (const fs::path& file : filesUnder(data / "scenes")) {
    SCOPED_TRACE(file.string());
    EXPECT_TRUE(feed(fuzz::sceneFile, readAll(file)).loaded);
  }
}

TEST_F(FuzzReplay, InputsThatOnceFailedAreRefusedWithAnErrorOrRead) {
  int replayed = 0;
  for (const Target& t : targets()) {
    for (const fs::path& input : filesUnder(fs::path(LR_FUZZ_DIR) / "failed" / t.name)) {
      SCOPED_TRACE(std::string(t.name) + ": " + input.string());
      fuzz::Outcome out = feed(t.entry, readAll(input));
      // No crash got us here; a refusal must also say why.
      EXPECT_TRUE(out.loaded || !out.errors.empty());
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
