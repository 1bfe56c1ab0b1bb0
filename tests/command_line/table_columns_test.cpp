// The aligned ephemeris table's choice of columns: the names read into
// columns, the whole table exactly as it was before a choice was offered
// (with the Moon's columns since), the default that fits a terminal,
// headings over their values, and the Moon's columns.

#include "command_line/table_columns.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/commands.hpp"
#include "command_line/ephemeris_options.hpp"
#include "command_run.hpp"

namespace trident {
namespace {

using Column = EphemerisColumn;

// Columns become bits ORed together, so the order of the list and any repeats leave no trace:
// {date, ut} and {ut, date} give equal choices. That makes it the yardstick for what read_columns
// returns.
ColumnChoice choice_of(const std::vector<Column>& columns) {
  // The zero matters: ColumnChoice{} holds the default columns, as a test below checks, and
  // starting from it would mix them into every expected choice.
  ColumnChoice choice{0};
  for (const Column column : columns) choice.columns |= column_bit(column);
  return choice;
}

// The ephemeris of a command line, with the columns `names` chooses.
std::string ephemeris_with(const std::vector<std::string>& args, std::string_view names) {
  // The checks in this helper are EXPECT, not ASSERT, because ASSERT can only return from a void
  // function. After a failed parse it therefore carries on, and the caller still gets whatever was
  // written.
  ParseResult<EphemerisOptions> options = parse_ephemeris_options(args);
  EXPECT_TRUE(options.ok()) << options.error;
  const ParseResult<ColumnChoice> choice = read_columns(names);
  EXPECT_TRUE(choice.ok()) << choice.error;
  // The choice replaces the parsed one, so `args` needs no --columns of its own and one set of
  // arguments can be written with several choices.
  options.value.columns = choice.value;
  std::ostringstream out;
  std::ostringstream err;
  // The table and the errors go to separate streams; the error text appears only as the
  // explanation of a status other than 0.
  EXPECT_EQ(write_ephemeris(options.value, out, err), 0) << err.str();
  return out.str();
}

// Characters as a terminal shows them: a degree sign is one.
std::size_t characters(std::string_view line) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have 10 as their top bits, so the mask leaves 0x80 for them and they
  // are not counted. The degree sign is the bytes C2 B0: C2 masks to C0 and counts, B0 masks to 80
  // and does not, which makes one character.
  for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Altitude belongs to the default choice even when no site is given; it is dropped as the table is
// written, not here. A change to the default has to be made here and in the exact table and
// headings expected further down.
const std::vector<Column> default_columns = {Column::date,
                                             Column::ut,
                                             Column::triton_east,
                                             Column::triton_north,
                                             Column::triton_separation,
                                             Column::triton_angle,
                                             Column::triton_side,
                                             Column::nereid_separation,
                                             Column::nereid_angle,
                                             Column::nereid_side,
                                             Column::altitude};

// Each text is read and compared with the choice built from its expected columns. Both sides are
// sets of bits, so "ut,date" must equal {date, ut}; the order in which columns are printed shows
// in the tests that write a table.
TEST(ColumnChoice, NamesReadIntoColumnsInTheTablesOrder) {
  std::vector<Column> all;
  // Counts on the enumerators running from 0 to ephemeris_column_count - 1 without a gap. A column
  // added within that count joins this list by itself, and "all" is then expected to include it.
  for (int i = 0; i < ephemeris_column_count; ++i) all.push_back(static_cast<Column>(i));
  struct Case {
    const char* name;
    const char* text;
    std::vector<Column> columns;
  };
  // Names add up as a union: "all,jd" is no more than all, and "triton-pa,triton,triton-side" is
  // the same six columns as "triton" alone. Some names stand for two columns, such as
  // triton-offsets for east and north, or place for right ascension and declination of date.
  const Case cases[] = {
      {"the default by its name", "default", default_columns},
      {"every column", "all", all},
      {"all with more", "all,jd", all},
      {"two columns", "date,ut", {Column::date, Column::ut}},
      {"named out of the table's order", "ut,date", {Column::date, Column::ut}},
      {"blanks around the names", " date ,\tut  ", {Column::date, Column::ut}},
      {"a name twice", "alt,alt", {Column::altitude}},
      {"a moon's whole group",
       "nereid",
       {Column::nereid_mag, Column::nereid_east, Column::nereid_north, Column::nereid_separation,
        Column::nereid_angle, Column::nereid_side}},
      {"a part of a moon inside its group too",
       "triton-pa,triton,triton-side",
       {Column::triton_mag, Column::triton_east, Column::triton_north, Column::triton_separation,
        Column::triton_angle, Column::triton_side}},
      {"a moon's parts",
       "triton-offsets,nereid-mag,nereid-sep",
       {Column::triton_east, Column::triton_north, Column::nereid_mag, Column::nereid_separation}},
      {"the sky's pairs and singles",
       "place,j2000,mag,diam",
       {Column::ra_of_date, Column::dec_of_date, Column::ra_j2000, Column::dec_j2000,
        Column::neptune_mag, Column::diameter}},
      {"the Moon's group with one of its own",
       "moon-lit,moon",
       {Column::moon_altitude, Column::moon_lit, Column::moon_distance}},
      {"the Moon's singles", "moon-dist,moon-alt", {Column::moon_altitude, Column::moon_distance}},
      {"Neptune's own and the site's",
       "jd,dist,pole,az,airmass,sun",
       {Column::jd, Column::distance, Column::pole_angle, Column::azimuth, Column::airmass,
        Column::sun_altitude}},
  };
  for (const Case& c : cases) {
    const ParseResult<ColumnChoice> read = read_columns(c.text);
    // A failed read has no choice worth comparing, so the test stops here; the case's name and the
    // reader's own error say which text was refused.
    ASSERT_TRUE(read.ok()) << c.name << ": " << read.error;
    EXPECT_EQ(read.value, choice_of(c.columns)) << c.name;
  }
  // Without --columns the table has the default.
  EXPECT_EQ(ColumnChoice{}, choice_of(default_columns));
  // The options carry a choice of their own, and its initial value has to agree with that of a
  // bare ColumnChoice.
  EXPECT_EQ(EphemerisOptions{}.columns, choice_of(default_columns));
}

// Two kinds of message are expected. A name that isn't known is quoted alone, without the blanks
// around it, so "date, ut, sep" reports 'sep'. A comma with nothing on one side has the whole text
// quoted as it was typed, as in ', date'.
TEST(ColumnChoice, AnUnknownOrEmptyNameIsOneLineNamingIt) {
  // Written out by hand rather than taken from column_names_text(), so that a name added, lost or
  // moved shows up as a failure. The expected errors below are built from it.
  const std::string known =
      "jd, date, ut, dist, pole, triton, triton-mag, triton-offsets, triton-sep, triton-pa, "
      "triton-side, nereid, nereid-mag, nereid-offsets, nereid-sep, nereid-pa, nereid-side, "
      "place, j2000, mag, diam, alt, az, airmass, sun, moon, moon-alt, moon-lit, moon-dist, "
      "default or all";
  EXPECT_EQ(column_names_text(), known);
  struct Case {
    const char* name;
    const char* text;
    std::string error;
  };
  // Text that is empty or all blanks has no comma to complain of, so it gets the message for an
  // unknown name, with its blanks kept in the quotes. The escape byte must come back as the four
  // visible characters \x1B, so that an error cannot send control sequences to the terminal.
  const Case cases[] = {
      {"unknown", "foo", "--columns wants names from " + known + ", got 'foo'"},
      {"unknown after known ones", "date, ut, sep",
       "--columns wants names from " + known + ", got 'sep'"},
      {"names are lower case", "Date", "--columns wants names from " + known + ", got 'Date'"},
      {"a blank inside a name", "triton sep",
       "--columns wants names from " + known + ", got 'triton sep'"},
      {"a terminal's escape", "\x1b[2J",
       "--columns wants names from " + known + ", got '\\x1B[2J'"},
      {"empty", "", "--columns wants names from " + known + ", got ''"},
      {"only blanks", "  ", "--columns wants names from " + known + ", got '  '"},
      {"two commas", "date,,ut",
       "--columns wants a name before and after every comma, got 'date,,ut'"},
      {"a comma at the end", "date,",
       "--columns wants a name before and after every comma, got 'date,'"},
      {"a blank between commas", ", date",
       "--columns wants a name before and after every comma, got ', date'"},
  };
  for (const Case& c : cases) {
    const ParseResult<ColumnChoice> read = read_columns(c.text);
    EXPECT_FALSE(read.ok()) << c.name;
    EXPECT_EQ(read.error, c.error) << c.name;
  }
  // The second argument is the option's name as the message gives it, in place of --columns.
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the error begins with this text.
  EXPECT_EQ(read_columns("bogus", "--cols").error.rfind("--cols wants names from jd, ", 0), 0u);
}

// `all` writes the table as it was before columns could be chosen, byte for
// byte: these are that program's lines, with the Moon's three columns, which
// came after, in a table with a site.
TEST(ColumnChoice, AllIsTheWholeTable) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* before;
  };
  // Each case brings out a different shape of the table. Without a site the Moon's and the site's
  // columns are missing; with one, the row where Neptune stands at -37.92 has a dash for its
  // airmass; in the year -0044 the sky's columns are dashes, and the minus sign makes the date one
  // character wider.
  const Case cases[] = {
      {"at the instant, without a site",
       {"--start", "2024-09-01", "--step", "6", "--count", "3", "--geometric"},
       "Moons where they are at the instant (geometric), not as a telescope shows them.\n"
       "                                                          Triton                           "
       "                    Nereid\n"
       "              JD  date         UT       dist AU  pole PA     mag     east\"    north\"     "
       "sep\"      PA  side       mag     east\"    north\"     sep\"      PA  side       RA date  "
       " Dec date    RA J2000  Dec J2000   mag  diam\"\n"
       "   2460554.50000  2024-09-01   00:00  28.985652   314.20   13.45      3.10     15.19    "
       "15.51   11.54  front    18.69    366.26    219.49   426.99   59.07  behind  23:58:38.1  "
       "-01:35:15  23:57:21.1  -01:43:37   7.7   2.36\n"
       "   2460554.75000  2024-09-01   06:00  28.984283   314.20   13.45      5.68     15.41    "
       "16.42   20.22  front    18.69    366.21    219.39   426.89   59.07  behind  23:58:36.7  "
       "-01:35:25  23:57:19.7  -01:43:46   7.7   2.36\n"
       "   2460555.00000  2024-09-01   12:00  28.982932   314.20   13.45      7.85     14.54    "
       "16.52   28.37  behind   18.69    366.15    219.29   426.79   59.08  behind  23:58:35.3  "
       "-01:35:34  23:57:18.3  -01:43:56   7.7   2.36\n"},
      {"with a site, Neptune set in one row",
       {"--start", "2026-12-23T19:00", "--step", "9", "--count", "3", "--site", "50,10,200"},
       "Seen from 50.0000° N, 10.0000° E, 200 m.\n"
       "Moons as a telescope shows them: one light-time earlier (--geometric for the instant).\n"
       "                                                          Triton                           "
       "                    Nereid\n"
       "              JD  date         UT       dist AU  pole PA     mag     east\"    north\"     "
       "sep\"      PA  side       mag     east\"    north\"     sep\"      PA  side       RA date  "
       " Dec date    RA J2000  Dec J2000   mag  diam\"  Moon alt   lit  Moon-Nep     alt      az  "
       "airmass  Sun alt\n"
       "   2461398.29167  2026-12-23   19:00  29.912933   313.38   13.52     -6.13    -15.14    "
       "16.33  202.05  behind   18.76     31.09      5.78    31.62   79.46  front   00:08:14.9  "
       "-00:36:49  00:06:51.4  -00:45:53   7.8   2.29     38.61  1.00     87.13   34.99  211.39    "
       "1.740   -33.76\n"
       "   2461398.66667  2026-12-24   04:00  29.919441   313.38   13.52     -8.77    -13.11    "
       "15.78  213.77  front    18.76     28.46      4.54    28.82   80.93  front   00:08:15.5  "
       "-00:36:44  00:06:51.9  -00:45:49   7.8   2.29     33.26  1.00     91.67  -37.92  335.15    "
       "    -   -30.31\n"
       "   2461399.04167  2026-12-24   13:00  29.925949   313.38   13.52    -10.01     -9.01    "
       "13.47  228.02  front    18.76     25.82      3.30    26.03   82.71  front   00:08:16.0  "
       "-00:36:40  00:06:52.4  -00:45:44   7.8   2.29    -12.94  1.00     98.26   15.94  110.88    "
       "3.595    13.28\n"},
      {"before the sky's years, at J2000, with both notes",
       {"--start", "-0044-03-15", "--count", "2", "--step", "12", "--frame", "j2000"},
       "Moons as a telescope shows them: one light-time earlier (--geometric for the instant).\n"
       "Offsets and position angles are measured from the J2000 north.\n"
       "Nereid outside 1850-2100 is from the view's theory, tens of arc-seconds off: its fitted "
       "theory holds from 1850 to 2100.\n"
       "                                                          Triton                           "
       "                    Nereid\n"
       "              JD  date         UT       dist AU  pole PA     mag     east\"    north\"     "
       "sep\"      PA  side       mag     east\"    north\"     sep\"      PA  side       RA date  "
       " Dec date    RA J2000  Dec J2000   mag  diam\"\n"
       "   1705060.50000  -0044-03-15  00:00  29.864596    21.18   13.54     12.25     -6.66    "
       "13.94  118.51  behind   18.78     56.71     -3.31    56.81   93.34  behind           -     "
       "     -           -          -     -      -\n"
       "   1705061.00000  -0044-03-15  12:00  29.872611    21.18   13.54      8.54     -1.37     "
       "8.65   99.13  behind   18.78     57.98     -4.42    58.15   94.35  behind           -      "
       "    -           -          -     -      -\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ephemeris_with(c.args, "all"), c.before) << c.name;
    // Whatever the choice, the CSV keeps every column.
    std::vector<std::string> csv = c.args;
    // Added to a copy, since the table above and the CSV here must come from the same arguments.
    csv.push_back("--csv");
    // The command run without --columns is the reference. A narrow choice and the full one must
    // both match it, so a choice that reached the CSV would fail at least one of the two
    // comparisons.
    EXPECT_EQ(ephemeris_with(csv, "date,triton-sep"), run("ephemeris", csv).out) << c.name;
    EXPECT_EQ(ephemeris_with(csv, "all"), run("ephemeris", csv).out) << c.name;
  }
}

TEST(ColumnChoice, TheDefaultFitsATerminal) {
  // Goes through the command with no --columns, so it tests the default a user meets, not a choice
  // set by ephemeris_with.
  const CommandRun site = run("ephemeris", {"--start", "2026-12-23T19:00", "--step", "9", "--count",
                                            "3", "--site", "50,10,200"});
  ASSERT_EQ(site.status, 0) << site.err;
  // The arguments are those of the case with a site in the whole table, so the values kept here
  // must be the same ones: the first row has -6.13, -15.14 and 16.33 in both.
  EXPECT_EQ(
      site.out,
      "Seen from 50.0000° N, 10.0000° E, 200 m.\n"
      "Moons as a telescope shows them: one light-time earlier (--geometric for the instant).\n"
      "                      Triton                                       Nereid\n"
      "  date         UT        east\"    north\"     sep\"      PA  side       sep\"      PA  "
      "side       alt\n"
      "  2026-12-23   19:00     -6.13    -15.14    16.33  202.05  behind    31.62   79.46  front   "
      " 34.99\n"
      "  2026-12-24   04:00     -8.77    -13.11    15.78  213.77  front     28.82   80.93  front   "
      "-37.92\n"
      "  2026-12-24   13:00    -10.01     -9.01    13.47  228.02  front     26.03   82.71  front   "
      " 15.94\n");
  // Every line of the default output within 100 characters, the notes above
  // the table too, with or without a site, wherever the values are widest.
  const std::vector<std::string> command_lines[] = {
      {"--start", "2024-09-01", "--step", "6", "--count", "8"},
      {"--start", "2024-09-01", "--count", "4", "--geometric", "--frame", "j2000"},
      {"--start", "-0044-03-15", "--count", "3", "--step", "-7"},
      {"--start", "1600-01-01", "--count", "3", "--site", "-89.9999,-179.9999,-500", "--frame",
       "j2000"},
      {"--start", "2026-12-23T17:00", "--step", "0.5", "--count", "48", "--site", "50,10,200"},
      {"--start", "JD2461398.5", "--step", "1000", "--count", "30", "--site", "-35,149,600"},
  };
  // args[1] labels the failures, so each command line has to begin with --start and its value.
  for (const std::vector<std::string>& args : command_lines) {
    const CommandRun r = run("ephemeris", args);
    ASSERT_EQ(r.status, 0) << args[1] << ": " << r.err;
    for (const std::string& line : lines_of(r.out)) {
      // Measured in characters rather than bytes: the "Seen from" note has two degree signs, and
      // counting bytes would make it two longer than it looks.
      EXPECT_LE(characters(line), narrow_table_width) << args[1] << ": " << line;
    }
  }
}

// Headings stand over their values: a right-aligned heading ends where its
// values end, a left-aligned one (date, UT, side) begins where they begin,
// and each moon's name stands over its columns, clear of its neighbours'.
TEST(ColumnChoice, HeadingsStandOverTheirValues) {
  struct Case {
    const char* columns;
    bool site;
    std::vector<std::string> headings;  // "[Triton]" before the moon's first
  };
  // The headings are listed in the table's order, whatever the order of the names: "nereid,jd"
  // expects JD first. A bracketed moon is not a heading of this line but marks which heading its
  // name must stand over on the line above.
  const Case cases[] = {
      {"default",
       true,
       {"date", "UT", "[Triton]", "east\"", "north\"", "sep\"", "PA", "side", "[Nereid]", "sep\"",
        "PA", "side", "alt"}},
      {"default",
       false,
       {"date", "UT", "[Triton]", "east\"", "north\"", "sep\"", "PA", "side", "[Nereid]", "sep\"",
        "PA", "side"}},
      {"all",
       true,
       {"JD",      "date",     "UT",   "dist AU",  "pole PA",  "[Triton]", "mag",       "east\"",
        "north\"", "sep\"",    "PA",   "side",     "[Nereid]", "mag",      "east\"",    "north\"",
        "sep\"",   "PA",       "side", "RA date",  "Dec date", "RA J2000", "Dec J2000", "mag",
        "diam\"",  "Moon alt", "lit",  "Moon-Nep", "alt",      "az",       "airmass",   "Sun alt"}},
      {"nereid,jd", false, {"JD", "[Nereid]", "mag", "east\"", "north\"", "sep\"", "PA", "side"}},
      {"sun,nereid-side,triton-side", true, {"[Triton]", "side", "[Nereid]", "side", "Sun alt"}},
      {"triton-pa,mag,diam", true, {"[Triton]", "PA", "mag", "diam\""}},
      // Without a site the site's columns are left out; without a moon, the
      // line of the moons' names.
      {"date,ut,place,alt,az", false, {"date", "UT", "RA date", "Dec date"}},
  };
  // `begin` is the index of the first character and `end` is one past the last. They are byte
  // offsets, which serve as screen positions because the headings and rows hold no degree sign.
  struct Heading {
    std::string text;
    std::size_t begin;
    std::size_t end;
  };
  // The words of a line set apart by two blanks or more.
  const auto headings_of = [](const std::string& line) {
    std::vector<Heading> found;
    std::size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos) {
      // One blank belongs to the heading, as in "RA date" or "Moon alt"; two end it. In "  date
      // UT" the first word starts at 2 and its gap is at 6, giving {date, 2, 6}, and the search
      // from 6 then finds UT at 15.
      const std::size_t gap = line.find("  ", at);
      const std::size_t end = gap == std::string::npos ? line.size() : gap;
      found.push_back({line.substr(at, end - at), at, end});
      at = line.find_first_not_of(' ', end);
    }
    return found;
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--start", "2026-12-23T19:00", "--step", "9", "--count", "3"};
    if (c.site) args.insert(args.end(), {"--site", "50,10,200"});
    const std::vector<std::string> lines = lines_of(ephemeris_with(args, c.columns));
    // The least a table can have: the note on which moons, the headings and three rows. The
    // indices counted back from the end below depend on it.
    ASSERT_GE(lines.size(), 5u) << c.columns;
    // Matches --count 3. Counting from the end keeps the positions right however many notes stand
    // above: the headings are the fourth line from the end and the moons' names, if present, the
    // fifth.
    const std::vector<std::string> rows(lines.end() - 3, lines.end());
    const std::vector<Heading> headings = headings_of(lines[lines.size() - 4]);
    std::vector<std::string> expected;
    std::vector<std::string> titles;
    std::vector<std::size_t> first_of_title;
    for (const std::string& h : c.headings) {
      if (h[0] == '[') {
        titles.push_back(h.substr(1, h.size() - 2));
        // The size so far is the index the next heading will get, which is the moon's first. For
        // the default with a site, date and UT come before Triton, so it gets 2, and Nereid gets 7
        // after Triton's five.
        first_of_title.push_back(expected.size());
      } else {
        expected.push_back(h);
      }
    }
    std::vector<std::string> texts;
    for (const Heading& h : headings) texts.push_back(h.text);
    // Has to stop the case on a mismatch, because the checks below use positions in `expected` as
    // indices into `headings`.
    ASSERT_EQ(texts, expected) << c.columns;
    for (const std::string& row : rows) {
      for (const Heading& h : headings) {
        const bool left = h.text == "date" || h.text == "UT" || h.text == "side";
        // The column where a value must touch its heading: the first character for a left-aligned
        // heading, the last for a right-aligned one. The value has to have a character there and a
        // blank, or the end of the row, just outside it.
        const std::size_t edge = left ? h.begin : h.end - 1;
        // Guards the reading of row[edge], since a row may be shorter than the line of headings.
        ASSERT_LT(edge, row.size()) << c.columns << ": " << h.text << "\n" << row;
        EXPECT_NE(row[edge], ' ') << c.columns << ": " << h.text << "\n" << row;
        if (left) {
          // Reads one place to the left, so a left-aligned heading may not start at the very edge
          // of the line; the tables' leading blanks see to that.
          EXPECT_EQ(row[h.begin - 1], ' ') << c.columns << ": " << h.text << "\n" << row;
        } else {
          // The last value ends the row, so there may be nothing after it to look at. A lone dash
          // for a missing value passes as well, as long as it is right-aligned.
          EXPECT_TRUE(h.end == row.size() || row[h.end] == ' ')
              << c.columns << ": " << h.text << "\n"
              << row;
        }
      }
    }
    if (titles.empty()) {
      EXPECT_EQ(lines.size(), 5u) << c.columns;  // which moons, the names, the rows
      // With no moon chosen, the fifth line from the end is the note on which moons and must not
      // be read as their names.
      continue;
    }
    const std::vector<Heading> found = headings_of(lines[lines.size() - 5]);
    ASSERT_EQ(found.size(), titles.size()) << c.columns;
    for (std::size_t k = 0; k < titles.size(); ++k) {
      EXPECT_EQ(found[k].text, titles[k]) << c.columns;
      const std::size_t first = first_of_title[k];
      // Where the next moon's columns start; for the last moon it is the number of headings, which
      // the check on `next` below keeps from being used as an index.
      const std::size_t next = k + 1 < titles.size() ? first_of_title[k + 1] : expected.size();
      // Past the heading before the moon's columns, from their first one's
      // place, and clear of the heading after them.
      if (first > 0) {
        EXPECT_GT(found[k].begin, headings[first - 1].end) << c.columns;
      }
      // At or before, not exactly at: a right-aligned heading can be narrower than its column, so
      // the name may start to its left. In the default table UT ends at 17 and east" begins at 25,
      // which leaves 18 to 25 for the start of "Triton".
      EXPECT_LE(found[k].begin, headings[first].begin) << c.columns << ": " << titles[k];
      if (next < headings.size()) {
        EXPECT_LT(found[k].end, headings[next].begin) << c.columns << ": " << titles[k];
      }
    }
  }
}

