/*
 * Writes a script into a fresh temporary folder, runs the window binary on it through the shell,
 * and turns the printed lines into JSON values and the PNG screenshots into pixels that tests can
 * measure. All files of a session resolve through its one folder, so a second run overwrites the
 * script and the captured output of the first. The script makes the screenshots, so a run has to
 * come before its pictures are loaded. Regions are cut to the picture before they are measured, so
 * a test may pass one that reaches past the edges.
 */
#include "tests/e2e/window_harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace e2e {

namespace fs = std::filesystem;

std::string fixturesRoot() { return LR_TEST_FIXTURES; }
std::string gameDataRoot() { return LR_DATA_DIR; }

double Rgb::distance(Rgb o) const {
  return std::sqrt(static_cast<double>((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b)));
}

bool Picture::load(const std::string& path, std::string& error) {
  int n = 0;
  // Asking for 3 channels makes stb convert to RGB whatever the file holds; n receives only the
  // file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w_, &h_, &n, 3);
  if (!data) {
    error = "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    w_ = h_ = 0;
    return false;
  }
  px_.assign(data, data + static_cast<size_t>(w_) * static_cast<size_t>(h_) * 3);
  stbi_image_free(data);
  return true;
}

Rgb Picture::at(int x, int y) const {
  // Outside the picture the answer is black, which looks the same as a real black pixel.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
  const unsigned char* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 3];
  return {p[0], p[1], p[2]};
}

namespace {
// A region wholly outside comes back inverted: x 600..700 in a picture 540 wide becomes 600..540,
// and the pixel loops then run zero times.
Region clampTo(Region r, int w, int h) {
  return {std::max(0, r.x0), std::max(0, r.y0), std::min(w, r.x1), std::min(h, r.y1)};
}
}  // namespace

Rgb Picture::mean(Region r) const {
  r = clampTo(r, w_, h_);
  long long sr = 0, sg = 0, sb = 0, n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      Rgb c = at(x, y);
      sr += c.r;
      sg += c.g;
      sb += c.b;
      ++n;
    }
  if (n == 0) return {};
  return {static_cast<int>(sr / n), static_cast<int>(sg / n), static_cast<int>(sb / n)};
}

int Picture::count(Region r, const std::function<bool(Rgb)>& test) const {
  r = clampTo(r, w_, h_);
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) n += test(at(x, y)) ? 1 : 0;
  return n;
}

double Picture::share(Region r, const std::function<bool(Rgb)>& test) const {
  Region c = clampTo(r, w_, h_);
  // Each side is held at 0 before multiplying, because a region past the corner has two negative
  // sides: -60 by -40 would give an area of 2400.
  int area = std::max(0, c.x1 - c.x0) * std::max(0, c.y1 - c.y0);
  return area ? static_cast<double>(count(c, test)) / area : 0.0;
}

double Picture::differingShare(const Picture& o, Region r, int tolerance) const {
  // Pictures of different sizes are compared only where they overlap; the size difference itself
  // does not count.
  r = clampTo(r, std::min(w_, o.w_), std::min(h_, o.h_));
  int diff = 0, n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      Rgb a = at(x, y), b = o.at(x, y);
      diff += (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance);
      ++n;
    }
  return n ? static_cast<double>(diff) / n : 0.0;
}

std::vector<nlohmann::json> WindowRun::linesWith(const std::string& key) const {
  std::vector<nlohmann::json> out;
  for (auto& l : lines)
    if (l.is_object() && l.contains(key)) out.push_back(l);
  return out;
}

WindowSession::WindowSession() {
  static std::mt19937_64 gen(std::random_device{}());
  fs::path base = ::testing::TempDir();
  for (;;) {
    fs::path p = base / ("lanerush-window-" + std::to_string(gen()));
    // False means the folder already existed, so another number is drawn and no two sessions share
    // files.
    if (fs::create_directories(p)) {
      dir_ = p.string();
      break;
    }
  }
}

WindowSession::~WindowSession() {
  // Kept after a failure, so the pictures can be looked at.
  if (::testing::Test::HasFailure()) {
    std::cerr << "window test files kept in " << dir_ << "\n";
    return;
  }
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

namespace {
std::string quoted(const std::string& s) {
  std::string q = "'";
  // A quote inside the string closes the quoting, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

WindowRun WindowSession::run(const std::string& script, const std::vector<std::string>& args) {
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // command starts.
  std::ofstream(path("script.txt")) << script;
  std::string cmd = quoted(LR_RUN_WINDOW) + " " + quoted(LR_WINDOW_BINARY) + " --data-dir " + quoted(path("data")) +
                    " --script " + quoted(path("script.txt"));
  for (auto& a : args) cmd += " " + quoted(a);
  cmd += " >" + quoted(path("stdout.txt")) + " 2>" + quoted(path("stderr.txt")) + " </dev/null";
  WindowRun r;
  int status = std::system(cmd.c_str());
  // A run that did not exit normally gives -1, which a test cannot mistake for an exit code.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.stdoutText = readAll(path("stdout.txt"));
  r.stderrText = readAll(path("stderr.txt"));
  std::istringstream lines(r.stdoutText);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    // With exceptions off, a line that is not JSON comes back discarded and is kept as a JSON
    // string, which linesWith() passes over.
    auto j = nlohmann::json::parse(line, nullptr, false);
    r.lines.push_back(j.is_discarded() ? nlohmann::json(line) : j);
  }
  return r;
}

Picture WindowSession::picture(const std::string& name) const {
  Picture p;
  std::string error;
  if (!p.load(path(name), error)) ADD_FAILURE() << error;
  return p;
}

}  // namespace e2e
