#include "platform/zone/posix_rule.h"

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

// Local midnight of the rule date in the given year, in days since 1970.
std::int64_t RuleDay(const PosixRule::Date& date, int year) {
  const std::int64_t jan1 = DaysFromCivil({year, 1, 1});
  switch (date.kind) {
    case PosixRule::Date::Kind::kJulianNoLeap:
      return jan1 + date.day - 1 + (date.day >= 60 && IsLeapYear(year) ? 1 : 0);
    case PosixRule::Date::Kind::kDayOfYear:
      return jan1 + date.day;
    case PosixRule::Date::Kind::kMonthWeekDay:
      break;
  }
  const std::int64_t first = DaysFromCivil({year, date.month, 1});
  int day_of_month = (date.day - Weekday(first) + 7) % 7 + (date.week - 1) * 7;
  const int month_length = DaysInMonth(year, date.month);
  while (day_of_month >= month_length) day_of_month -= 7;
  return first + day_of_month;
}

// The UTC instant of a rule date, whose time of day is read on a clock that
// shows the offset in force before it.
std::int64_t TransitionAt(const PosixRule::Date& date, int year, std::int32_t offset_before) {
  return RuleDay(date, year) * kSecondsPerDay + date.time - offset_before;
}

// 400 Gregorian years: calendar and weekdays repeat, and so does every rule.
constexpr std::int64_t kCycleSeconds = 146097 * kSecondsPerDay;
constexpr std::int64_t kSafeRange = std::int64_t{1} << 40;

// A transition can lie up to 167 hours plus a day or two of offsets away from
// its own year, so within this many days of New Year a neighbouring year's
// transitions may matter.
constexpr int kYearEdgeDays = 11;

}  // namespace

std::int32_t PosixRule::OffsetAt(std::int64_t t) const {
  if (!has_dst) return std_offset;
  if (t >= kSafeRange || t <= -kSafeRange) {
    t %= kCycleSeconds;
    if (t < 0) t += kCycleSeconds;
  }

  const std::int64_t local_day = FloorDiv(t + std_offset, kSecondsPerDay);
  const int year = CivilFromDays(local_day).year;
  const std::int64_t day_of_year = local_day - DaysFromCivil({year, 1, 1});
  const int year_length = IsLeapYear(year) ? 366 : 365;

  if (day_of_year >= kYearEdgeDays && day_of_year < year_length - kYearEdgeDays) {
    // Only this year's two transitions can be the last one before t.
    const std::int64_t begins = TransitionAt(start, year, std_offset);
    const std::int64_t ends = TransitionAt(end, year, dst_offset);
    const bool in_dst = begins <= ends ? (begins <= t && t < ends) : (t < ends || t >= begins);
    return in_dst ? dst_offset : std_offset;
  }

  // Near New Year: the last transition at or before t, over three years in
  // order (within a year the earlier one first; a tie lets dst end).
  bool in_dst = false;
  for (int y = year - 1; y <= year + 1; ++y) {
    const std::int64_t begins = TransitionAt(start, y, std_offset);
    const std::int64_t ends = TransitionAt(end, y, dst_offset);
    if (begins <= ends) {
      if (begins <= t) in_dst = true;
      if (ends <= t) in_dst = false;
    } else {
      if (ends <= t) in_dst = false;
      if (begins <= t) in_dst = true;
    }
  }
  return in_dst ? dst_offset : std_offset;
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