// The Moon from Madrid on Christmas evening 2026, rising into the window:
// its altitude, fraction lit and distance from Neptune are the CSV's values
// rounded, and a table without a site has none of them.
TEST(ColumnChoice, TheMoonsColumns) {
  const std::vector<std::string> args = {
      "--start", "2026-12-25T18:00", "--step", "1", "--count", "3", "--site", "40.42,-3.70,650"};
  // The names ask for the Moon's whole group, and the negative altitude in the first row shows
  // that a Moon below the horizon is still written with its value, not a dash.
  EXPECT_EQ(ephemeris_with(args, "date,ut,moon"),
            "Seen from 40.4200° N, 3.7000° W, 650 m.\n"
            "Moons as a telescope shows them: one light-time earlier (--geometric for the "
            "instant).\n"
            "  date         UT     Moon alt   lit  Moon-Nep\n"
            "  2026-12-25   18:00     -6.88  0.96    117.16\n"
            "  2026-12-25   19:00      2.57  0.95    117.85\n"
            "  2026-12-25   20:00     12.41  0.95    118.50\n");
  std::vector<std::string> csv_args = args;
  csv_args.push_back("--csv");
  const std::vector<std::string> csv = lines_of(run("ephemeris", csv_args).out);
  // The CSV has no notes: one line of names and three rows, so csv[3] is the 20:00 row.
  ASSERT_EQ(csv.size(), 4u);
  // The names are searched for as one string, commas included, which also fixes that the three
  // stand side by side in this order, just before `moons`.
  const std::string names = ",moon_altitude_deg,moon_fraction_lit,moon_neptune_distance_deg,moons";
  EXPECT_NE(csv[0].find(names), std::string::npos) << csv[0];
  // The same values as the table's last row before rounding: 12.407... is shown as 12.41,
  // 0.9523... as 0.95 and 118.4996... as 118.50.
  EXPECT_NE(csv[3].find(",12.407027978644336,0.9523318383352695,118.49967372563593,light_time"),
            std::string::npos)
      << csv[3];
  // Without a site there is no Moon's altitude: the columns are left out,
  // as Neptune's altitude is.
  const std::vector<std::string> no_site = {"--start", "2026-12-25T18:00", "--count", "1"};
  // With --count 1 the last line is the only row. Both the Moon's group and `alt` are gone from
  // it, and no blanks are left behind after the date.
  EXPECT_EQ(lines_of(ephemeris_with(no_site, "date,moon,alt")).back(), "  2026-12-25");
}

}  // namespace
}  // namespace trident
