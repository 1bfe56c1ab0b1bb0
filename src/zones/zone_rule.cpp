#include "zones/zone_rule.hpp"

#include <date/date.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>

namespace trident {

namespace {

constexpr int seconds_per_hour = 3600;
constexpr std::int64_t seconds_per_day = 86400;

// Reads a TZ text from left to right; every reader leaves the cursor past
// what it read and says whether it found what it wanted.
class RuleText {
 public:
  explicit RuleText(std::string_view text) : text_(text) {}

  bool at_end() const { return at_ == text_.size(); }
  bool next_is(char c) const { return !at_end() && text_[at_] == c; }
  bool take(char c) {
    if (!next_is(c)) return false;
    ++at_;
    return true;
  }

  // An abbreviation: three or more letters, or three or more letters,
  // digits, '+' and '-' between '<' and '>' ("<+0530>").
  bool abbreviation(std::string& name) {
    const std::size_t start = at_;
    if (take('<')) {
      while (!at_end() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                           text_[at_] == '+' || text_[at_] == '-')) {
        ++at_;
      }
      name = std::string(text_.substr(start + 1, at_ - start - 1));
      return take('>') && name.size() >= 3;
    }
    while (!at_end() && std::isalpha(static_cast<unsigned char>(text_[at_]))) ++at_;
    name = std::string(text_.substr(start, at_ - start));
    return name.size() >= 3;
  }

  // Whole digits, at least one and at most `most`.
  bool digits(int most, int& value) {
    int count = 0;
    value = 0;
    while (count < most && !at_end() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = value * 10 + (text_[at_] - '0');
      ++at_;
      ++count;
    }
    return count > 0;
  }

  // [+|-]h[:mm[:ss]] in seconds, the hours at most `most_hours`.
  bool signed_time(int most_hours, int& seconds) {
    const bool negative = take('-');
    if (!negative) take('+');
    int hours = 0;
    int minutes = 0;
    int secs = 0;
    if (!digits(3, hours) || hours > most_hours) return false;
    if (take(':')) {
      if (!digits(2, minutes) || minutes > 59) return false;
      if (take(':') && (!digits(2, secs) || secs > 59)) return false;
    }
    seconds = hours * seconds_per_hour + minutes * 60 + secs;
    if (negative) seconds = -seconds;
    return true;
  }

  // Jn, n or Mm.w.d, then an optional /time.
  bool rule_date(ZoneRuleDate& date) {
    using Form = ZoneRuleDate::Form;
    if (take('J')) {
      date.form = Form::day_without_leap;
      if (!digits(3, date.day) || date.day < 1 || date.day > 365) return false;
    } else if (take('M')) {
      date.form = Form::month_week_day;
      if (!digits(2, date.month) || date.month < 1 || date.month > 12 || !take('.')) return false;
      if (!digits(1, date.week) || date.week < 1 || date.week > 5 || !take('.')) return false;
      if (!digits(1, date.weekday) || date.weekday > 6) return false;
    } else {
      date.form = Form::day_from_zero;
      if (!digits(3, date.day) || date.day > 365) return false;
    }
    // The zone files write times of change from -167 h to 167 h.
    return !take('/') || signed_time(167, date.time_seconds);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Days from 1970-01-01 to the day of `date` in `year`.
std::int64_t day_of_change(const ZoneRuleDate& date, int year) {
  using Form = ZoneRuleDate::Form;
  const date::year y{year};
  const date::sys_days january_first{y / date::January / 1};
  date::sys_days day{};
  switch (date.form) {
    case Form::day_without_leap:
      // J60 is 1 March in every year.
      day = january_first + date::days{date.day - 1 + (y.is_leap() && date.day >= 60 ? 1 : 0)};
      break;
    case Form::day_from_zero:
      day = january_first + date::days{date.day};
      break;
    case Form::month_week_day: {
      const date::month m{static_cast<unsigned>(date.month)};
      const date::weekday wd{static_cast<unsigned>(date.weekday)};
      day = date.week == 5 ? date::sys_days{y / m / wd[date::last]}
                           : date::sys_days{y / m / wd[static_cast<unsigned>(date.week)]};
      break;
    }
  }
  return day.time_since_epoch().count();
}

// A change of the clock: its instant in UT seconds and whether daylight
// time runs after it.
struct Change {
  std::int64_t unix_seconds = 0;
  bool to_daylight = false;
};

}  // namespace

std::optional<ZoneRule> parse_zone_rule(std::string_view text) {
  RuleText reader(text);
  ZoneRule rule;
  int west = 0;
  // POSIX offsets are at most 24 h.
  if (!reader.abbreviation(rule.standard_abbreviation) || !reader.signed_time(24, west)) {
    return std::nullopt;
  }
  rule.standard_offset_seconds = -west;
  if (reader.at_end()) return rule;
  if (!reader.abbreviation(rule.daylight_abbreviation)) return std::nullopt;
  // Daylight time is an hour ahead of standard time unless it says otherwise.
  rule.daylight_offset_seconds = rule.standard_offset_seconds + seconds_per_hour;
  if (!reader.next_is(',')) {
    if (!reader.signed_time(24, west)) return std::nullopt;
    rule.daylight_offset_seconds = -west;
  }
  if (!reader.take(',') || !reader.rule_date(rule.daylight_start) || !reader.take(',') ||
      !reader.rule_date(rule.daylight_end) || !reader.at_end()) {
    return std::nullopt;
  }
  return rule;
}

ZoneOffset zone_rule_offset(const ZoneRule& rule, std::int64_t unix_seconds) {
  const ZoneOffset standard{rule.standard_offset_seconds, rule.standard_abbreviation};
  if (rule.daylight_abbreviation.empty()) return standard;
  const ZoneOffset daylight{rule.daylight_offset_seconds, rule.daylight_abbreviation};

  // The year of the instant on standard time; the changes of the years on
  // either side are taken too, as a change may fall up to a week outside
  // its year (a time of change of 167 h) and the southern hemisphere's
  // summer spans the new year.
  const date::sys_seconds instant{std::chrono::seconds{unix_seconds + standard.seconds}};
  const int year = static_cast<int>(date::year_month_day{date::floor<date::days>(instant)}.year());
  std::array<Change, 6> changes{};
  for (int k = 0; k < 3; ++k) {
    const int y = year - 1 + k;
    changes[2 * k] = {day_of_change(rule.daylight_start, y) * seconds_per_day +
                          rule.daylight_start.time_seconds - standard.seconds,
                      true};
    changes[2 * k + 1] = {day_of_change(rule.daylight_end, y) * seconds_per_day +
                              rule.daylight_end.time_seconds - daylight.seconds,
                          false};
  }
  // In time order; changes at one instant keep the order of their years,
  // so that where daylight time runs all year ("EST5EDT,0/0,J365/25") a
  // year's start follows the last year's end.
  std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
    return a.unix_seconds < b.unix_seconds;
  });
  bool daylight_runs = false;
  for (const Change& change : changes) {
    if (change.unix_seconds <= unix_seconds) daylight_runs = change.to_daylight;
  }
  return daylight_runs ? daylight : standard;
}

}  // namespace trident
