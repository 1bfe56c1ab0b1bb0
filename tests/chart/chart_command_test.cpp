// trident chart as a user meets it: its files in each format, its caption,
// and its answers to bad options and to files it cannot write.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "chart_fixture.hpp"

namespace trident {
namespace {

// Runs the chart command with lists of arguments and checks its exit status, its output and the
// files it leaves in the test's folder. Status 2 stands for options that were refused, 1 for a
// chart that could not be written and 0 for success. SVG and PDF results are searched as bytes
// through read_file, and pictures are decoded to pixels; files_in shows that no stray file
// remains. Two tests call python3 and pdftoppm through the shell, so both programs must be
// installed.
std::string read_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string, so the caller's check of the contents
  // fails instead of this function.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files of a folder, to show that a failed run leaves nothing behind.
std::vector<std::string> files_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // Lists one level only, in no set order. The callers expect at most one name, so they need no
  // sorting.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// One refused command line and the message it must give.
struct BadOptions {
  const char* name;
  std::vector<std::string> args;  // after --at and -o, unless they are left out
  // Compared as a beginning, so a row may give less than the whole line, as bad_instant does with
  // "--at ".
  const char* error;              // the one line, after "trident chart: "
  // Set to false where a row brings its own --at and -o or tests that one is absent; otherwise the
  // test puts valid ones in front.
  bool with_instant_and_output = true;
};

// Several rows sit just outside a limit, and nan and inf check that numbers which parse are still
// held to the range. In true_field_under_an_arcsecond both options pass their own ranges: 100000
// mm over 1 mm magnifies 100000 times, and an apparent field of 1e-300 degrees divided by that is
// far below an arcsecond, so the combination must be refused.
const BadOptions bad_options[] = {
    {"no_instant",
     {"-o", "x.png"},
     "--at is missing: give the chart's instant, e.g. --at 2026-12-23T21:00",
     false},
    {"no_output",
     {"--at", "2026-12-23"},
     "-o is missing: give the picture's file, e.g. -o chart.png",
     false},
    {"unknown_extension",
     {"--at", "2026-12-23", "-o", "chart.jpg"},
     "-o wants a file ending in .png, .svg or .pdf, got 'chart.jpg'",
     false},
    {"no_extension",
     {"--at", "2026-12-23", "-o", "chart"},
     "-o wants a file ending in .png, .svg or .pdf, got 'chart'",
     false},
    {"bad_instant", {"--at", "2026-13-01", "-o", "x.png"}, "--at ", false},
    {"zero_focal_length",
     {"--scope", "0"},
     "--scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an aperture "
     "from 5 to 20000 mm, got "
     "'0'"},
    {"negative_focal_length",
     {"--scope", "-2032,203"},
     "--scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an aperture "
     "from 5 to 20000 mm, got "
     "'-2032,203'"},
    {"zero_aperture",
     {"--scope", "2032,0"},
     "--scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an aperture "
     "from 5 to 20000 mm, got '2032,0'"},
    {"three_scope_parts",
     {"--scope", "2032,203,5"},
     "--scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an aperture "
     "from 5 to 20000 mm, got "
     "'2032,203,5'"},
    {"negative_eyepiece",
     {"--scope", "2032", "--eyepiece", "-10"},
     "--eyepiece wants FOCAL_MM[,APPARENT_FIELD_DEG], a focal length from 1 to 1000 mm, got "
     "'-10'"},
    {"apparent_field_zero",
     {"--scope", "2032", "--eyepiece", "10,0"},
     "--eyepiece wants an apparent field of more than 0 and up to 120 degrees, got '10,0'"},
    {"apparent_field_200",
     {"--scope", "2032", "--eyepiece", "10,200"},
     "--eyepiece wants an apparent field of more than 0 and up to 120 degrees, got '10,200'"},
    {"eyepiece_without_scope",
     {"--eyepiece", "10"},
     "--eyepiece needs --scope FOCAL_MM for its magnification"},
    {"barlow_without_eyepiece",
     {"--scope", "2032", "--barlow", "2"},
     "--barlow needs --scope and --eyepiece to act on"},
    {"barlow_nan",
     {"--scope", "2032", "--eyepiece", "10", "--barlow", "nan"},
     "--barlow wants a factor from 0.1 to 10, got 'nan'"},
    {"field_zero",
     {"--field", "0"},
     "--field wants arc-minutes from 0.0167 (1\u2033) to 600, got '0'"},
    {"field_inf",
     {"--field", "inf"},
     "--field wants arc-minutes from 0.0167 (1\u2033) to 600, got 'inf'"},
    {"field_under_an_arcsecond",
     {"--field", "1e-30"},
     "--field wants arc-minutes from 0.0167 (1\u2033) to 600, got '1e-30'"},
    {"eyepiece_under_a_millimetre",
     {"--scope", "2032", "--eyepiece", "0.5"},
     "--eyepiece wants FOCAL_MM[,APPARENT_FIELD_DEG], a focal length from 1 to 1000 mm, got "
     "'0.5'"},
    {"true_field_under_an_arcsecond",
     {"--scope", "100000,20000", "--eyepiece", "1,1e-300"},
     "--scope, --eyepiece and --barlow give a true field under 1\u2033, which no chart can show; "
     "take an eyepiece of a longer focal length or a wider field"},
    {"scope_from_nothing",
     {"--scope", "1e-300", "--eyepiece", "1000"},
     "--scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an aperture "
     "from 5 to 20000 mm, got '1e-300'"},
    {"aperture_from_nothing",
     {"--scope", "2032,4.9e-324"},
     "--scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an aperture "
     "from 5 to 20000 mm, got '2032,4.9e-324'"},
    {"size_too_large", {"--size", "5000"}, "--size wants a width from 400 to 3000, got '5000'"},
    {"size_words", {"--size", "big"}, "--size wants a width from 400 to 3000, got 'big'"},
    {"track_zero", {"--track", "0"}, "--track wants hours, more than 0 and up to 72, got '0'"},
    {"track_too_long",
     {"--track", "100"},
     "--track wants hours, more than 0 and up to 72, got '100'"},
    {"zenith_without_site",
     {"--zenith-up"},
     "--zenith-up needs a site: give --site LAT,LON or set TRIDENT_SITE"},
    {"site_latitude",
     {"--site", "91,10"},
     "--site wants a latitude from -90 to 90 degrees, got '91,10'"},
    {"site_missing_longitude",
     {"--site", "50"},
     "--site wants LAT,LON or LAT,LON,HEIGHT (degrees, east positive; metres), got '50'"},
    {"site_before_the_sky",
     {"--at", "0900-06-01", "--site", "50,10", "-o", "x.png"},
     "--site wants an instant from 1000-01-01 to 3000-01-01 (JD 2086307.5 to JD 2816787.5), "
     "where Neptune's place in the sky is known",
     false},
    {"utc_offset",
     {"--utc-offset", "15"},
     "--utc-offset wants hours from -14 to 14 (e.g. 1, -5, 5.5) or [+|-]HH:MM (e.g. +05:30), got "
     "'15'"},
    {"flag_with_value", {"--night=yes"}, "--night takes no value, got '--night=yes'"},
    {"unknown_option", {"--zoom", "2"}, "unknown option '--zoom' (see trident chart --help)"},
};

// ChartFolder is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class ChartBadOptions : public ChartFolder, public testing::WithParamInterface<BadOptions> {};

// Builds the command line from the row, then checks status, silence on standard output, the single
// error line and the empty folder.
TEST_P(ChartBadOptions, SayWhatWasWrongInOneLine) {
  const BadOptions& bad = GetParam();
  std::vector<std::string> args;
  if (bad.with_instant_and_output) args = {"--at", "2026-12-23T21:00", "-o", path("x.png")};
  for (std::string arg : bad.args) {
    // Moves the row's placeholder into the test's folder, so that a picture written in spite of
    // the bad option is found by the last check. Other names, such as chart.jpg, must stay as they
    // are because the message quotes them.
    if (arg == "x.png") arg = path("x.png");
    args.push_back(arg);
  }
  const CommandRun run = run_chart(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  const std::string prefix = "trident chart: " + std::string(bad.error);
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
  // The first line feed must be the last character, which makes the message exactly one complete
  // line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_TRUE(files_in(folder_).empty());
}

// The row's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ChartBadOptions, testing::ValuesIn(bad_options),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through three failures that come after the options were accepted, hence status 1 and not 2:
// a missing folder, a folder in the picture's place and a place that takes no files.
TEST_F(ChartFolder, AFileThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
  // A missing folder.
  CommandRun run = run_chart({"--at", "2026-12-23", "-o", path("missing/chart.png")});
  EXPECT_EQ(run.status, 1);
  // The line carries the path in quotes and the system's own text for the error, so the test
  // depends on the exact wording of that text.
  EXPECT_EQ(run.err, "trident chart: cannot write the chart \"" + path("missing/chart.png") +
                         "\": No such file or directory\n");
  // A name that a folder already holds: the folder stays, and no partial
  // picture is left beside it.
  std::filesystem::create_directories(path("taken.png"));
  // The file makes the folder non-empty and gives contents to compare afterwards. The temporary
  // stream is closed at the end of the statement, before the command runs.
  std::ofstream(path("taken.png/inside")) << "kept";
  run = run_chart({"--at", "2026-12-23", "-o", path("taken.png")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "trident chart: cannot write the chart \"" + path("taken.png") +
                         "\": Is a directory\n");
  // One name in the listing also proves that the first run did not create the missing folder.
  EXPECT_EQ(files_in(folder_), std::vector<std::string>{"taken.png"});
  EXPECT_EQ(read_file(path("taken.png/inside")), "kept");
  // A folder where no file can be made.
  run = run_chart({"--at", "2026-12-23", "-o", "/proc/chart.png"});
  // The proc file system refuses new files even to root, so this case does not depend on who runs
  // the test. The message is left unchecked.
  EXPECT_EQ(run.status, 1);
}

TEST_F(ChartFolder, AnExistingFileIsReplacedWhole) {
  // The temporary stream closes here, so the old contents are on disk before the chart replaces
  // them.
  std::ofstream(path("chart.png")) << "an older picture";
  ASSERT_EQ(run_chart({"--at", "2026-12-23", "-o", path("chart.png")}).status, 0);
  const std::string png = read_file(path("chart.png"));
  // A PNG file starts with one non-ASCII byte followed by the letters PNG, so the comparison
  // begins at index 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // A temporary or backup file left beside the picture would show up as a second name.
  EXPECT_EQ(files_in(folder_), std::vector<std::string>{"chart.png"});
}

// The labels are searched as plain text, which requires the SVG to hold them as characters and not
// just as drawn outlines.
TEST_F(ChartFolder, SvgIsXmlAndNamesTheLabels) {
  const CommandRun run = run_chart({"--at", "2026-12-23T21:00", "--scope", "2032,203", "--eyepiece",
                                    "10", "--utc-offset", "1", "-o", path("c.svg")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = read_file(path("c.svg"));
  // The last label follows from the options: 2032 / 10 is 203.2, shown as 203×, and an eyepiece
  // without a stated field counts as 50°, so the true field is 50 / 203.2 = 0.246°, or 14.8′. The
  // local time is the instant plus the one hour of --utc-offset.
  for (const char* label :
       {"<title>Neptune, Triton and Nereid</title>", "Labels: Neptune, Triton, Nereid, N, E",
        "Triton  separation 16.4\u2033, PA 204.6\u00B0, magnitude 13.5",
        "2026-12-23 21:00 UT (22:00 local, UTC+01:00)", "203\u00D7, true field 14.8\u2032"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  // Parsed by a real XML parser.
  const std::string check =
      "python3 -c \"import sys, xml.dom.minidom as m; d = m.parse(sys.argv[1]); "
      "sys.exit(d.documentElement.tagName != 'svg')\" " +
      path("c.svg");
  // Python leaves with a non-zero status when parsing throws or when the root element is not svg.
  // The path goes to the shell unquoted, so the test folder's name must not contain spaces.
  EXPECT_EQ(std::system(check.c_str()), 0);
}

TEST_F(ChartFolder, PdfIsAnA5PageThatPopplerReads) {
  ASSERT_EQ(run_chart({"--at", "2026-12-23T21:00", "--night", "-o", path("c.pdf")}).status, 0);
  EXPECT_EQ(read_file(path("c.pdf")).substr(0, 5), "%PDF-");
  // With -singlefile pdftoppm adds no page number, so the prefix page yields page.png. At 72 dots
  // an inch one pixel is one point, which lets the page size be read off the picture.
  const std::string convert =
      "pdftoppm -r 72 -png -singlefile " + path("c.pdf") + " " + path("page");
  ASSERT_EQ(std::system(convert.c_str()), 0);
  const PngImage page(path("page.png"));
  ASSERT_TRUE(page.ok());
  // A5 is 148 × 210 mm, 419.53 × 595.28 points; at 72 dots an inch.
  EXPECT_NE(read_file(path("c.pdf")).find("/MediaBox [ 0 0 419.53 595.28 ]"), std::string::npos);
  // The tolerance of one pixel allows for either rounding of the fractional page size.
  EXPECT_NEAR(page.width(), 420, 1);
  EXPECT_NEAR(page.height(), 595, 1);
  // Night colours: black paper, nothing brighter than a dark red.
  const Rgb corner = page.at(2, 2);
  // The channels cannot be negative, so a sum of 0 means pure black.
  EXPECT_EQ(corner.r + corner.g + corner.b, 0);
  // Keeps the largest green or blue value of the whole page. Red is left out because night colours
  // are built from it; a single white or blue pixel would push the maximum past the limit.
  int green_or_blue = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x)
      green_or_blue = std::max({green_or_blue, page.at(x, y).g, page.at(x, y).b});
  }
  EXPECT_LT(green_or_blue, 64);
}

// The same arguments are run twice, once for the wording in the SVG and once for the drawn marks
// in the PNG.
TEST_F(ChartFolder, MoonsBeyondTheLimitAreHollowAndSaidToBe) {
  // An 8-inch reaches magnitude 14.0: Triton (13.5) but not Nereid (18.8).
  const std::vector<std::string> args = {
      "--at", "2026-12-23T21:00", "--scope", "2032,203", "--field", "3", "-o", path("c.svg")};
  ASSERT_EQ(run_chart(args).status, 0);
  const std::string svg = read_file(path("c.svg"));
  EXPECT_NE(svg.find("Nereid  separation 31.0\u2033, PA 79.8\u00B0, magnitude 18.8: beyond reach "
                     "(limit 14.0), drawn hollow"),
            std::string::npos);
  EXPECT_EQ(svg.find("Triton  separation 16.1\u2033, PA 204.5\u00B0, magnitude 13.5: beyond"),
            std::string::npos);

  // In the PNG Nereid's mark is a ring: its colour around a centre of paper.
  std::vector<std::string> png_args = args;
  // Replaces the output file through back(), so the path has to stay the last argument in the list
  // above.
  png_args.back() = path("c.png");
  ASSERT_EQ(run_chart(png_args).status, 0);
  const PngImage png(path("c.png"));
  const Blob nereid = png.find(nereid_colour, 40);
  // Stops here if almost no pixels of the colour were found, since the centre read next would then
  // mean nothing.
  ASSERT_GT(nereid.pixels, 4);
  // A ring's pixels average to the middle of its hole, so this point shows the paper: the sum must
  // exceed 600 of 765. A filled mark would show its own colour there.
  const Rgb centre = png.at(static_cast<int>(nereid.x), static_cast<int>(nereid.y));
  EXPECT_GT(centre.r + centre.g + centre.b, 3 * 200);
  const Blob triton = png.find(triton_colour);
  const Rgb filled = png.at(static_cast<int>(triton.x), static_cast<int>(triton.y));
  // Triton's mark is the counterpart: its middle pixel carries the mark's colour, compared by the
  // red channel with a little room.
  EXPECT_NEAR(filled.r, triton_colour.r, 4);
}

// The expected caption is assembled from the ephemeris output instead of being written out, so the
// two commands are held to the same numbers and the same rounding.
TEST_F(ChartFolder, TheSiteAndNeptunesAltitudeAreThoseOfTheEphemeris) {
  // The caption's site line reads as `trident ephemeris --site` heads its
  // table, with Neptune's altitude and azimuth as its alt and az columns
  // give them at the same instant: high in the evening, below the horizon
  // by day, and from a mountain in the south a century ago.
  const struct {
    const char* at;
    // Latitude, longitude east and height in metres. 289.3 shows that an eastern longitude beyond
    // 180 is accepted.
    const char* site;
  } cases[] = {{"2026-12-23T19:00", "50,10,200"},
               {"2026-12-24T11:30", "50,10,200"},
               {"1925-03-02T20:15", "-30.2,289.3,2200"}};
  for (const auto& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    // The whole table, whose rows end in the site's columns.
    ParseResult<EphemerisOptions> options =
        parse_ephemeris_options({"--start", c.at, "--count", "1", "--site", c.site});
    ASSERT_TRUE(options.ok()) << options.error;
    // Selects all columns, because the code below finds altitude and azimuth by counting from the
    // end of the row.
    options.value.columns = ColumnChoice{all_column_bits};
    ASSERT_EQ(write_ephemeris(options.value, out, err), 0) << err.str();
    std::istringstream table(out.str());
    std::string seen_from;
    std::getline(table, seen_from);
    // An assertion, because the caption's expected beginning is taken from this very line.
    ASSERT_EQ(seen_from.rfind("Seen from ", 0), 0u) << seen_from;
    ASSERT_EQ(seen_from.back(), '.');
    // The caption goes on with a colon where the table's heading ends in a full stop.
    seen_from.pop_back();
    std::string line;
    std::string row;
    while (std::getline(table, line)) row = line;
    // The row ends in alt, az, airmass and the Sun's altitude.
    std::istringstream words(row);
    // Splits at white space, which drops the padding of the columns.
    const std::vector<std::string> columns{std::istream_iterator<std::string>(words), {}};
    // The sizes are unsigned, so subtracting 4 from a shorter row would wrap round to a huge
    // index.
    ASSERT_GT(columns.size(), 4u);
    const std::string& altitude = columns[columns.size() - 4];
    const std::string& azimuth = columns[columns.size() - 3];

    ASSERT_EQ(run_chart({"--at", c.at, "--site", c.site, "-o", path("c.svg")}).status, 0);
    // The minus sign is read from the printed altitude, so the words about the horizon are
    // expected exactly when the table shows a negative value.
    const std::string expected = seen_from + ": Neptune at altitude " + altitude +
                                 "\u00B0, azimuth " + azimuth + "\u00B0" +
                                 (altitude[0] == '-' ? ", below the horizon" : "");
    EXPECT_NE(read_file(path("c.svg")).find(expected), std::string::npos) << expected;
  }
}

// Help needs neither --at nor -o and ends with status 0. The second run takes the upper limits of
// both --size and --track, 3000 and 72, which must still be accepted.
TEST_F(ChartFolder, HelpShowsExamplesAndSizeKeepsTheProportions) {
  const CommandRun help = run_chart({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Examples:\n  trident chart --at"), std::string::npos);
  ASSERT_EQ(
      run_chart({"--at", "2026-12-23", "--size", "3000", "--track", "72", "-o", path("big.png")})
          .status,
      0);
  const PngImage big(path("big.png"));
  EXPECT_EQ(big.width(), 3000);
  // 3000 times the square root of two is 4242.64, rounded to 4243.
  EXPECT_EQ(big.height(), 4243);
}

}  // namespace
}  // namespace trident
