/*
 * Loads the regular and bold faces from the first folder whose regular file can be read.
 */
#include "engine/sdl/font_files.h"

#include <fstream>
#include <iterator>

namespace eng::sdl {

namespace {
bool readFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file counts as missing, so the search goes on.
  return !out.empty();
}
}  // namespace

bool loadFontFiles(const std::string& dataRoot, FontFiles& out, std::string& error) {
  const std::string folders[] = {dataRoot + "/fonts", "/usr/share/fonts/truetype/dejavu"};
  for (const std::string& f : folders)
    if (readFile(f + "/DejaVuSans.ttf", out.regular)) {
      // Bold is optional: the regular face stands in, so both are filled on success.
      if (!readFile(f + "/DejaVuSans-Bold.ttf", out.bold)) out.bold = out.regular;
      return true;
    }
  error = "no DejaVuSans.ttf in " + folders[0] + " or " + folders[1] + " (install fonts-dejavu-core)";
  return false;
}

}  // namespace eng::sdl
