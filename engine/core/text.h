// String helpers: joining values into a message without iostreams at call sites.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

// Formats numbers the short way ("1.5", "40") so log lines read naturally.
std::string formatFloat(double v);

template <class T>
void appendText(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_floating_point_v<T>) {
    out += formatFloat(v);
  } else if constexpr (std::is_integral_v<T>) {
    out += std::to_string(v);
  } else if constexpr (std::is_enum_v<T>) {
    out += std::to_string(static_cast<long long>(v));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out += std::string_view(v);
  } else {
    std::ostringstream s;
    s << v;
    out += s.str();
  }
}

template <class... Ts>
std::string cat(const Ts&... parts) {
  std::string out;
  (appendText(out, parts), ...);
  return out;
}

// Whole-string integer parse; nullopt on anything that is not a plain decimal int.
inline std::optional<long long> parseInt(std::string_view s) {
  long long v = 0;
  if (s.empty()) return std::nullopt;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parseDouble(std::string_view s);

}  // namespace eng
