/*
 * Wraps one JSON object at a time, checks its keys up front, and then hands out typed,
 * range-checked values. The readers look a key up with find(), return the fallback when an
 * optional one is absent, and otherwise check type and range. Failures go through failAt(), which
 * puts the field path in front of the message and throws, so code after a failed check never runs.
 */
#include "engine/audio/recipe_fields.h"

#include <cmath>

#include "engine/audio/note_names.h"
#include "engine/core/text.h"

namespace eng {

namespace {
constexpr double kMinHz = 1.0;
constexpr double kMaxHz = 20000.0;
}  // namespace

void failAt(const std::string& path, std::string_view message) {
  // The top-level object has an empty path, and its messages then go without a prefix.
  throw RecipeError(path.empty() ? std::string(message) : cat(path, ": ", message));
}

std::string jsonTypeName(const nlohmann::json& value) {
  return std::string(value.type_name());
}

// Keeps a reference to `value`, so the JSON must outlive this object; the path is stored by value.
RecipeFields::RecipeFields(const nlohmann::json& value, std::string path,
                           std::initializer_list<std::string_view> allowed)
    : value_(value), path_(std::move(path)) {
  if (!value_.is_object()) failAt(path_, cat("expected an object, found ", jsonTypeName(value_)));
  for (const auto& item : value_.items()) {
    // Rejecting unknown keys turns a misspelt optional field into an error; otherwise its fallback
    // would be used without notice.
    bool known = false;
    for (std::string_view name : allowed) known = known || item.key() == name;
    if (known) continue;
    std::string list;
    for (std::string_view name : allowed) list += cat(list.empty() ? "" : ", ", name);
    failAt(pathOf(item.key()), cat("unknown field; this object takes ", list));
  }
}

// The result points into the JSON held by the caller. A key whose value is JSON null still counts
// as present, so the typed readers report a wrong type for it and do not use the fallback.
const nlohmann::json* RecipeFields::find(std::string_view key) const {
  auto it = value_.find(key);
  return it == value_.end() ? nullptr : &*it;
}

std::string RecipeFields::pathOf(std::string_view key) const {
  return path_.empty() ? std::string(key) : cat(path_, ".", key);
}

void RecipeFields::fail(std::string_view key, std::string_view message) const {
  failAt(pathOf(key), message);
}

double recipeNumber(const nlohmann::json& value, const std::string& path, double min, double max) {
  if (!value.is_number()) failAt(path, cat("expected a number, found ", jsonTypeName(value)));
  double v = value.get<double>();
  // The finite test is needed for NaN, which would pass both range comparisons.
  if (!std::isfinite(v) || v < min || v > max) {
    failAt(path, cat(formatFloat(v), " is out of range; use a number from ", formatFloat(min), " to ",
                     formatFloat(max)));
  }
  return v;
}

// The fallback is returned without a range check, so a caller may use one outside the range to
// mean "not set".
double RecipeFields::number(std::string_view key, double fallback, double min, double max) const {
  const nlohmann::json* v = find(key);
  return v ? recipeNumber(*v, pathOf(key), min, max) : fallback;
}

double RecipeFields::requiredNumber(std::string_view key, double min, double max) const {
  const nlohmann::json* v = find(key);
  if (!v) fail(key, cat("missing; add a number from ", formatFloat(min), " to ", formatFloat(max)));
  return recipeNumber(*v, pathOf(key), min, max);
}

int RecipeFields::integer(std::string_view key, int fallback, int min, int max) const {
  const nlohmann::json* v = find(key);
  if (!v) return fallback;
  // A number written as 4.0 is stored as floating point and is refused here, even though it is
  // whole.
  if (!v->is_number_integer()) fail(key, cat("expected a whole number, found ", jsonTypeName(*v)));
  // Read as a wide integer so that 5000000000 is reported as out of range and not cut down to an
  // int first.
  long long n = v->get<long long>();
  if (n < min || n > max) {
    fail(key, cat(n, " is out of range; use a whole number from ", min, " to ", max));
  }
  return static_cast<int>(n);
}

bool RecipeFields::flag(std::string_view key, bool fallback) const {
  const nlohmann::json* v = find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) fail(key, cat("expected true or false, found ", jsonTypeName(*v)));
  return v->get<bool>();
}

std::string RecipeFields::text(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* v = find(key);
  if (!v) return std::string(fallback);
  if (!v->is_string()) fail(key, cat("expected a string, found ", jsonTypeName(*v)));
  return v->get<std::string>();
}

double recipeFrequency(const nlohmann::json& value, const std::string& path) {
  // The JSON type decides the meaning: the string "69" is MIDI note 69, or 440 Hz, while the
  // number 69 is 69 Hz.
  if (value.is_string()) {
    auto midi = parseMidiNote(value.get<std::string>());
    if (!midi) {
      failAt(path, cat("\"", value.get<std::string>(),
                       "\" is not a pitch; write a name like C4, F#5 or Bb3, a MIDI number as text, or Hz as a number"));
    }
    // No range check is needed, since MIDI 0 to 127 spans about 8.2 to 12544 Hz.
    return midiToHz(*midi);
  }
  return recipeNumber(value, path, kMinHz, kMaxHz);
}

}  // namespace eng
