/*
 * Reverses pixel rows in place and writes pixel buffers as PNG through stb_image_write. writePng
 * keeps the row order it is given, so pixels read bottom-up must go through flipRows first.
 */
#include "engine/render/image_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBIW_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

void flipRows(std::vector<uint8_t>& p, int w, int h, int channels) {
  const size_t row = static_cast<size_t>(w) * static_cast<size_t>(channels);
  // A buffer too short for the stated size is left untouched.
  if (p.size() < row * static_cast<size_t>(h)) return;
  // Going only to h / 2 swaps each pair once and leaves the middle row of an odd height: for h =
  // 5, rows 0 and 4, then 1 and 3.
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(p.begin() + static_cast<long>(row * static_cast<size_t>(y)),
                     p.begin() + static_cast<long>(row * static_cast<size_t>(y + 1)),
                     p.begin() + static_cast<long>(row * static_cast<size_t>(h - 1 - y)));
}

bool writePng(const std::string& path, const std::vector<uint8_t>& p, int w, int h, int channels, std::string& error) {
  if (w <= 0 || h <= 0 || (channels != 3 && channels != 4) ||
      p.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels)) {
    error = "screenshot " + path + ": no picture to write";
    return false;
  }
  // Cleared first so that an older failure is not reported as the reason for this one; if it is
  // still zero, the message has only the path.
  errno = 0;
  if (!stbi_write_png(path.c_str(), w, h, channels, p.data(), w * channels)) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace eng
