// Names that data files use to reach other data files (models, scenes, templates). A name
// is a relative path below its folder: a file shipped elsewhere must not be read through one.
#pragma once

#include <string_view>

namespace eng {

// "train", "props/bench": yes. "", "/etc/x", "../x", "a/../../x", "a\\b", "c:x": no.
inline bool isDataName(std::string_view name) {
  if (name.empty()) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':') return false;
    start = end + 1;
  }
  return true;
}

}  // namespace eng
