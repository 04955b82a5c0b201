// The game's clips by name. Every sound is synthesised at start from recipes in a JSON file
// (no sound files); see recipe_parse.h for the format. A bad recipe is logged once with the
// clip and field it concerns and skipped; the rest of the file still loads.
//   {"sample_rate": 22050, "clips": {"coin": {"layers": [...]}, "bgm": {"sequence": {...}}}}
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/clip.h"

namespace eng {

class ClipBank {
 public:
  // Replaces a clip of the same name. Clips already handed out stay valid.
  void add(AudioClip clip);
  // Null when there is no clip of that name.
  std::shared_ptr<const AudioClip> find(std::string_view name) const;
  std::vector<std::string> names() const;  // sorted
  size_t size() const { return clips_.size(); }
  size_t totalSamples() const;

  // Each returns the number of clips made; errors go to the log.
  int loadFile(const std::string& path);
  int loadText(std::string_view jsonText, std::string_view sourceName);
  int load(const nlohmann::json& document, std::string_view sourceName);

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace eng
