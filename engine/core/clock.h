// Local date and time of day. The runner and tests set it; the window reads the system.
#pragma once

#include <optional>
#include <string>

namespace eng {

struct DateTime {
  int year = 2026, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;

  int dayOfYear() const;  // 1..366
  // Parses "2026-12-22T14:25:40" (seconds and the time part optional).
  static std::optional<DateTime> parseIso(const std::string& text);
  std::string iso() const;
  // Seconds since 1970 treating the fields as UTC; used only for arithmetic.
  long long toEpochSeconds() const;
  static DateTime fromEpochSeconds(long long s, int millis = 0);
  static DateTime systemLocalNow();
};

// A local clock that starts from a set moment and moves with the engine's real time.
class LocalClock {
 public:
  // Start from this moment at the given engine real time.
  void set(const DateTime& at, double realTimeNow) {
    fixed_ = at;
    setAtRealTime_ = realTimeNow;
  }
  DateTime now(double realTimeNow) const;

 private:
  std::optional<DateTime> fixed_;
  double setAtRealTime_ = 0;
};

}  // namespace eng
