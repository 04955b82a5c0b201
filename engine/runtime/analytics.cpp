/*
 * Stamps each event with the engine's clock, appends it to a file as a JSON line and keeps the
 * newest ones in a bounded queue. The logEvent overloads only fill in an event; record does the
 * rest, and takeRecent drains the queue. The shared instance is made lazily by get() and dropped
 * by the static reset that every Engine constructor runs.
 */
#include "engine/runtime/analytics.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/runtime/engine.h"

namespace eng {

namespace {
std::unique_ptr<Analytics>& current() {
  static std::unique_ptr<Analytics> service;
  return service;
}
const bool kReset = [] {
  registerStaticReset([] { current().reset(); });
  return true;
}();
}  // namespace

nlohmann::json AnalyticsEvent::toJson() const {
  nlohmann::json j = {{"time", time}, {"real_time", realTime}, {"name", name}};
  if (hasParameter()) {
    j["parameter"] = parameter;
    // hasParameter has already ruled out the empty state, so whatever is not an integer must be a
    // string.
    if (const auto* i = std::get_if<long long>(&value))
      j["value"] = *i;
    else
      j["value"] = std::get<std::string>(value);
  }
  return j;
}

Analytics::Analytics(std::string dataDir) {
  if (!dataDir.empty()) path_ = dataDir + "/" + kFileName;
}

Analytics& Analytics::get() {
  auto& service = current();
  // Without an engine the service gets no folder and stays in memory, until the next static reset
  // drops it.
  if (!service) service = std::make_unique<Analytics>(Engine::exists() ? Engine::get().options().dataDir : "");
  return *service;
}

void Analytics::logEvent(std::string_view name) {
  AnalyticsEvent e;
  e.name = name;
  record(std::move(e));
}

void Analytics::logEvent(std::string_view name, std::string_view parameter, int value) {
  AnalyticsEvent e;
  e.name = name;
  e.parameter = parameter;
  e.value = static_cast<long long>(value);
  record(std::move(e));
}

void Analytics::logEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  AnalyticsEvent e;
  e.name = name;
  e.parameter = parameter;
  e.value = std::string(value);
  record(std::move(e));
}

void Analytics::record(AnalyticsEvent e) {
  // Checked before anything is touched, so a simulated failure leaves both file and queue
  // unchanged.
  if (failure_) throw std::runtime_error(*failure_);
  if (Engine::exists()) {
    e.time = Engine::get().now().iso();
    e.realTime = Engine::get().time().realTime;
  }
  // Must precede the push below, which moves the event's strings away.
  append(e);
  if (recent_.size() >= kMaxRecent) recent_.pop_front();
  recent_.push_back(std::move(e));
}

void Analytics::append(const AnalyticsEvent& e) {
  if (path_.empty()) return;
  const std::string line = e.toJson().dump() + "\n";
  // Opened per event: events are few, and a folder that comes back is used again.
  std::FILE* f = std::fopen(path_.c_str(), "ab");
  bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
  // fclose flushes the buffer, so a full disk may show up only here; it runs even after a short
  // write, to release the handle.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok && !writeFailureLogged_) {
    writeFailureLogged_ = true;
    logError("analytics: cannot write to ", path_, "; events that cannot be written are dropped ",
             "(check that the data folder exists and is writable; reported once)");
  }
}

std::vector<AnalyticsEvent> Analytics::takeRecent() {
  std::vector<AnalyticsEvent> out(std::make_move_iterator(recent_.begin()), std::make_move_iterator(recent_.end()));
  recent_.clear();
  return out;
}

}  // namespace eng
