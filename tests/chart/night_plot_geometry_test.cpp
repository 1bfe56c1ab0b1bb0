// The night plot of real nights against what `tonight` prints of them: the
// panels run from sunset to sunrise, Neptune's curve meets the minimum
// altitude where a window opens or closes on Neptune, the twilight's band
// changes where it does on the Sun, the windows' shading spans the windows,
// and the greatest elongation is the table's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "chart/night_plot.hpp"
#include "command_line/tonight_options.hpp"
#include "observer/night_plot_input.hpp"

namespace trident {
namespace {

constexpr double one_minute = 1.0 / 1440;
constexpr double one_second = one_minute / 60;

struct PlannedNights {
  TonightOptions options;
  std::vector<ObservingNight> nights;
  NightPlotInput input;
  NightPlot plot;
};

PlannedNights planned(const std::vector<std::string>& args) {
  const ParseResult<TonightOptions> parsed = parse_tonight_options(args, nullptr, 0, nullptr);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  PlannedNights p;
  p.options = parsed.value;
  const SkyTrack track(p.options.jd_first_noon, p.options.jd_first_noon + p.options.nights);
  for (int n = 0; n < p.options.nights; ++n) {
    p.nights.push_back(
        plan_night(track, p.options.site, p.options.jd_first_noon + n, p.options.rules));
  }
  p.input = night_plot_input(p.nights, track, p.options.site, p.options.rules, p.options.zone);
  p.plot = night_plot(p.input);
  return p;
}

// The instant at page position x of a panel whose input is `night`.
double jd_at(const NightPanel& panel, const NightPanelInput& night, double x) {
  return night.jd_begin + (x - panel.left) / panel.units_per_day;
}

// Where a polyline crosses the height y, as page positions along it.
std::vector<double> crossings(const std::vector<ChartPoint>& curve, double y) {
  std::vector<double> xs;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const ChartPoint& a = curve[i - 1];
    const ChartPoint& b = curve[i];
    if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
  }
  return xs;
}

bool near_any(const std::vector<double>& values, double value, double tolerance) {
  for (const double v : values) {
    if (std::abs(v - value) <= tolerance) return true;
  }
  return false;
}

TEST(NightPlotGeometry, WindowsAndTwilightMeetTheNightsEvents) {
  // Winter at 50° N, Neptune setting in the evening; a southern winter,
  // Neptune rising after dark; the northern summer near opposition.
  const std::vector<std::vector<std::string>> cases = {
      {"--site", "50,10,200", "--start", "2026-12-23", "--nights", "3"},
      {"--site", "-35,150", "--start", "2026-06-10", "--nights", "2", "--min-altitude", "30"},
      {"--site", "50,10", "--start", "2026-08-20", "--sun", "-18"}};
  int neptune_edges = 0;
  int sun_edges = 0;
  for (const auto& args : cases) {
    const PlannedNights p = planned(args);
    ASSERT_EQ(p.plot.panels.size(), p.nights.size());
    for (std::size_t n = 0; n < p.nights.size(); ++n) {
      SCOPED_TRACE(args[1] + " " + p.nights[n].date);
      const ObservingNight& night = p.nights[n];
      const NightPanelInput& in = p.input.nights[n];
      const NightPanel& panel = p.plot.panels[n];
      // Sunset at the left end, sunrise at the right, Neptune drawn across.
      ASSERT_TRUE(night.events.sunset && night.events.sunrise);
      EXPECT_EQ(in.jd_begin, *night.events.sunset);
      EXPECT_EQ(in.jd_end, *night.events.sunrise);
      EXPECT_DOUBLE_EQ(panel.neptune.front().x, panel.left);
      EXPECT_NEAR(panel.neptune.back().x, panel.left + panel.width, 1e-6);
      ASSERT_EQ(panel.windows.size(), night.windows.size());
      const std::vector<double> on_line = crossings(panel.neptune, panel.min_altitude_y);
      std::vector<double> band_cuts;
      for (const NightPanel::Band& band : panel.twilight) {
        band_cuts.push_back(band.x_begin);
        band_cuts.push_back(band.x_end);
      }
      for (std::size_t w = 0; w < night.windows.size(); ++w) {
        const ObservingWindow& window = night.windows[w];
        EXPECT_NEAR(jd_at(panel, in, panel.windows[w].x_begin), window.jd_begin, one_second);
        EXPECT_NEAR(jd_at(panel, in, panel.windows[w].x_end), window.jd_end, one_second);
        for (const double edge : {window.jd_begin, window.jd_end}) {
          const double x = panel.left + (edge - in.jd_begin) * panel.units_per_day;
          // An edge set by the Sun at the end of nautical (or astronomical)
          // twilight is where a band gives way; one set by Neptune is where
          // its curve meets the line, within the samples' step.
          const double sun_limit = p.options.rules.sun_limit_deg;
          const std::optional<double> dusk =
              sun_limit == -18 ? night.events.astronomical_dusk : night.events.nautical_dusk;
          const std::optional<double> dawn =
              sun_limit == -18 ? night.events.astronomical_dawn : night.events.nautical_dawn;
          const bool on_sun = (dusk && std::abs(edge - *dusk) < one_second) ||
                              (dawn && std::abs(edge - *dawn) < one_second);
          if (on_sun) {
            ++sun_edges;
            EXPECT_TRUE(near_any(band_cuts, x, one_minute * panel.units_per_day)) << edge;
          } else {
            ++neptune_edges;
            EXPECT_TRUE(near_any(on_line, x, night_plot_step_days * panel.units_per_day)) << edge;
          }
        }
        // The greatest elongation the table prints is marked, to the minute.
        if (window.greatest_elongation) {
          const Elongation& g = *window.greatest_elongation;
          char label[32];
          std::snprintf(label, sizeof label, "%s %.1f\u2033", g.east ? "E" : "W",
                        g.triton().separation);
          bool found = false;
          for (const NightPanel::Mark& mark : panel.elongations) {
            found = found || (mark.label == label && std::abs(jd_at(panel, in, mark.at.x) -
                                                              jd_of_t(g.row.t_now)) < one_second);
          }
          EXPECT_TRUE(found) << label;
        }
      }
    }
  }
  // Each kind of edge was met.
  EXPECT_GT(neptune_edges, 2);
  EXPECT_GT(sun_edges, 2);
}

// The Moon's curve meets the horizon where the night's moonrise and moonset
// fall (the rise is the upper limb's, a minute or two before the centre's),
// and its altitude in the window's first minute is the one tonight prints.
TEST(NightPlotGeometry, TheMoonsCurveRisesAndSetsWithTheNight) {
  // Madrid at Christmas 2026: a Moon 95 % lit rising in the evening window.
  const PlannedNights p =
      planned({"--site", "40.42,-3.70,650", "--start", "2026-12-25", "--nights", "3"});
  EXPECT_TRUE(p.plot.has_moon);
  int met = 0;
  for (std::size_t n = 0; n < p.nights.size(); ++n) {
    SCOPED_TRACE(p.nights[n].date);
    const NightPanelInput& in = p.input.nights[n];
    const NightPanel& panel = p.plot.panels[n];
    ASSERT_EQ(panel.moon.size(), in.moon.size());
    ASSERT_GE(in.moon.size(), 2u);
    // 0° is the rectangle's bottom edge.
    const std::vector<double> on_horizon = crossings(panel.moon, panel.top + panel.height);
    for (const std::optional<double>& event :
         {p.nights[n].moon.moonrise, p.nights[n].moon.moonset}) {
      if (!event || *event < in.jd_begin || *event > in.jd_end) continue;
      ++met;
      const double x = panel.left + (*event - in.jd_begin) * panel.units_per_day;
      EXPECT_TRUE(near_any(on_horizon, x, night_plot_step_days * panel.units_per_day)) << *event;
    }
    for (const WindowMoon& window : p.nights[n].moon.windows) {
      const double jd = window.begin.jd;
      const auto sample = std::min_element(in.moon.begin(), in.moon.end(), [&](auto& a, auto& b) {
        return std::abs(a.jd - jd) < std::abs(b.jd - jd);
      });
      // Within a sample's step the Moon climbs or sinks by under 2°.
      EXPECT_NEAR(sample->altitude_deg, window.begin.altitude_deg, 2.0);
    }
  }
  EXPECT_GE(met, 3);
}

TEST(NightPlotGeometry, HoursAreTheClocksOwnAcrossAChangeOfDaylightSaving) {
  // Europe/Berlin sets its clocks back from 03:00 to 02:00 on 2026-10-25
  // and forward from 02:00 to 03:00 on 2027-03-28: 02 twice, then none.
  const struct {
    const char* start;
    std::vector<std::string> middle;  // the labels about the change
  } cases[] = {{"2026-10-24", {"00", "01", "02", "02", "03", "04"}},
               {"2027-03-27", {"00", "01", "03", "04"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const PlannedNights p =
        planned({"--site", "50,10", "--start", c.start, "--tz", "Europe/Berlin"});
    const std::vector<ClockHour>& hours = p.input.nights[0].hours;
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < hours.size(); ++i) {
      labels.push_back(hours[i].label);
      // Every hour is an hour of UT after the one before, on the hour of UT
      // as Berlin's offsets are whole hours.
      if (i > 0) {
        EXPECT_NEAR(hours[i].jd - hours[i - 1].jd, 1.0 / 24, one_second);
      }
      const double of_hour = std::fmod(hours[i].jd - 0.5, 1.0 / 24);
      EXPECT_LT(std::min(of_hour, 1.0 / 24 - of_hour), one_second);
    }
    const auto at = std::search(labels.begin(), labels.end(), c.middle.begin(), c.middle.end());
    EXPECT_NE(at, labels.end()) << testing::PrintToString(labels);
  }
  // In UT, the first label is the first whole hour after sunset.
  const PlannedNights ut = planned({"--site", "50,10", "--start", "2026-12-23"});
  const double sunset = *ut.nights[0].events.sunset;
  const double first_hour = std::ceil((sunset - 0.5) * 24) / 24 + 0.5;
  EXPECT_NEAR(ut.input.nights[0].hours[0].jd, first_hour, one_second);
  EXPECT_EQ(ut.input.nights[0].hours[0].label, "16");
  EXPECT_EQ(ut.input.heading[0], "From 50.0000\u00B0 N, 10.0000\u00B0 E, 0 m. Times UT.");
}

TEST(NightPlotGeometry, APolarSummerIsDrawnNoonToNoonAndSaysWhy) {
  const PlannedNights p = planned({"--site", "69.65,18.96,10", "--start", "2026-06-21"});
  const NightPanelInput& night = p.input.nights[0];
  EXPECT_EQ(night.jd_begin, p.nights[0].events.jd_start);
  EXPECT_EQ(night.jd_end, p.nights[0].events.jd_end);
  EXPECT_EQ(night.note,
            "no window: no darkness: the Sun stays above -12.0\u00B0 (lowest 3.1\u00B0)");
  // Day throughout: the Sun never sinks below 3°.
  ASSERT_EQ(p.plot.panels[0].twilight.size(), 1u);
  EXPECT_EQ(p.plot.panels[0].twilight[0].kind, Twilight::day);
  EXPECT_EQ(night.hours.size(), 24u);
}

}  // namespace
}  // namespace trident
