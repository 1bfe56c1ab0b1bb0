// Triton's greatest elongations: each a local maximum of the separation to
// the minute, eastern and western in turn half a revolution apart, and each
// the same as the `ephemeris` row for its minute.

#include "observer/elongations.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line/commands.hpp"
#include "observer/number_format.hpp"
#include "observer/observer_instant.hpp"
#include "time/instant_text.hpp"

namespace trident {
namespace {

// Half of Triton's 5.877-day revolution, in days, and how far the spacing of
// two elongations may stray from it (the orbit is seen as an ellipse that
// turns slowly and Neptune moves on).
constexpr double half_revolution_days = 5.877 / 2;
constexpr double spacing_tolerance_days = 0.15;

std::vector<Elongation> elongations_between(const char* start, const char* end, bool light_time) {
  std::vector<Elongation> found;
  find_elongations(parse_instant(start).value, parse_instant(end).value, light_time,
                   [&](const Elongation& e) {
                     found.push_back(e);
                     return true;
                   });
  return found;
}

double separation_at(std::int64_t minute, bool light_time) {
  return observe_instant(t_at_minute(minute), light_time).moons[0].separation;
}

struct SearchCase {
  const char* name;
  const char* start;
  const char* end;
  bool light_time;
};
const SearchCase searches[] = {
    {"autumn_2024", "2024-09-01", "2024-11-01", false},
    {"autumn_2024_light_time", "2024-09-01", "2024-11-01", true},
    {"across_the_calendar_reform", "1582-09-20", "1582-10-30", false},
    {"year_minus_3000", "-3000-06-01", "-3000-07-01", false},
};

class Elongations : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Elongations, MaximaToTheMinuteInTurnHalfARevolutionApart) {
  const SearchCase& c = GetParam();
  const std::vector<Elongation> found = elongations_between(c.start, c.end, c.light_time);
  const double days = (parse_instant(c.end).value - parse_instant(c.start).value) * 36525;
  // Every half revolution, less one at either end at most.
  ASSERT_GE(found.size(), static_cast<std::size_t>(days / half_revolution_days) - 1);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Elongation& e = found[i];
    SCOPED_TRACE(instant_label(e.row.times.jd_now).date + " " +
                 instant_label(e.row.times.jd_now).ut);
    EXPECT_EQ(e.row.t_now, t_at_minute(e.minute));
    EXPECT_GE(e.triton().separation, separation_at(e.minute - 1, c.light_time));
    EXPECT_GE(e.triton().separation, separation_at(e.minute + 1, c.light_time));
    EXPECT_EQ(e.east, e.triton().east > 0);
    if (i > 0) {
      EXPECT_NE(e.east, found[i - 1].east);
      const double spacing = (e.minute - found[i - 1].minute) / 1440.0;
      EXPECT_NEAR(spacing, half_revolution_days, spacing_tolerance_days);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Spans, Elongations, ::testing::ValuesIn(searches),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> csv_rows(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) rows.push_back(line);
  return rows;
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// What a user does: take each reported date and UT to `trident ephemeris`
// and read the separation there. It is the same number to the last digit.
TEST(ElongationsCommand, EachSeparationIsThatOfTheEphemerisRow) {
  for (const bool light_time : {false, true}) {
    std::vector<std::string> args = {"--start", "2024-09-01", "--end", "2024-09-20", "--csv"};
    args.push_back(light_time ? "--light-time" : "--geometric");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run_elongations_command(args, out, err), 0) << err.str();
    const std::vector<std::string> rows = csv_rows(out.str());
    ASSERT_GE(rows.size(), 6u);
    for (const std::string& row : rows) {
      const std::vector<std::string> elongation = fields_of(row);
      std::vector<std::string> ephemeris_args = {"--start", elongation[1] + "T" + elongation[2],
                                                 "--count", "1", "--csv"};
      ephemeris_args.push_back(light_time ? "--light-time" : "--geometric");
      std::ostringstream table;
      ASSERT_EQ(run_ephemeris_command(ephemeris_args, table, err), 0) << err.str();
      const std::vector<std::string> ephemeris = fields_of(csv_rows(table.str()).at(0));
      EXPECT_EQ(ephemeris[0], elongation[0]) << row;   // jd
      EXPECT_EQ(ephemeris[9], elongation[5]) << row;   // separation
      EXPECT_EQ(ephemeris[10], elongation[6]) << row;  // position angle
      EXPECT_EQ(ephemeris[7], elongation[7]) << row;   // east
    }
  }
}

// An elongation on the very first or last minute of the span is found: the
// samples reach beyond both ends.
TEST(ElongationsCommand, FoundOnTheSpansEdges) {
  const std::vector<Elongation> month = elongations_between("2024-09-01", "2024-10-01", false);
  ASSERT_FALSE(month.empty());
  const Elongation& some = month[month.size() / 2];
  const double t = t_at_minute(some.minute);
  std::vector<std::int64_t> found;
  find_elongations(t, t, false, [&](const Elongation& e) {
    found.push_back(e.minute);
    return true;
  });
  EXPECT_EQ(found, std::vector<std::int64_t>{some.minute});
  // A minute later there is none.
  found.clear();
  find_elongations(t_at_minute(some.minute + 1), t_at_minute(some.minute + 1), false,
                   [&](const Elongation& e) {
                     found.push_back(e.minute);
                     return true;
                   });
  EXPECT_TRUE(found.empty());
}

TEST(ElongationsCommand, AlignedTable) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(run_elongations_command({"--start", "2024-09-01", "--end", "2024-09-05"}, out, err), 0);
  std::istringstream lines(out.str());
  std::string moons;
  std::string header;
  std::string first;
  std::getline(lines, moons);
  EXPECT_EQ(moons.rfind("Moons as a telescope shows them", 0), 0u) << moons;
  std::getline(lines, header);
  std::getline(lines, first);
  // The first eastern elongation of September 2024, north-east of Neptune.
  EXPECT_NE(first.find("2024-09-01"), std::string::npos) << first;
  EXPECT_NE(first.find("  E  "), std::string::npos) << first;
  for (const char* heading : {"sep\"", "PA", "east\"", "north\""}) {
    const std::size_t end = header.find(heading) + std::string(heading).size();
    EXPECT_NE(first[end - 1], ' ') << heading;
  }
}

}  // namespace
}  // namespace trident
