/*
 * Writes each fuzz input to where one of the game's readers expects it, runs that reader and
 * reports whether it accepted the bytes and which errors it logged. setUp has to come first: it
 * registers the types and fills the scratch directories that the file-based entries and the
 * script's engine work in. The entries share the engine's global log, so each one empties it
 * before its reader runs and ends in finish, which drains it into the Outcome. Sounds are parsed
 * straight from memory.
 */
#include "fuzz/entries.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "app/common/script.h"
#include "app/common/setup.h"
#include "engine/audio/clip_bank.h"
#include "engine/core/log.h"
#include "engine/render/model_library.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_library.h"
#include "engine/store/settings_store.h"
#include "game/core/GameSettings.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

struct Scratch {
  std::string root;  // scenes/, templates/ (the real ones linked in), models/
  std::string store;
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

Outcome finish(bool loaded) {
  Outcome out;
  out.loaded = loaded;
  // Taking the lines also empties the log, so this must come after everything whose errors should
  // count.
  for (const eng::LogLine& line : eng::Log::take())
    if (line.level == eng::LogLevel::Error) out.errors.push_back(line.text);
  return out;
}

// Steps nothing: a script's waits cost no time, and no scene is ever needed.
class IdleHost : public app::Host {
 public:
  void runFrame() override {}
};

}  // namespace

void setUp(const std::string& dataRoot) {
  Scratch& s = scratch();
  // A filled root marks the setup as done, so later calls change nothing.
  if (!s.root.empty()) return;
  eng::Log::setEcho(false);
  app::registerEverything();
  std::error_code ec;
  std::string base = (fs::temp_directory_path() / ("lanerush-fuzz-" + std::to_string(::getpid()))).string();
  s.root = base + "/data";
  s.store = base + "/store";
  fs::create_directories(s.root + "/scenes", ec);
  fs::create_directories(s.root + "/models", ec);
  fs::create_directories(s.root + "/templates", ec);
  fs::create_directories(s.store, ec);
  // scratch() built its static before this registration, so at exit the handler runs before that
  // static is destroyed and can still read root. The parent of root is the base directory, so the
  // store goes with it.
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(fs::path(scratch().root).parent_path(), ignored);
  });
  // A scene may name any of the game's templates.
  for (const auto& entry : fs::directory_iterator(dataRoot + "/templates", ec))
    fs::create_symlink(fs::absolute(entry.path()), s.root + "/templates/" + entry.path().filename().string(), ec);
}

Outcome sceneFile(const uint8_t* data, size_t size) {
  const Scratch& s = scratch();
  writeBytes(s.root + "/scenes/Fuzz.json", data, size);
  writeBytes(s.root + "/templates/fuzz.json", data, size);
  // Drops lines logged earlier, so the outcome holds only what this input causes.
  eng::Log::take();
  eng::SceneLibrary library(s.root);
  std::string error;
  std::vector<eng::Object*> roots = library.buildScene("Fuzz", error);
  bool loaded = error.empty();
  // Whatever roots were built are deleted even when an error was set.
  for (eng::Object* root : roots) eng::SceneLibrary::deleteTree(root);
  if (!error.empty()) eng::logError(error);
  // Cleared so that the template's result is not mixed up with the scene's error, which is already
  // in the log.
  error.clear();
  bool templateLoaded = library.templateAsset("fuzz", error) != nullptr;
  if (!error.empty()) eng::logError(error);
  return finish(loaded || templateLoaded);
}

Outcome modelFile(const uint8_t* data, size_t size) {
  const Scratch& s = scratch();
  writeBytes(s.root + "/models/fuzz.json", data, size);
  eng::Log::take();
  eng::ModelLibrary library({s.root + "/models"});
  const eng::Model* model = library.find("fuzz");
  if (model) {
    library.meshesFor(*model, "", {1, 1, 1});
    for (const auto& [name, palette] : model->palettes) library.meshesFor(*model, name, {2, 3, 40}, eng::Detail::Far);
  }
  return finish(model != nullptr);
}

Outcome soundsFile(const uint8_t* data, size_t size) {
  eng::Log::take();
  eng::ClipBank bank;
  int made = bank.loadText(std::string_view(reinterpret_cast<const char*>(data), size), "sounds.json");
  return finish(made > 0);
}

Outcome settingsFile(const uint8_t* data, size_t size) {
  const Scratch& s = scratch();
  writeBytes(s.root + "/settings.json", data, size);
  eng::Log::take();
  game::GameSettings settings = game::GameSettings::load(s.root + "/settings.json");
  // Counts as loaded when at least one of these two settings came out non-empty.
  return finish(!settings.adAppKey.empty() || !settings.links.storePage.empty());
}

std::string storeInput(const std::string& db, const std::string& wal) {
  uint32_t n = static_cast<uint32_t>(db.size());
  std::string out;
  // Lowest byte first, as storeFile reads it back: a size of 258 becomes the bytes 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xff);
  return out + db + wal;
}

Outcome storeFile(const uint8_t* data, size_t size) {
  const Scratch& s = scratch();
  std::error_code ec;
  // Files left by the previous input would otherwise be opened with this one, such as an old log
  // beside a new database.
  for (const auto& entry : fs::directory_iterator(s.store, ec)) fs::remove_all(entry.path(), ec);
  uint32_t dbBytes = 0;
  for (size_t i = 0; i < 4 && i < size; ++i) dbBytes |= static_cast<uint32_t>(data[i]) << (8 * i);
  size_t rest = size > 4 ? size - 4 : 0;
  // The stated length is capped at the bytes present. Ten input bytes with a length of 4 leave 6:
  // 4 go to prefs.db and 2 to the log; a length of 100 puts all 6 in prefs.db and writes no log.
  size_t dbSize = std::min<size_t>(dbBytes, rest);
  writeBytes(s.store + "/prefs.db", data + (size - rest), dbSize);
  if (rest > dbSize) writeBytes(s.store + "/prefs.db-wal", data + (size - rest) + dbSize, rest - dbSize);
  eng::Log::take();
  // Kept outside the block so that the store is destroyed, and has logged what it will, before
  // finish drains the log.
  bool loaded = false;
  {
    // On the caller's thread: one input, one path through the code.
    eng::SettingsStore store(s.store, {.writerThread = false});
    store.setInt("coins", store.getInt("coins") + 1);
    store.setString("probe", "x");
    store.endOfFrame();
    loaded = store.persistent();
  }
  return finish(loaded);
}

Outcome scriptLines(const uint8_t* data, size_t size) {
  eng::Log::take();
  eng::EngineOptions options;
  options.dataRoot = scratch().root;
  auto engine = std::make_unique<eng::Engine>(options);
  IdleHost host;
  app::Options appOptions;
  std::ostringstream printed;
  app::ScriptRunner runner(*engine, host, appOptions, printed);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  bool ok = true;
  // Runs at most 64 lines, numbered from 1, and stops early at a failed line, a quit request or
  // the end of the input.
  for (int n = 1; ok && !runner.quitRequested() && std::getline(in, line) && n <= 64; ++n) ok = runner.runLine(line, n);
  // The engine is torn down before finish, so errors logged during its shutdown are counted too.
  engine.reset();
  Outcome out = finish(ok);
  if (!ok) out.errors.push_back(runner.error());  // a bad line stops the script, with its reason
  return out;
}

}  // namespace fuzz
