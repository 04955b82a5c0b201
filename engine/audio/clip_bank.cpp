/*
 * Builds the table of clips from JSON text in stages: loadFile reads the file, loadText parses it,
 * and load checks the document, synthesises each recipe and stores the result. A failure in an
 * early stage logs an error and returns 0, while a bad single recipe costs only that clip. Stored
 * clips are shared and const, so changes to their samples have to happen before add.
 */
#include "engine/audio/clip_bank.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/recipe_parse.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace eng {

void ClipBank::add(AudioClip clip) {
  // The key is copied out first because the next statement moves the clip, name included.
  std::string name = clip.name;
  // Only the table's pointer is replaced; anyone holding the old clip keeps it alive.
  clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> ClipBank::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipBank::names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& entry : clips_) out.push_back(entry.first);
  return out;
}

size_t ClipBank::totalSamples() const {
  size_t total = 0;
  for (const auto& entry : clips_) total += entry.second->samples.size();
  return total;
}

int ClipBank::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logError("sounds: cannot open ", path, "; no clips loaded (check the data folder)");
    return 0;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return loadText(text.str(), path);
}

int ClipBank::loadText(std::string_view jsonText, std::string_view sourceName) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::parse_error& e) {
    // nlohmann's message gives the line and column of the fault.
    logError("sounds: ", sourceName, ": ", e.what(), "; no clips loaded");
    return 0;
  } catch (const nlohmann::json::exception& e) {
    // Not only syntax: a number too large for a double is out_of_range.
    logError("sounds: ", sourceName, ": ", e.what(), "; no clips loaded");
    return 0;
  }
  return load(document, sourceName);
}

int ClipBank::load(const nlohmann::json& document, std::string_view sourceName) {
  // contains must come before the lookup, as operator[] on a const document requires the key to
  // exist.
  if (!document.is_object() || !document.contains("clips") || !document["clips"].is_object()) {
    logError("sounds: ", sourceName, ": expected an object with \"clips\": {name: recipe}; no clips loaded");
    return 0;
  }
  int defaultRate = AudioClip::kDefaultSampleRate;
  // Top-level fields are read in a pass of their own, so sample_rate applies to every clip
  // wherever it stands in the file.
  for (const auto& item : document.items()) {
    if (item.key() == "clips") continue;
    if (item.key() != "sample_rate") {
      logError("sounds: ", sourceName, ": unknown field \"", item.key(), "\"; the file takes sample_rate and clips");
      continue;
    }
    const auto& rate = item.value();
    // Compared as long long before narrowing to int, so an oversized number cannot wrap into the
    // accepted range. A value written as 22050.0 is not an integer here and is refused.
    if (rate.is_number_integer() && rate.get<long long>() >= 8000 && rate.get<long long>() <= 96000) {
      defaultRate = rate.get<int>();
    } else {
      logError("sounds: ", sourceName, ": sample_rate must be a whole number from 8000 to 96000; using ",
               defaultRate);
    }
  }

  int made = 0;
  for (const auto& item : document["clips"].items()) {
    ParsedRecipe parsed = parseClipRecipe(item.key(), item.value(), defaultRate);
    if (!parsed.ok()) {
      // The error names the clip, and the loop goes on with the rest.
      logError("sounds: ", sourceName, ": clip \"", item.key(), "\": ", parsed.error, "; clip skipped");
      continue;
    }
    AudioClip clip = synthesize(parsed.recipe);
    float peak = 0.0f;
    // Uses absolute values, so a deep negative swing counts as much as a positive one.
    for (float s : clip.samples) peak = std::fmax(peak, std::fabs(s));
    if (peak > 1.0f) {
      logWarning("sounds: ", sourceName, ": clip \"", item.key(), "\" peaks at ", peak,
                 " and would distort; scaled down to fit (lower its gains or set \"normalize\")");
      // Dividing by the peak keeps the clip's shape: with a peak of 1.6, a sample of 0.8 becomes
      // 0.5 and the loudest becomes 1. Clips that already fit are left as they are.
      for (float& s : clip.samples) s /= peak;
    }
    add(std::move(clip));
    ++made;
  }
  return made;
}

}  // namespace eng
