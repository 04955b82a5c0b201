// Opening links outside the game. The window opens them in the system's browser; headless
// they are only logged. Links must come from the game's settings, never from players.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class LinkOpener {
 public:
  void open(const std::string& url);
  // The window installs the system opener here.
  std::function<void(const std::string&)> handler;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace eng
