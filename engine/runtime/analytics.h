// The analytics service: named events, with at most one parameter (an integer or a
// string), each appended as one JSON line to <dataDir>/analytics.jsonl:
//   {"time": "2026-12-22T14:25:40", "real_time": 12.5, "name": "earn_virtual_currency",
//    "parameter": "coins", "value": 50}
// With no data folder the events stay in memory. A write that fails is logged once and the
// line dropped; logging an event never throws, except through the failure switch below,
// which exists so callers' error handling can be exercised.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct AnalyticsEvent {
  std::string time;       // local date and time (the engine's clock), ISO 8601
  double realTime = 0;    // engine seconds since start
  std::string name;
  std::string parameter;  // empty when the event has none
  std::variant<std::monostate, long long, std::string> value;

  bool hasParameter() const { return !std::holds_alternative<std::monostate>(value); }
  nlohmann::json toJson() const;
};

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr size_t kMaxRecent = 1024;

  // "" keeps the events in memory only.
  explicit Analytics(std::string dataDir);

  // The service of the running engine, made on first use from its options().dataDir; each
  // new engine (a new launch) gets a fresh one.
  static Analytics& get();

  void logEvent(std::string_view name);
  void logEvent(std::string_view name, std::string_view parameter, int value);
  void logEvent(std::string_view name, std::string_view parameter, std::string_view value);

  // Events logged since the last take (at most kMaxRecent, the newest kept).
  std::vector<AnalyticsEvent> takeRecent();
  // The file the events go to; empty when in memory.
  const std::string& path() const { return path_; }

  // While set, every log call throws std::runtime_error with this text and records nothing.
  void setFailure(std::optional<std::string> message) { failure_ = std::move(message); }

 private:
  void record(AnalyticsEvent event);
  void append(const AnalyticsEvent& event);

  std::string path_;
  std::deque<AnalyticsEvent> recent_;
  std::optional<std::string> failure_;
  bool writeFailureLogged_ = false;
};

}  // namespace eng
