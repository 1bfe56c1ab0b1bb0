// The chart caption's line of the telescope: what the observer gave, in the
// words and units the caption uses, and no such line without equipment.

#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart_scene.hpp"
#include "chart_fixture.hpp"
#include "command_line/chart_options.hpp"
#include "command_line/finder_options.hpp"
#include "observer/chart_input.hpp"
#include "observer/finder_input.hpp"
#include "sky/horizon.hpp"

namespace trident {
namespace {

struct Telescope {
  const char* name;
  std::vector<std::string> options;
  const char* line;  // null: the caption has no telescope line
};

// f/10.0 is 2032 / 203, f/8.0 is 1200 / 150; 50° is the eyepiece's field
// when none is given.
const Telescope telescopes[] = {
    {"scope_and_eyepiece",
     {"--scope", "2032,203", "--eyepiece", "10"},
     "Telescope 2032 mm, 203 mm aperture (f/10.0), eyepiece 10 mm of 50\u00B0"},
    {"scope_alone", {"--scope", "1200"}, "Telescope 1200 mm"},
    {"with_a_barlow",
     {"--scope", "1200,150", "--eyepiece", "25,68", "--barlow", "2"},
     "Telescope 1200 mm, 150 mm aperture (f/8.0), eyepiece 25 mm of 68\u00B0, Barlow 2\u00D7"},
    {"with_a_reducer",
     {"--scope", "2032,203", "--eyepiece", "10", "--barlow", "0.5"},
     "Telescope 2032 mm, 203 mm aperture (f/10.0), eyepiece 10 mm of 50\u00B0, Barlow 0.5\u00D7"},
    {"a_known_field", {"--field", "15"}, "field 15\u2032"},
    {"eyepiece_and_known_field",
     {"--scope", "2032", "--eyepiece", "10", "--field", "14"},
     "Telescope 2032 mm, eyepiece 10 mm of 50\u00B0, field 14\u2032"},
    {"nothing", {}, nullptr},
};

class ChartCaption : public testing::TestWithParam<Telescope> {};

TEST_P(ChartCaption, NamesTheTelescope) {
  const Telescope& telescope = GetParam();
  std::vector<std::string> args = {"--at", "2026-12-23T21:00", "-o", "chart.png"};
  args.insert(args.end(), telescope.options.begin(), telescope.options.end());
  const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
  ASSERT_TRUE(options.ok()) << options.error;
  const std::vector<std::string> caption = chart_scene(chart_input(options.value)).caption;
  int telescope_lines = 0;
  for (const std::string& line : caption) {
    if (line.starts_with("Telescope") || line.starts_with("field")) {
      ++telescope_lines;
      EXPECT_EQ(line, telescope.line == nullptr ? "" : telescope.line);
    }
  }
  EXPECT_EQ(telescope_lines, telescope.line == nullptr ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Telescopes, ChartCaption, testing::ValuesIn(telescopes),
                         [](const auto& info) { return std::string(info.param.name); });

// The Moon on the captions at Christmas 2026, 21:00 UT, against the
// JPL-based reference from Madrid (tests/data/moon-reference.csv: geometric
// altitude 22.918534°, 95.017 % lit; the refraction lifts it as the eye
// sees it): from the site with its altitude; without a site, and on the
// finder, from the Earth's centre, where the parallax moves it by up to a
// degree against the stars.
TEST(ChartMoon, TheMoonAsTheSkyHasIt) {
  const auto moon_line = [](const std::vector<std::string>& caption) {
    for (const std::string& line : caption) {
      if (line.starts_with("Moon ")) return line;
    }
    return std::string();
  };
  const auto chart_caption = [](std::vector<std::string> args) {
    args.insert(args.end(), {"--at", "2026-12-25T21:00", "-o", "chart.png"});
    const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
    EXPECT_TRUE(options.ok()) << options.error;
    return chart_scene(chart_input(options.value)).caption;
  };
  const std::string from_site = moon_line(chart_caption({"--site", "40.42,-3.70,650"}));
  double altitude = 0;
  int lit = 0;
  char phase[32] = {};
  double from_neptune = 0;
  ASSERT_EQ(std::sscanf(from_site.c_str(), "Moon at altitude %lf\u00B0, %d%% lit (%31[^)]), %lf",
                        &altitude, &lit, phase, &from_neptune),
            4)
      << from_site;
  const double geometric = 22.918534;
  EXPECT_NEAR(altitude, geometric + refraction_deg(geometric), 0.05 + 1.0 / 60);
  EXPECT_EQ(lit, 95);
  EXPECT_STREQ(phase, "Waning Gibbous");

  const std::string from_centre = moon_line(chart_caption({}));
  double centre_from_neptune = 0;
  ASSERT_EQ(std::sscanf(from_centre.c_str(), "Moon %d%% lit (%31[^)]), %lf", &lit, phase,
                        &centre_from_neptune),
            3)
      << from_centre;
  EXPECT_EQ(lit, 95);
  EXPECT_NEAR(centre_from_neptune, from_neptune, 1.0);

  const ParseResult<FinderOptions> finder =
      parse_finder_options({"--at", "2026-12-25T21:00", "-o", "f.png"}, 0);
  ASSERT_TRUE(finder.ok()) << finder.error;
  EXPECT_EQ(moon_line(finder_input(finder.value).heading), from_centre);
}

}  // namespace
}  // namespace trident
