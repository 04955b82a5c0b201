// Finds the UI font on this system: the game's data folder first (a phone or browser build
// ships it there), then the Debian DejaVu package.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng::sdl {

struct FontFiles {
  std::vector<uint8_t> regular, bold;
};

bool loadFontFiles(const std::string& dataRoot, FontFiles& out, std::string& error);

}  // namespace eng::sdl
