// Where Neptune and the moons stand in a chart's PNG, measured by their
// colours, against where the observer tools' offsets, the chart's scale and
// the telescope's orientation put them.

#include <cmath>

#include "chart/chart_scene.hpp"
#include "chart_fixture.hpp"
#include "command_line/chart_options.hpp"
#include "observer/chart_input.hpp"
#include "observer/observed_moons.hpp"
#include "observer/observer_instant.hpp"

namespace trident {
namespace {

constexpr double degree = 3.14159265358979323846 / 180;

struct Instant {
  const char* name;
  const char* at;
  std::vector<std::string> extra;  // options that frame the moons apart
};

const Instant instants[] = {
    {"y2026", "2026-12-23T21:00", {}},
    {"y1989", "1989-08-25T00:00", {}},
    {"y2012", "2012-05-05T12:00", {}},
    {"y2030_nereid_off_chart", "2030-07-15T04:30", {"--field", "5"}},
};

enum class Turn { sky, inverted, mirrored, mirrored_inverted, zenith_up };
const char* const turn_names[] = {"sky", "inverted", "mirrored", "mirrored_inverted", "zenith_up"};

std::vector<std::string> turn_options(Turn turn) {
  switch (turn) {
    case Turn::sky:
      return {};
    case Turn::inverted:
      return {"--inverted"};
    case Turn::mirrored:
      return {"--diagonal"};
    case Turn::mirrored_inverted:
      return {"--diagonal", "--inverted"};
    case Turn::zenith_up:
      return {"--site", "50,10", "--zenith-up"};
  }
  return {};
}

// Rightward and upward on the page for an offset east and north, as each
// telescope shows the sky; q is the zenith's position angle in degrees.
PictureOffset expected_on_page(Turn turn, double east, double north, double q_deg) {
  switch (turn) {
    case Turn::sky:
      return {-east, north};
    case Turn::inverted:
      return {east, -north};
    case Turn::mirrored:
      return {east, north};
    case Turn::mirrored_inverted:
      return {-east, -north};
    case Turn::zenith_up: {
      // The sky's picture turned clockwise by q, which brings the zenith up.
      const double q = q_deg * degree;
      return {-east * std::cos(q) + north * std::sin(q), east * std::sin(q) + north * std::cos(q)};
    }
  }
  return {};
}

using Case = std::tuple<Instant, Turn>;

class ChartGeometry : public ChartFolder, public testing::WithParamInterface<Case> {};

TEST_P(ChartGeometry, BlobsLieWhereTheSkyPutsThem) {
  const auto& [instant, turn] = GetParam();
  std::vector<std::string> args = {"--at", instant.at, "-o", path("chart.png")};
  for (const std::string& a : instant.extra) args.push_back(a);
  for (const std::string& a : turn_options(turn)) args.push_back(a);
  const CommandRun run = run_chart(args);
  ASSERT_EQ(run.status, 0) << run.err;

  // The scene gives the centre and the scale; the offsets come from the
  // observer tools, as the ephemeris table prints them.
  const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
  ASSERT_TRUE(options.ok());
  const ChartScene scene = chart_scene(chart_input(options.value));
  const EphemerisRow row = observe_instant(options.value.t_at, true);
  const double q =
      options.value.site
          ? neptune_at_site(options.value.t_at, *options.value.site).parallactic_angle_deg
          : 0;

  const PngImage png(path("chart.png"));
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 1200);
  EXPECT_EQ(png.height(), 1697);
  const Blob neptune = png.find(neptune_colour);
  ASSERT_GT(neptune.pixels, 20);
  EXPECT_NEAR(neptune.x, scene.neptune.x, 1.0);
  EXPECT_NEAR(neptune.y, scene.neptune.y, 1.0);

  const Rgb colours[2] = {triton_colour, nereid_colour};
  for (int m = 0; m < 2; ++m) {
    const PictureOffset offset = expected_on_page(turn, row.moons[m].east, row.moons[m].north, q);
    const double x = scene.neptune.x + offset.right * scene.units_per_arcsec;
    const double y = scene.neptune.y - offset.up * scene.units_per_arcsec;
    const bool on_chart = x > scene.plot_left && x < scene.plot_left + scene.plot_side &&
                          y > scene.plot_top && y < scene.plot_top + scene.plot_side;
    const Blob blob = png.find(colours[m]);
    if (!on_chart) {
      EXPECT_EQ(blob.pixels, 0) << "moon " << m << " is off the chart";
      continue;
    }
    ASSERT_GT(blob.pixels, 4) << "moon " << m;
    EXPECT_NEAR(blob.x, x, 1.0) << "moon " << m;
    EXPECT_NEAR(blob.y, y, 1.0) << "moon " << m;
  }

