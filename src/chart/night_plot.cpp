#include "chart/night_plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace trident {

namespace {

// The page's proportions, as fractions of a page 1200 wide. The type is
// large: a phone shows the page across its width at about its own pixels,
// where 32 units read as the phone's own text does.
constexpr double reference_width = 1200;
constexpr double margin = 40;
constexpr double font = 32;
constexpr double panel_height = 420;
constexpr double altitude_span_deg = 90;
constexpr double altitude_tick_deg = 30;

// The Sun's altitudes at which one band gives way to the next: sunset's,
// then civil, nautical and astronomical twilight's ends.
constexpr double band_limits_deg[] = {-50.0 / 60, -6, -12, -18};

// A quantity between two samples, as a straight line through them.
double between(double jd, const AltitudeAt& a, const AltitudeAt& b) {
  if (b.jd == a.jd) return a.altitude_deg;
  return a.altitude_deg + (b.altitude_deg - a.altitude_deg) * (jd - a.jd) / (b.jd - a.jd);
}

double altitude_at(const std::vector<AltitudeAt>& curve, double jd) {
  if (curve.empty()) return 0;
  if (jd <= curve.front().jd) return curve.front().altitude_deg;
  if (jd >= curve.back().jd) return curve.back().altitude_deg;
  const auto after = std::lower_bound(curve.begin(), curve.end(), jd,
                                      [](const AltitudeAt& s, double t) { return s.jd < t; });
  return between(jd, *(after - 1), *after);
}

// The Sun's bands across [jd_begin, jd_end]: cut where the Sun's sampled
// altitude passes a band's limit, each piece the band of its middle.
std::vector<NightPanel::Band> twilight_bands(const NightPanelInput& night, double x0,
                                             double units_per_day) {
  std::vector<double> cuts = {night.jd_begin, night.jd_end};
  for (std::size_t i = 1; i < night.sun.size(); ++i) {
    const AltitudeAt& a = night.sun[i - 1];
    const AltitudeAt& b = night.sun[i];
    for (const double limit : band_limits_deg) {
      // A sample on the limit itself cuts the span there.
      if ((a.altitude_deg > limit) != (b.altitude_deg > limit)) {
        cuts.push_back(a.jd + (b.jd - a.jd) * (limit - a.altitude_deg) /
                                  (b.altitude_deg - a.altitude_deg));
      }
    }
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<NightPanel::Band> bands;
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    const double from = std::max(cuts[i - 1], night.jd_begin);
    const double to = std::min(cuts[i], night.jd_end);
    if (to <= from) continue;
    const std::optional<Twilight> kind = twilight_at(altitude_at(night.sun, 0.5 * (from + to)));
    if (!kind) continue;
    const double x_begin = x0 + (from - night.jd_begin) * units_per_day;
    const double x_end = x0 + (to - night.jd_begin) * units_per_day;
    if (!bands.empty() && bands.back().kind == *kind && bands.back().x_end == x_begin) {
      bands.back().x_end = x_end;
    } else {
      bands.push_back({x_begin, x_end, *kind});
    }
  }
  return bands;
}

std::string elongation_label(const GreatestElongationAt& e) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s %.1f\u2033", e.east ? "E" : "W", e.separation_arcsec);
  return buffer;
}

NightPanel panel_for(const NightPanelInput& night, double left, double top, double width,
                     double height, double min_altitude_deg) {
  NightPanel panel;
  panel.date = night.date;
  panel.note = night.note;
  panel.left = left;
  panel.top = top;
  panel.width = width;
  panel.height = height;
  const double span_days = night.jd_end - night.jd_begin;
  panel.units_per_day = span_days > 0 ? width / span_days : 0;
  panel.units_per_degree = height / altitude_span_deg;
  const auto x_of = [&](double jd) { return left + (jd - night.jd_begin) * panel.units_per_day; };
  const auto y_of = [&](double altitude_deg) {
    return top + height - altitude_deg * panel.units_per_degree;
  };
  panel.twilight = twilight_bands(night, left, panel.units_per_day);
  for (const NightPanelInput::Window& w : night.windows) {
    const double from = std::max(w.jd_begin, night.jd_begin);
    const double to = std::min(w.jd_end, night.jd_end);
    if (to > from) panel.windows.push_back({x_of(from), x_of(to)});
  }
  panel.min_altitude_y = y_of(min_altitude_deg);
  for (const AltitudeAt& s : night.neptune) {
    panel.neptune.push_back({x_of(s.jd), y_of(s.altitude_deg)});
  }
  for (const AltitudeAt& s : night.moon) panel.moon.push_back({x_of(s.jd), y_of(s.altitude_deg)});
  for (const ClockHour& hour : night.hours) {
    if (hour.jd >= night.jd_begin && hour.jd <= night.jd_end) {
      panel.hours.push_back({x_of(hour.jd), hour.label});
    }
  }
  for (double a = 0; a <= altitude_span_deg; a += altitude_tick_deg) {
    panel.altitudes.push_back({y_of(a), std::to_string(static_cast<int>(a)) + "\u00B0"});
  }
  for (const GreatestElongationAt& e : night.elongations) {
    if (e.jd < night.jd_begin || e.jd > night.jd_end) continue;
    // While Neptune is below the horizon the mark sits on the horizon.
    const double y = std::min(y_of(altitude_at(night.neptune, e.jd)), top + height);
    panel.elongations.push_back({{x_of(e.jd), y}, elongation_label(e)});
  }
  return panel;
}

}  // namespace

std::optional<Twilight> twilight_at(double sun_altitude_deg) {
  if (sun_altitude_deg > band_limits_deg[0]) return Twilight::day;
  if (sun_altitude_deg > band_limits_deg[1]) return Twilight::civil;
  if (sun_altitude_deg > band_limits_deg[2]) return Twilight::nautical;
  if (sun_altitude_deg > band_limits_deg[3]) return Twilight::astronomical;
  return std::nullopt;
}

NightPlot night_plot(const NightPlotInput& input) {
  NightPlot plot;
  const double unit = input.width / reference_width;
  plot.width = input.width;
  plot.night = input.night;
  plot.font_size = font * unit;
  plot.title = "Neptune through the night";
  plot.heading = input.heading;
  char degrees[32];
  std::snprintf(degrees, sizeof degrees, "%g\u00B0", input.min_altitude_deg);
  plot.min_altitude_text = degrees;
  const double fs = plot.font_size;
  plot.heading_top = margin * unit + 1.15 * fs + 1.3 * fs;
  plot.legend_y =
      plot.heading_top + 1.3 * fs * static_cast<double>(input.heading.size()) + 0.4 * fs;

  // Room on the left for the altitudes' labels ("90°").
  const double left = margin * unit + 2.4 * fs;
  const double width = input.width - margin * unit - left;
  const double height = panel_height * unit;
  double top = plot.legend_y + 1.3 * fs + 0.8 * fs;
  for (const NightPanelInput& night : input.nights) {
    // The date above the rectangle, the hours under it.
    top += 1.6 * fs;
    plot.panels.push_back(panel_for(night, left, top, width, height, input.min_altitude_deg));
    plot.has_moon = plot.has_moon || !night.moon.empty();
    top += height + 2.2 * fs;
  }
  plot.height = std::ceil(top + margin * unit - 0.6 * fs);
  return plot;
}

}  // namespace trident
