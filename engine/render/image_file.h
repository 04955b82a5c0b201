// PNG files for screenshots: GL reads rows bottom to top, files store them top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Reverses the row order of a w x h image with `channels` bytes a pixel, in place.
void flipRows(std::vector<uint8_t>& pixels, int w, int h, int channels);
// Writes RGB or RGBA rows, top row first. False with an error naming the file.
bool writePng(const std::string& path, const std::vector<uint8_t>& pixels, int w, int h, int channels,
              std::string& error);

}  // namespace eng
