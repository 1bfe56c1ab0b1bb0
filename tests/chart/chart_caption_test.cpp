// The chart caption's line of the telescope: what the observer gave, in the
// words and units the caption uses, and no such line without equipment.

#include <string>
#include <vector>

#include "chart/chart_scene.hpp"
#include "chart_fixture.hpp"
#include "command_line/chart_options.hpp"
#include "observer/chart_input.hpp"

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

}  // namespace
}  // namespace trident
