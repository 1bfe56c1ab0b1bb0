// The night plot laid out from made-up nights, whose answers are known
// without the sky: where the twilight's bands begin and end, where the
// curves, the hours and the elongations go, and what the drawing shows of
// them in each palette.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "chart/night_plot.hpp"
#include "chart/night_plot_render.hpp"
#include "chart_fixture.hpp"

namespace trident {
namespace {

constexpr double jd0 = 2461398.0;  // the made-up night's sunset
constexpr double span_days = 0.5;

// A night of twelve hours: the Sun sinks 1° every 0.01 day (14.4 min) to
// −25° at midnight and climbs back; Neptune climbs 1.4° every 0.005 day
// from −10° to 60° at midnight and sinks again. Samples every 0.0025 day.
NightPanelInput made_up_night(bool with_moon) {
  NightPanelInput night;
  night.date = "2026-12-23";
  night.jd_begin = jd0;
  night.jd_end = jd0 + span_days;
  for (int i = 0; i <= 200; ++i) {
    const double d = i * 0.0025;
    const double from_midnight = std::abs(d - 0.25);
    night.sun.push_back({jd0 + d, -25 + 100 * from_midnight});
    night.neptune.push_back({jd0 + d, 60 - 280 * from_midnight});
    if (with_moon) night.moon.push_back({jd0 + d, 5 + 40 * d});
  }
  for (int h = 0; h <= 12; ++h) night.hours.push_back({jd0 + h / 24.0, std::to_string(h)});
  night.hours.push_back({jd0 + 0.75, "outside"});
  night.windows.push_back({jd0 + 0.1, jd0 + 0.3});
  night.elongations.push_back({jd0 + 0.2, 16.23, true});
  night.elongations.push_back({jd0 + 0.45, 15.96, false});
  night.elongations.push_back({jd0 + 0.49, 14.0, true});
  return night;
}

NightPlotInput made_up_plot(bool with_moon, bool at_night = false) {
  NightPlotInput input;
  input.night = at_night;
  input.min_altitude_deg = 20;
  input.heading = {"From nowhere."};
  input.nights = {made_up_night(with_moon), made_up_night(false)};
  return input;
}

TEST(NightPlotScene, TwilightBandsBeginWhereTheSunPassesTheirLimits) {
  const NightPlot plot = night_plot(made_up_plot(false));
  ASSERT_EQ(plot.panels.size(), 2u);
  const NightPanel& panel = plot.panels[0];
  const auto x_of = [&](double days) { return panel.left + days / span_days * panel.width; };
  // Down from 0°: day to sunset's −50′, civil to −6°, nautical to −12°,
  // astronomical to −18°; then the dark hours, and back. The limits fall
  // on samples, which must cut the bands as well as a limit between two.
  const struct {
    Twilight kind;
    double from_days, to_days;
  } expected[] = {{Twilight::day, 0.0, 0.0083},         {Twilight::civil, 0.0083, 0.06},
                  {Twilight::nautical, 0.06, 0.12},     {Twilight::astronomical, 0.12, 0.18},
                  {Twilight::astronomical, 0.32, 0.38}, {Twilight::nautical, 0.38, 0.44},
                  {Twilight::civil, 0.44, 0.4917},      {Twilight::day, 0.4917, 0.5}};
  ASSERT_EQ(panel.twilight.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(panel.twilight[i].kind, expected[i].kind);
    EXPECT_NEAR(panel.twilight[i].x_begin, x_of(expected[i].from_days), 0.02 * panel.width / 12);
    EXPECT_NEAR(panel.twilight[i].x_end, x_of(expected[i].to_days), 0.02 * panel.width / 12);
  }
  EXPECT_EQ(twilight_at(-18.5), std::nullopt);
  EXPECT_EQ(twilight_at(-0.5), Twilight::day);
}

TEST(NightPlotScene, CurvesHoursWindowsAndElongationsSitOnTheAxes) {
  const NightPlot plot = night_plot(made_up_plot(true));
  const NightPanel& panel = plot.panels[0];
  const double bottom = panel.top + panel.height;
  const auto x_of = [&](double days) { return panel.left + days / span_days * panel.width; };
  const auto y_of = [&](double deg) { return bottom - deg / 90 * panel.height; };
  // Neptune at midnight is at 60°, in the panel's middle.
  const ChartPoint top = *std::min_element(panel.neptune.begin(), panel.neptune.end(),
                                           [](auto& a, auto& b) { return a.y < b.y; });
  EXPECT_NEAR(top.x, x_of(0.25), 1e-6);
  EXPECT_NEAR(top.y, y_of(60), 1e-6);
  EXPECT_NEAR(panel.neptune.front().y, y_of(-10), 1e-6);
  EXPECT_NEAR(panel.moon.back().y, y_of(25), 1e-6);
  EXPECT_TRUE(plot.panels[1].moon.empty());
  EXPECT_TRUE(plot.has_moon);
  EXPECT_NEAR(panel.min_altitude_y, y_of(20), 1e-9);
  ASSERT_EQ(panel.altitudes.size(), 4u);
  EXPECT_EQ(panel.altitudes[3].label, "90\u00B0");
  EXPECT_NEAR(panel.altitudes[3].y, panel.top, 1e-9);
  // Every whole hour of the night, none from outside it.
  ASSERT_EQ(panel.hours.size(), 13u);
  EXPECT_NEAR(panel.hours[6].x, x_of(0.25), 1e-6);
  EXPECT_EQ(panel.hours[12].label, "12");
  ASSERT_EQ(panel.windows.size(), 1u);
  EXPECT_NEAR(panel.windows[0].x_begin, x_of(0.1), 1e-6);
  EXPECT_NEAR(panel.windows[0].x_end, x_of(0.3), 1e-6);
  // Each elongation on Neptune's curve, with its side and separation; the
  // last one, Neptune below the horizon, on the horizon.
  ASSERT_EQ(panel.elongations.size(), 3u);
  EXPECT_EQ(panel.elongations[0].label, "E 16.2\u2033");
  EXPECT_EQ(panel.elongations[1].label, "W 16.0\u2033");
  EXPECT_NEAR(panel.elongations[0].at.x, x_of(0.2), 1e-6);
  EXPECT_NEAR(panel.elongations[0].at.y, y_of(46), 1e-6);
  EXPECT_NEAR(panel.elongations[1].at.y, y_of(4), 1e-6);
  EXPECT_NEAR(panel.elongations[2].at.y, bottom, 1e-6);
  // The panels stand one under the other, inside the page.
  EXPECT_GT(plot.panels[1].top, bottom + plot.font_size);
  EXPECT_LE(plot.panels[1].top + plot.panels[1].height, plot.height);
  EXPECT_EQ(plot.width, 1200);
}

class NightPlotDrawing : public ChartFolder {
 protected:
  std::string png_of(const NightPlotInput& input, const std::string& name) {
    std::string bytes;
    const ChartSink sink = [&](const unsigned char* data, unsigned int length) {
      bytes.append(reinterpret_cast<const char*>(data), length);
      return true;
    };
    EXPECT_TRUE(render_night_plot(night_plot(input), ChartFormat::png, sink));
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
};

// The Moon's and Neptune's curves in the day palette.
constexpr Rgb moon_curve{247, 235, 140};
constexpr Rgb neptune_curve{115, 217, 255};

TEST_F(NightPlotDrawing, TheMoonIsDrawnOnlyWhenGiven) {
  const PngImage with_moon(png_of(made_up_plot(true), "moon.png"));
  const PngImage without(png_of(made_up_plot(false), "none.png"));
  ASSERT_TRUE(with_moon.ok());
  EXPECT_EQ(with_moon.width(), 1200);
  const NightPlot plot = night_plot(made_up_plot(true));
  EXPECT_EQ(with_moon.height(), static_cast<int>(plot.height));
  // The Moon's line in the first panel and in the legend only.
  const Blob moon = with_moon.find(moon_curve, 8);
  EXPECT_GT(moon.pixels, 300);
  EXPECT_EQ(without.find(moon_curve, 8).pixels, 0);
  EXPECT_GT(without.find(neptune_curve, 8).pixels, 600);
}

TEST_F(NightPlotDrawing, AtNightNothingIsBrighterThanADarkRed) {
  const PngImage page(png_of(made_up_plot(true, true), "night.png"));
  ASSERT_TRUE(page.ok());
  int green_or_blue = 0;
  int red = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const Rgb p = page.at(x, y);
      green_or_blue = std::max({green_or_blue, p.g, p.b});
      red = std::max(red, p.r);
    }
  }
  EXPECT_LT(green_or_blue, 64);
  EXPECT_GT(red, 150);  // the curves are there
  EXPECT_EQ(page.at(2, 2).r + page.at(2, 2).g + page.at(2, 2).b, 0);
}

}  // namespace
}  // namespace trident
