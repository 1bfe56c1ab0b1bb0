// `trident tonight` as a person reads it: within a terminal's width with
// local times beside UT, and those times adding to the table without
// taking anything from it.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/table_columns.hpp"
#include "command_run.hpp"

namespace trident {
namespace {

// Characters as a terminal shows them: a degree sign is one.
std::size_t characters(std::string_view line) {
  std::size_t count = 0;
  for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

struct Night {
  const char* name;
  const char* site;
  const char* start;
  const char* utc_offset;
};

// Nights with every kind of line at its widest: days after the night's date
// in either clock, west and east of Greenwich and of the date line, a reason
// without a window, a polar summer and a Neptune that never sets.
const Night nights[] = {
    {"Europe in winter", "50,10,200", "2026-12-23", "1"},
    {"America: the evening on the next day in UT", "50,-120", "2026-12-23", "-8"},
    {"west of the date line", "50,-179.9,10000", "2026-12-23", "-12"},
    {"east of the date line", "50,179.9", "2026-12-23", "14"},
    {"a local clock on the day before", "50,179.9", "2026-12-23", "-12"},
    {"near conjunction", "-35,149,600", "2026-03-15", "10"},
    {"a polar summer", "69.65,18.96,10", "2026-06-21", "2"},
    {"circumpolar in the southern winter", "-75,0", "1995-06-21", "-5.75"},
    {"the far south-west", "-89.9999,-179.9999,-500", "2026-01-10", "-9.5"},
};

// The nights' lines, with local times or in UT alone. (TRIDENT_SITE is
// unset for every test of the command line.)
std::vector<std::string> tonight(const Night& night, bool local) {
  std::vector<std::string> args = {"--site", night.site, "--start", night.start, "--nights", "4"};
  if (local) args.insert(args.end(), {"--utc-offset", night.utc_offset});
  const CommandRun r = run("tonight", args);
  EXPECT_EQ(r.status, 0) << night.name << ": " << r.err;
  return lines_of(r.out);
}

TEST(TonightLayout, EveryLineFitsATerminalWithLocalTimes) {
  for (const Night& night : nights) {
    for (const bool local : {true, false}) {
      for (const std::string& line : tonight(night, local)) {
        EXPECT_LE(characters(line), narrow_table_width) << night.name << ":\n" << line;
      }
    }
  }
}

TEST(TonightLayout, ALongZoneNameFitsATerminal) {
  // Among the longest names of the zone database; the note on the day
  // after would carry the line of the clocks to 105 characters.
  const CommandRun r = run("tonight", {"--site", "-34.6,-58.4", "--start", "2026-12-23", "--tz",
                                       "America/Argentina/Buenos_Aires"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("America/Argentina/Buenos_Aires in brackets,\n+1 on the day after"),
            std::string::npos)
      << r.out;
  for (const std::string& line : lines_of(r.out)) {
    EXPECT_LE(characters(line), narrow_table_width) << line;
  }
}

// The lines with the moon-free part of a window back on the Moon's line,
// wherever the table broke it to fit a terminal: after "moon-free" and
// after a comma between its parts.
std::vector<std::string> moon_free_joined(const std::vector<std::string>& lines) {
  const std::string indent(11, ' ');
  std::vector<std::string> joined;
  for (const std::string& line : lines) {
    const bool under = line.size() > indent.size() && line.rfind(indent, 0) == 0;
    if (under && line.rfind(indent + "moon-free ", 0) == 0) {
      joined.back() += "; " + line.substr(indent.size());
    } else if (under && std::isdigit(static_cast<unsigned char>(line[indent.size()]))) {
      joined.back() += " " + line.substr(indent.size());
    } else {
      joined.push_back(line);
    }
  }
  return joined;
}

// Each local time in brackets is its UT moved by the offset, its day counted
// from the night's date as the UT's is; without the brackets, and with the
// Sun's morning back on its evening's line and the moon-free part back on
// the Moon's (in either table), the nights are those of the table in UT
// alone.
TEST(TonightLayout, LocalTimesAddToTheNightsWithoutTakingAnything) {
  const std::regex clock_pair(R"((\d\d):(\d\d)([+-]\d+)? \((\d\d):(\d\d)([+-]\d+)?\))");
  const std::regex local_clock(R"( \(\d\d:\d\d([+-]\d+)?\))");
  for (const Night& night : nights) {
    const std::vector<std::string> ut_only = moon_free_joined(tonight(night, false));
    const std::vector<std::string> local = tonight(night, true);
    const double offset_minutes = std::atof(night.utc_offset) * 60;
    int pairs = 0;
    std::vector<std::string> without_local;
    for (const std::string& line : local) {
      for (std::sregex_iterator m(line.begin(), line.end(), clock_pair), end; m != end; ++m) {
        const auto minutes = [&](int hours, int minutes, int days) {
          const std::string h = (*m)[hours], mm = (*m)[minutes], d = (*m)[days];
          return std::stoi(h) * 60 + std::stoi(mm) + (d.empty() ? 0 : std::stoi(d)) * 1440;
        };
        EXPECT_EQ(minutes(4, 5, 6) - minutes(1, 2, 3), offset_minutes)
            << night.name << ": " << line;
        ++pairs;
      }
      const std::string plain = std::regex_replace(line, local_clock, "");
      if (plain.rfind("           -18° ", 0) == 0) {
        without_local.back() += "  |  " + plain.substr(11);
      } else {
        without_local.push_back(plain);
      }
    }
    without_local = moon_free_joined(without_local);
    EXPECT_GT(pairs, 0) << night.name;
    // The header says which clocks: its second line only.
    ASSERT_EQ(without_local.size(), ut_only.size()) << night.name;
    for (std::size_t i = 0; i < ut_only.size(); ++i) {
      if (i == 1) {
        EXPECT_EQ(ut_only[1], "Times UT, +1 on the day after the night's date.") << night.name;
        EXPECT_EQ(local[1].rfind("Times UT, local UT", 0), 0u) << night.name;
        continue;
      }
      EXPECT_EQ(without_local[i], ut_only[i]) << night.name;
    }
  }
}

}  // namespace
}  // namespace trident