  // The arrows point where north and east are on this picture.
  for (int a = 0; a < 2; ++a) {
    const PictureOffset d = expected_on_page(turn, a == 1, a == 0, q);
    const ChartArrow& arrow = scene.arrows[a];
    const double dx = arrow.to.x - arrow.from.x;
    const double dy = arrow.to.y - arrow.from.y;
    const double length = std::hypot(dx, dy);
    EXPECT_NEAR(dx / length, d.right, 1e-9) << arrow.letter;
    EXPECT_NEAR(dy / length, -d.up, 1e-9) << arrow.letter;
    // And the shaft is drawn there: dark ink half-way along it.
    const Rgb mid =
        png.at(static_cast<int>(arrow.from.x + dx / 2), static_cast<int>(arrow.from.y + dy / 2));
    EXPECT_LT(mid.r + mid.g + mid.b, 3 * 128) << arrow.letter;
  }
}

INSTANTIATE_TEST_SUITE_P(InstantsAndTelescopes, ChartGeometry,
                         testing::Combine(testing::ValuesIn(instants),
                                          testing::Values(Turn::sky, Turn::inverted, Turn::mirrored,
                                                          Turn::mirrored_inverted,
                                                          Turn::zenith_up)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  turn_names[static_cast<int>(std::get<1>(info.param))];
                         });

TEST_F(ChartFolder, TheMirroredChartIsTheSkyChartMirrored) {
  for (const char* at : {"2026-12-23T21:00", "2012-05-05T12:00"}) {
    ASSERT_EQ(run_chart({"--at", at, "-o", path("sky.png")}).status, 0);
    ASSERT_EQ(run_chart({"--at", at, "--diagonal", "-o", path("mirrored.png")}).status, 0);
    const PngImage sky(path("sky.png"));
    const PngImage mirrored(path("mirrored.png"));
    for (const Rgb colour : {neptune_colour, triton_colour, nereid_colour}) {
      const Blob a = sky.find(colour);
      const Blob b = mirrored.find(colour);
      ASSERT_GT(a.pixels, 4);
      // Anti-aliasing samples a mirrored edge a little differently: a pixel
      // more or less of the pure colour, a few hundredths of a pixel.
      EXPECT_NEAR(a.pixels, b.pixels, 2 + a.pixels / 20) << at;
      EXPECT_NEAR(b.x, sky.width() - a.x, 0.2) << at;
      EXPECT_NEAR(b.y, a.y, 0.2) << at;
    }
  }
}

TEST_F(ChartFolder, TheScaleBarIsAsLongAsItsLabelSays) {
  // From the smallest field a chart takes to the widest; the bar's label is
  // read back as a number and compared with the bar's drawn length.
  for (const char* field : {"0.0167", "0.02", "0.1", "1", "14.8", "600"}) {
    const std::vector<std::string> args = {"--at", "2026-12-23T21:00", "--field", field,
                                           "-o",   path("bar.png")};
    const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
    ASSERT_TRUE(options.ok()) << field << ": " << options.error;
    const ChartScene scene = chart_scene(chart_input(options.value));
    const double label_arcsec = std::stod(scene.scale_bar_text);
    EXPECT_GT(label_arcsec, 0) << field;
    EXPECT_NEAR(scene.scale_bar_length / scene.units_per_arcsec, label_arcsec, 1e-9 * label_arcsec)
        << field << ": " << scene.scale_bar_text;
    // Neptune's disk never outgrows the page, however small the field.
    EXPECT_LE(scene.neptune_radius, 1.5 * options.value.width) << field;
  }
}

TEST_F(ChartFolder, APositionAngleThatRoundsTo360IsWrittenAs0) {
  const std::vector<std::string> args = {"--at", "2026-12-23T21:00", "-o", path("pa.png")};
  const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
  ASSERT_TRUE(options.ok());
  ChartInput input = chart_input(options.value);
  ASSERT_FALSE(input.moons.empty());
  input.moons[0].position_angle_deg = 359.97;
  const ChartScene scene = chart_scene(input);
  bool found = false;
  for (const std::string& line : scene.caption) {
    EXPECT_EQ(line.find("PA 360.0"), std::string::npos) << line;
    found = found || line.find("PA 0.0\u00B0") != std::string::npos;
  }
  EXPECT_TRUE(found);
}

TEST_F(ChartFolder, ZenithUpTurnsTheFieldByTheParallacticAngle) {
  // Far from the meridian the parallactic angle is large, and north leaves the
  // top of the picture; the caption says by how much.
  const std::vector<std::string> args = {
      "--at", "2026-12-23T21:00", "--site", "50,10", "--zenith-up", "-o", path("z.png")};
  const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
  ASSERT_TRUE(options.ok());
  const HorizonPlace at_site = neptune_at_site(options.value.t_at, *options.value.site);
  EXPECT_GT(std::fabs(at_site.parallactic_angle_deg), 20);
  EXPECT_GT(at_site.altitude_deg, 0);
  const ChartScene scene = chart_scene(chart_input(options.value));
  const ChartArrow& north = scene.arrows[0];
  const double turned = std::atan2(north.to.x - north.from.x, north.from.y - north.to.y) / degree;
  EXPECT_NEAR(turned, at_site.parallactic_angle_deg, 1e-9);
}

}  // namespace
}  // namespace trident
