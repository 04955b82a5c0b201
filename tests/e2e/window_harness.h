// Runs the real window (lanerush) on a script in a fresh folder and reads back what it
// printed and the screenshots it took, for tests that check pictures by content.
//
//   e2e::WindowSession s;
//   auto run = s.run("frames 2\nscreenshot " + s.path("a.png") + "\nquit\n",
//                    {"--data-root", e2e::fixturesRoot(), "--scene", "Window Test"});
//   e2e::Picture a = s.picture("a.png");
//   EXPECT_LT(a.mean({0, 0, 540, 20}).distance({106, 184, 240}), 12);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

std::string fixturesRoot();  // tests/fixtures
std::string gameDataRoot();  // data/

struct Rgb {
  int r = 0, g = 0, b = 0;
  double distance(Rgb o) const;
};

// A region in pixels from the top-left corner, x0..x1 and y0..y1 half-open.
struct Region {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Picture {
 public:
  bool load(const std::string& path, std::string& error);
  int width() const { return w_; }
  int height() const { return h_; }
  Rgb at(int x, int y) const;
  Rgb mean(Region r) const;
  int count(Region r, const std::function<bool(Rgb)>& test) const;
  double share(Region r, const std::function<bool(Rgb)>& test) const;
  // The share of pixels of a region that differ by more than `tolerance` in any channel.
  double differingShare(const Picture& other, Region r, int tolerance = 16) const;
  bool empty() const { return px_.empty(); }

 private:
  int w_ = 0, h_ = 0;
  std::vector<unsigned char> px_;  // RGB rows, top first
};

struct WindowRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;  // standard output, one JSON object a line
  std::string stdoutText, stderrText;
  // The JSON lines that have this key.
  std::vector<nlohmann::json> linesWith(const std::string& key) const;
};

// A temporary folder holding the run's data folder, script and screenshots.
class WindowSession {
 public:
  WindowSession();
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // Runs lanerush --script (through scripts/run-window) with --data-dir in the session.
  WindowRun run(const std::string& script, const std::vector<std::string>& args);
  // Loads a screenshot of this session; an empty picture (and a test failure) if it cannot.
  Picture picture(const std::string& name) const;

 private:
  std::string dir_;
};

}  // namespace e2e
