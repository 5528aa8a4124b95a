#include "platform/zone/posix_rule.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/zone/civil.h"

namespace platform::zone {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }

  bool Consume(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  bool PeekDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }

  // "CET", or "<+0330>" with letters, digits, "+" and "-" between the brackets.
  bool Name() {
    std::size_t length = 0;
    if (Consume('<')) {
      while (pos_ < text_.size() && text_[pos_] != '>') {
        const char c = text_[pos_];
        if (!IsAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-') return false;
        ++pos_;
        ++length;
      }
      if (!Consume('>')) return false;
    } else {
      while (pos_ < text_.size() && IsAlpha(text_[pos_])) {
        ++pos_;
        ++length;
      }
    }
    return length >= 3;
  }

  // A decimal number from min to max.
  std::optional<int> Number(int min, int max) {
    if (!PeekDigit()) return std::nullopt;
    int value = 0;
    while (PeekDigit()) {
      value = value * 10 + (text_[pos_++] - '0');
      if (value > max) return std::nullopt;
    }
    if (value < min) return std::nullopt;
    return value;
  }

  // [+|-]hh[:mm[:ss]] in seconds, the sign applied.
  std::optional<std::int32_t> Duration(int max_hours) {
    const bool negative = Consume('-');
    if (!negative) Consume('+');
    const std::optional<int> hours = Number(0, max_hours);
    if (!hours) return std::nullopt;
    std::int32_t seconds = *hours * 3600;
    if (Consume(':')) {
      const std::optional<int> minutes = Number(0, 59);
      if (!minutes) return std::nullopt;
      seconds += *minutes * 60;
      if (Consume(':')) {
        const std::optional<int> secs = Number(0, 59);
        if (!secs) return std::nullopt;
        seconds += *secs;
      }
    }
    return negative ? -seconds : seconds;
  }

  // Jn, n or Mm.w.d, then an optional "/time".
  std::optional<PosixRule::Date> Date() {
    PosixRule::Date date;
    std::optional<int> day;
    if (Consume('J')) {
      date.kind = PosixRule::Date::Kind::kJulianNoLeap;
      day = Number(1, 365);
    } else if (Consume('M')) {
      date.kind = PosixRule::Date::Kind::kMonthWeekDay;
      const std::optional<int> month = Number(1, 12);
      if (!month || !Consume('.')) return std::nullopt;
      const std::optional<int> week = Number(1, 5);
      if (!week || !Consume('.')) return std::nullopt;
      date.month = *month;
      date.week = *week;
      day = Number(0, 6);
    } else {
      date.kind = PosixRule::Date::Kind::kDayOfYear;
      day = Number(0, 365);
    }
    if (!day) return std::nullopt;
    date.day = *day;
    if (Consume('/')) {
      const std::optional<std::int32_t> time = Duration(167);
      if (!time) return std::nullopt;
      date.time = *time;
    }
    return date;
  }

 private:
  static bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Days before the first of each month in a common year; [12] is the year.
constexpr int kDaysBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// What a rule date needs to know of its year, found without calendar
// conversions once the year's first day is known.
struct Year {
  std::int64_t jan1;  // days since 1970
  bool leap;
  int jan1_weekday;  // 0 for Sunday

  int Length() const { return leap ? 366 : 365; }
  Year Next(int year) const {
    return {jan1 + Length(), IsLeapYear(year + 1), (jan1_weekday + Length()) % 7};
  }
  Year Previous(int year) const {
    const int length = IsLeapYear(year - 1) ? 366 : 365;
    return {jan1 - length, length == 366, (jan1_weekday + 7 - length % 7) % 7};
  }
};

// Local midnight of the rule date in the year, in days since 1970.
std::int64_t RuleDay(const PosixRule::Date& date, const Year& year) {
  switch (date.kind) {
    case PosixRule::Date::Kind::kJulianNoLeap:
      return year.jan1 + date.day - 1 + (date.day >= 60 && year.leap ? 1 : 0);
    case PosixRule::Date::Kind::kDayOfYear:
      return year.jan1 + date.day;
    case PosixRule::Date::Kind::kMonthWeekDay:
      break;
  }
  const int leap_day = year.leap && date.month > 2 ? 1 : 0;
  const int before = kDaysBefore[date.month - 1] + leap_day;
  const int month_length = kDaysBefore[date.month] - kDaysBefore[date.month - 1] +
                           (year.leap && date.month == 2 ? 1 : 0);
  const int first_weekday = (year.jan1_weekday + before) % 7;
  int day_of_month = (date.day - first_weekday + 7) % 7 + (date.week - 1) * 7;
  // Week 5 means the last: at most one week too far.
  if (day_of_month >= month_length) day_of_month -= 7;
  return year.jan1 + before + day_of_month;
}

// The UTC instant of a rule date, whose time of day is read on a clock that
// shows the offset in force before it.
std::int64_t TransitionAt(const PosixRule::Date& date, const Year& year,
                          std::int32_t offset_before) {
  return RuleDay(date, year) * kSecondsPerDay + date.time - offset_before;
}

// 400 Gregorian years: calendar and weekdays repeat, and so does every rule.
constexpr std::int64_t kCycleSeconds = 146097 * kSecondsPerDay;
constexpr std::int64_t kSafeRange = std::int64_t{1} << 40;

// A transition can lie up to 167 hours plus a day or two of offsets away from
// its own year, so within this many days of New Year a neighbouring year's
// transitions may matter.
constexpr int kYearEdgeDays = 11;

// Walks transitions in their order and keeps the state after the last one at
// or before t, and the nearest transitions on either side of t.
struct Walk {
  std::int64_t t;
  std::int64_t from;
  std::int64_t until;
  bool in_dst;

  void Transition(std::int64_t at, bool dst_after) {
    if (at <= t) {
      in_dst = dst_after;
      from = std::max(from, at);
    } else {
      until = std::min(until, at);
    }
  }
  // A year's two changes, the earlier first; a tie lets dst end.
  void Changes(std::int64_t begins, std::int64_t ends) {
    if (begins <= ends) {
      Transition(begins, true);
      Transition(ends, false);
    } else {
      Transition(ends, false);
      Transition(begins, true);
    }
  }
};

}  // namespace

