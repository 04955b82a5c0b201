// The entry points that fuzzing feeds: each takes the bytes of one data file (or one store,
// or a few script lines) and runs the game's own reader over them. The fuzz targets call
// them with generated inputs; the replay test calls them with the seed corpora and the inputs
// that once failed, in the normal build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Outcome {
  bool loaded = false;              // the reader took the input (whatever it skipped)
  std::vector<std::string> errors;  // error lines the engine logged
};

// Types registered and a scratch data root made once per process; dataRoot gives the
// templates and models a scene may refer to.
void setUp(const std::string& dataRoot);

Outcome sceneFile(const uint8_t* data, size_t size);     // as a scene, then as a template
Outcome modelFile(const uint8_t* data, size_t size);     // parsed and built into meshes
Outcome soundsFile(const uint8_t* data, size_t size);    // sounds.json, clips synthesised
Outcome settingsFile(const uint8_t* data, size_t size);  // settings.json
// A little-endian 32-bit length, then that many bytes of prefs.db, then its -wal (if any).
Outcome storeFile(const uint8_t* data, size_t size);
Outcome scriptLines(const uint8_t* data, size_t size);  // lines of the runner's script

// Joins a database and its log into one storeFile input.
std::string storeInput(const std::string& db, const std::string& wal);

}  // namespace fuzz
