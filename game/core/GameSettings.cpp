/*
 * Turns the JSON settings document into a GameSettings object by way of a table: each section
 * lists its keys, and each key carries a function that checks a value and writes it to one field.
 * get() loads on first use and keeps the result; load() reads the file and hands the document to
 * fromJson(), which looks every name up in the table. A refused value is logged and skipped, so
 * the caller still receives a usable object. A new setting needs a field in the header and a row
 * in sections().
 */
#include "game/core/GameSettings.h"

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_library.h"

namespace game {

namespace {

using nlohmann::json;

// Null until get() fills it, and null again after a static reset. The function-local static is
// built on the first call, so its use does not depend on the initialisation order of other source
// files.
std::unique_ptr<GameSettings>& current() {
  static std::unique_ptr<GameSettings> settings;
  return settings;
}
// Exists only for its side effect during static initialisation. The reset destroys the settings
// object, so a reference obtained from get() must not be kept across it.
const bool kReset = [] {
  eng::registerStaticReset([] { current().reset(); });
  return true;
}();

// One key of a section: how to read it into the settings, and what it expects.
struct Key {
  const char* name;
  // Completes the "must be ..." part of the error that fromJson() logs.
  const char* expects;
  std::function<bool(const json&, GameSettings&)> apply;  // false: wrong type, nothing set
};

// The lambda captures a pointer to member, so one factory serves any string field held directly in
// GameSettings.
Key text(const char* name, std::string GameSettings::*field) {
  return {name, "a string", [field](const json& v, GameSettings& s) {
            if (!v.is_string()) return false;
            s.*field = v.get<std::string>();
            return true;
          }};
}
// A link from a data file must not reach the system's opener with some other scheme
// (file:, javascript:, a custom handler): only web pages and the phone's store app.
bool isOpenableLink(std::string_view url) {
  static constexpr std::string_view kSchemes[] = {"http://", "https://", "market://"};
  for (std::string_view scheme : kSchemes) {
    // Keeps url[i] within the string for links shorter than the scheme.
    if (url.size() < scheme.size()) continue;
    bool same = true;
    // std::tolower() is undefined for negative values other than EOF, hence the cast to unsigned
    // char for non-ASCII bytes.
    for (size_t i = 0; i < scheme.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
    if (same) return true;
  }
  return false;
}

Key linkText(const char* name, std::string GameLinks::*field) {
  return {name, "a string starting with http://, https:// or market://", [field](const json& v, GameSettings& s) {
            // The type test must come first, because get_ref() throws on a value that is not a
            // string. An empty link is refused too, since it starts with no scheme.
            if (!v.is_string() || !isOpenableLink(v.get_ref<const std::string&>())) return false;
            s.links.*field = v.get<std::string>();
            return true;
          }};
}
Key flag(const char* name, bool eng::ads::LocalAdSettings::*field) {
  return {name, "true or false", [field](const json& v, GameSettings& s) {
            if (!v.is_boolean()) return false;
            s.adSdk.*field = v.get<bool>();
            return true;
          }};
}
Key seconds(const char* name, double eng::ads::LocalAdSettings::*field) {
  return {name, "a number of seconds, 0 or more", [field](const json& v, GameSettings& s) {
            // The negated comparison also turns down NaN, which a plain "< 0" test would let
            // through. Whole numbers such as 2 are accepted as well as 0.5.
            if (!v.is_number() || !(v.get<double>() >= 0)) return false;
            s.adSdk.*field = v.get<double>();
            return true;
          }};
}
Key count(const char* name, int eng::ads::LocalAdSettings::*field) {
  return {name, "a whole number, 0 or more", [field](const json& v, GameSettings& s) {
            // The range is tested as a long long before the value is narrowed, so 3000000000 is
            // refused instead of wrapping in an int. A value written as 2.0 is a float in JSON
            // terms and is refused.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000) return false;
            s.adSdk.*field = v.get<int>();
            return true;
          }};
}

// Accepts two types for one key: "auto" empties the optional, and a number within the range, both
// ends included, fills it. 0.5 is refused and leaves the optional as it was.
Key renderScale() {
  return {"renderScale", "\"auto\" or a number from 0.6 to 1", [](const json& v, GameSettings& s) {
            if (v.is_string() && v.get<std::string>() == "auto") {
              s.picture.renderScale.reset();
              return true;
            }
            if (!v.is_number() || !(v.get<double>() >= 0.6 && v.get<double>() <= 1.0)) return false;
            s.picture.renderScale = v.get<float>();
            return true;
          }};
}
Key multisampling() {
  return {"multisampling", "0, 1, 2, 4 or 8", [](const json& v, GameSettings& s) {
            if (!v.is_number_integer()) return false;
            // Compared at full width so that a large number cannot be narrowed into one of the
            // permitted values.
            const long long n = v.get<long long>();
            if (n != 0 && n != 1 && n != 2 && n != 4 && n != 8) return false;
            s.picture.multisampling = static_cast<int>(n);
            return true;
          }};
}

struct Section {
  const char* name;
  std::vector<Key> keys;
};

// Built once and constant afterwards, which lets fromJson() hold pointers into it. The row order
// is also the order in which names are listed in error messages.
const std::vector<Section>& sections() {
  static const std::vector<Section> table = {
      {"ads",
       {text("appKey", &GameSettings::adAppKey), flag("bannerFill", &eng::ads::LocalAdSettings::bannerFill),
        flag("interstitialFill", &eng::ads::LocalAdSettings::interstitialFill),
        flag("rewardedVideoFill", &eng::ads::LocalAdSettings::rewardedVideoFill),
        seconds("loadDelaySeconds", &eng::ads::LocalAdSettings::loadDelaySeconds),
        count("bannerLoadFailures", &eng::ads::LocalAdSettings::bannerLoadFailures),
        flag("initFails", &eng::ads::LocalAdSettings::initFails),
        seconds("showSeconds", &eng::ads::LocalAdSettings::showSeconds)}},
      {"links",
       {linkText("storePage", &GameLinks::storePage), linkText("developerPage", &GameLinks::developerPage),
        linkText("privacyPolicy", &GameLinks::privacyPolicy),
        linkText("moreGamesPrefix", &GameLinks::moreGamesPrefix)}},
      {"picture", {renderScale(), multisampling()}},
  };
  return table;
}

// Works for both Section and Key, since it needs only a name member. For the top-level table it
// gives "ads, links, picture": the separator is left out while the result is still empty.
template <class List>
std::string names(const List& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + std::string(item.name);
  return out;
}

}  // namespace

// The source text is used only in messages. Each problem is handled at its own level: a bad
// document returns the defaults, a bad section skips that section, and a bad key skips that key
// alone.
GameSettings GameSettings::fromJson(const json& document, const std::string& source) {
  GameSettings s;
  if (!document.is_object()) {
    eng::logError("settings: ", source, ": expected an object with the sections ", names(sections()),
                  "; the defaults apply");
    return s;
  }
  for (const auto& [sectionName, body] : document.items()) {
    const Section* section = nullptr;
    for (const Section& candidate : sections())
      if (sectionName == candidate.name) section = &candidate;
    if (!section) {
      eng::logError("settings: ", source, ": unknown key \"", sectionName, "\"; the file takes ", names(sections()),
                    "; it is ignored");
      continue;
    }
    if (!body.is_object()) {
      eng::logError("settings: ", source, ": \"", sectionName, "\" must be an object of ", names(section->keys),
                    ", got ", eng::jsonKind(body), "; its defaults apply");
      continue;
    }
    for (const auto& [keyName, value] : body.items()) {
      const Key* key = nullptr;
      for (const Key& candidate : section->keys)
        if (keyName == candidate.name) key = &candidate;
      if (!key) {
        eng::logError("settings: ", source, ": unknown key \"", sectionName, ".", keyName, "\"; \"", sectionName,
                      "\" takes ", names(section->keys), "; it is ignored");
        continue;
      }
      // The apply functions write only after their checks pass, so on failure the field still
      // holds the default it was constructed with.
      if (!key->apply(value, s))
        eng::logError("settings: ", source, ": \"", sectionName, ".", keyName, "\" must be ", key->expects, ", got ",
                      value.dump(), "; its default applies");
    }
  }
  return s;
}

GameSettings GameSettings::load(const std::string& path) {
  json document;
  std::string error;
  if (!eng::readJsonFile(path, document, error)) {
    eng::logError("settings: ", error, "; the defaults apply (no ad application key, no links)");
    return {};
  }
  return fromJson(document, path);
}

// The result is kept even when load() fell back to the defaults, so a missing file is reported
// once and not tried again until the static reset.
const GameSettings& GameSettings::get() {
  auto& settings = current();
  if (!settings) {
    const std::string root = eng::Engine::exists() ? eng::Engine::get().options().dataRoot : "";
    settings = std::make_unique<GameSettings>(load(root + "/" + kFileName));
  }
  return *settings;
}

}  // namespace game