OffsetPeriod PosixRule::PeriodAt(std::int64_t t) const {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (!has_dst) return {kMin, kMax, std_offset};
  if (t >= kSafeRange || t <= -kSafeRange) {
    // Far from now: the same moment of a 400-year cycle near 1970 answers.
    std::int64_t near = t % kCycleSeconds;
    if (near < 0) near += kCycleSeconds;
    return {t, t == kMax ? t : t + 1, PeriodAt(near).offset};
  }

  const std::int64_t local_day = FloorDiv(t + std_offset, kSecondsPerDay);
  const CivilDate date = CivilFromDays(local_day);
  const bool leap = IsLeapYear(date.year);
  const int day_of_year =
      kDaysBefore[date.month - 1] + (leap && date.month > 2 ? 1 : 0) + date.day - 1;
  const Year year{local_day - day_of_year, leap, Weekday(local_day - day_of_year)};
  const std::int64_t year_start = year.jan1 * kSecondsPerDay - std_offset;
  const std::int64_t year_end = year_start + year.Length() * kSecondsPerDay;
  const std::int64_t edge = kYearEdgeDays * kSecondsPerDay;

  Walk walk{t, 0, 0, false};
  if (day_of_year >= kYearEdgeDays && day_of_year < year.Length() - kYearEdgeDays) {
    // Only this year's two changes can be the last one before t; the year
    // before ended as this one will.
    const std::int64_t begins = TransitionAt(start, year, std_offset);
    const std::int64_t ends = TransitionAt(end, year, dst_offset);
    walk = {t, year_start + edge, year_end - edge, begins > ends};
    walk.Changes(begins, ends);
  } else {
    // Near New Year a neighbouring year's changes may come first.
    walk = day_of_year < kYearEdgeDays ? Walk{t, year_start, year_start + edge, false}
                                       : Walk{t, year_end - edge, year_end, false};
    for (const Year& y : {year.Previous(date.year), year, year.Next(date.year)}) {
      walk.Changes(TransitionAt(start, y, std_offset), TransitionAt(end, y, dst_offset));
    }
  }
  return {walk.from, walk.until, walk.in_dst ? dst_offset : std_offset};
}

std::optional<PosixRule> ParsePosixRule(std::string_view text) {
  Parser parser(text);
  PosixRule rule;
  if (!parser.Name()) return std::nullopt;
  // POSIX offsets count west of UTC.
  const std::optional<std::int32_t> std_west = parser.Duration(24);
  if (!std_west) return std::nullopt;
  rule.std_offset = -*std_west;
  if (parser.AtEnd()) return rule;

  if (!parser.Name()) return std::nullopt;
  rule.has_dst = true;
  rule.dst_offset = rule.std_offset + 3600;
  if (!parser.Peek(',')) {
    const std::optional<std::int32_t> dst_west = parser.Duration(24);
    if (!dst_west) return std::nullopt;
    rule.dst_offset = -*dst_west;
  }
  if (!parser.Consume(',')) return std::nullopt;
  const std::optional<PosixRule::Date> start = parser.Date();
  if (!start || !parser.Consume(',')) return std::nullopt;
  const std::optional<PosixRule::Date> end = parser.Date();
  if (!end || !parser.AtEnd()) return std::nullopt;
  rule.start = *start;
  rule.end = *end;
  return rule;
}

}  // namespace platform::zone
