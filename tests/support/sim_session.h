// Drives the headless runner line by line through a pipe, as another program would.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/types.h>

#include "tests/support/test_engine.h"

namespace testing_support {

class SimSession {
 public:
  explicit SimSession(const std::vector<std::string>& args);
  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  bool running() const { return pid_ > 0; }
  void send(const std::string& line);
  // Sends a command that prints one JSON line and returns it parsed (null on EOF).
  nlohmann::json request(const std::string& line);
  nlohmann::json dump() { return request("dump"); }
  // Runs `step` seconds at a time until the dump satisfies pred; the last dump, or null.
  nlohmann::json waitUntil(const std::function<bool(const nlohmann::json&)>& pred, double maxSeconds,
                           double step = 0.25);
  // Every dump taken so far, for checks over a whole run (analytics, sounds are per dump).
  const std::vector<nlohmann::json>& dumps() const { return dumps_; }
  int finish();  // sends quit, returns the exit code

 private:
  TempDir dataDir_;  // unless the arguments name one: runs never share the player's folder
  pid_t pid_ = -1;
  FILE* in_ = nullptr;   // the runner's stdin
  FILE* out_ = nullptr;  // the runner's stdout
  std::vector<nlohmann::json> dumps_;
};

}  // namespace testing_support
