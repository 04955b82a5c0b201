#include "engine/core/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

std::string formatFloat(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  // Shortest form that reads back to the same float-sized value.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(v)) break;
  }
  return buf;
}

std::optional<double> parseDouble(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::string tmp(s);
  char* end = nullptr;
  double v = std::strtod(tmp.c_str(), &end);
  // Plain decimal numbers only: no "nan", "inf" or hex, which a setting or a script never means.
  if (end != tmp.c_str() + tmp.size() || !std::isfinite(v)) return std::nullopt;
  for (char c : tmp)
    if (c == 'x' || c == 'X') return std::nullopt;
  return v;
}

}  // namespace eng
