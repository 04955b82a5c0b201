// Reading recipe JSON strictly: each object lists the fields it accepts, and every bad
// value throws one RecipeError whose text names the field path and what to write instead.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RecipeFields {
 public:
  // Throws when `value` is not an object or has a field outside `allowed`.
  RecipeFields(const nlohmann::json& value, std::string path,
               std::initializer_list<std::string_view> allowed);

  const nlohmann::json* find(std::string_view key) const;
  bool has(std::string_view key) const { return find(key) != nullptr; }
  // "layers[2].envelope" + "attack" -> "layers[2].envelope.attack".
  std::string pathOf(std::string_view key) const;
  const std::string& path() const { return path_; }

  double number(std::string_view key, double fallback, double min, double max) const;
  double requiredNumber(std::string_view key, double min, double max) const;
  int integer(std::string_view key, int fallback, int min, int max) const;
  bool flag(std::string_view key, bool fallback) const;
  std::string text(std::string_view key, std::string_view fallback) const;

  [[noreturn]] void fail(std::string_view key, std::string_view message) const;

 private:
  const nlohmann::json& value_;
  std::string path_;
};

[[noreturn]] void failAt(const std::string& path, std::string_view message);

// A number within [min, max]; the error names `path`.
double recipeNumber(const nlohmann::json& value, const std::string& path, double min, double max);

// A frequency: Hz as a number, or a pitch name / MIDI number as a string ("A4", "69").
double recipeFrequency(const nlohmann::json& value, const std::string& path);

std::string jsonTypeName(const nlohmann::json& value);

}  // namespace eng
