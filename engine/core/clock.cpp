/*
 * Converts between calendar fields, ISO text and a count of seconds, and reads the time from the
 * system or from a set moment. Second counts go through a day number relative to 1970-01-01, so
 * adding elapsed time carries over days, months and years without special cases. LocalClock::now
 * uses this path once a moment is set; until then it returns the system's local time.
 */
#include "engine/core/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysInMonth(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : d[m - 1];
}
// Days from 1970-01-01 (Howard Hinnant's civil-days algorithm).
long long daysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives era -1, keeping yoe within 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}
void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing. On an era's last day, doe 146096 gives (146096 - 100
  // + 4 - 1) / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

int DateTime::dayOfYear() const {
  int n = day;
  for (int m = 1; m < month; ++m) n += daysInMonth(year, m);
  return n;
}

std::optional<DateTime> DateTime::parseIso(const std::string& text) {
  DateTime t;
  int n = 0;
  char sep = 0;
  int fields = std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d%n", &t.year, &t.month, &t.day, &sep,
                           &t.hour, &t.minute, &t.second, &n);
  if (fields == 3) {
    t.hour = t.minute = t.second = 0;
    int m = 0;
    // The %n above is reached only when all seven fields match, so a second scan finds where the
    // date ends and trailing text is refused.
    std::sscanf(text.c_str(), "%*d-%*d-%*d%n", &m);
    if (static_cast<size_t>(m) != text.size()) return std::nullopt;
  } else if (fields == 6 || fields == 7) {
    if (sep != 'T' && sep != ' ') return std::nullopt;
    if (fields == 6) t.second = 0;
    if (fields == 7 && static_cast<size_t>(n) != text.size()) return std::nullopt;
    if (fields == 6) {
      int m = 0;
      std::sscanf(text.c_str(), "%*d-%*d-%*d%*c%*d:%*d%n", &m);
      if (static_cast<size_t>(m) != text.size()) return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  // The month is tested first because daysInMonth uses it as an array index.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month)) return std::nullopt;
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
    return std::nullopt;
  return t;
}

std::string DateTime::iso() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

long long DateTime::toEpochSeconds() const {
  return daysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second;
}

DateTime DateTime::fromEpochSeconds(long long s, int millis) {
  DateTime t;
  // Rounds down before 1970 so the remainder stays in 0..86399: -1 gives day -1 and 86399 seconds,
  // which is 23:59:59.
  long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  long long rem = s - days * 86400;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  t.millisecond = millis;
  return t;
}

DateTime DateTime::systemLocalNow() {
  timespec ts{};
  // Seconds and milliseconds come from one reading, so they belong to the same instant.
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &tm);
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
  return t;
}

DateTime LocalClock::now(double realTimeNow) const {
  if (!fixed_) return DateTime::systemLocalNow();
  double elapsed = realTimeNow - setAtRealTime_;
  // A real time earlier than the set moment reads as the set moment itself.
  if (elapsed < 0) elapsed = 0;
  double whole = std::floor(elapsed);
  // May pass 999, and the next line carries it: 500 ms set plus 1.75 s elapsed gives 1250, so two
  // whole seconds are added and 250 ms remain.
  int millis = fixed_->millisecond + static_cast<int>((elapsed - whole) * 1000.0);
  long long secs = fixed_->toEpochSeconds() + static_cast<long long>(whole) + millis / 1000;
  return DateTime::fromEpochSeconds(secs, millis % 1000);
}

}  // namespace eng
