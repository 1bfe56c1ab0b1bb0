#pragma once
// A picture of observing nights, as values: one panel a night from sunset
// to sunrise, Neptune's altitude (and the Moon's, when given) against the
// clock, the twilight shaded by the Sun's altitude, the observing windows,
// the minimum altitude and Triton's greatest elongations. Nothing here
// draws; render_night_plot turns a plot into PNG, SVG or PDF, and the tests
// measure a plot against the night's events.

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.hpp"

namespace trident {

// A body's altitude at an instant (Julian Day, UT).
struct AltitudeAt {
  double jd = 0;
  double altitude_deg = 0;
};

// An instant at which the clock of the plot shows a whole hour, and that
// hour as the axis writes it ("22").
struct ClockHour {
  double jd = 0;
  std::string label;
};

struct GreatestElongationAt {
  double jd = 0;  // UT
  double separation_arcsec = 0;
  bool east = false;  // Triton east of Neptune
};

struct NightPanelInput {
  std::string date;                 // the local date of the evening, "2026-12-23"
  double jd_begin = 0;              // the panel's left end: sunset (UT)
  double jd_end = 0;                // its right end: sunrise
  std::vector<AltitudeAt> neptune;  // apparent altitude, every few minutes
  std::vector<AltitudeAt> sun;      // the Sun's centre, geometric, at the same instants
  std::vector<AltitudeAt> moon;     // apparent altitude; empty: no Moon drawn
  std::vector<ClockHour> hours;
  struct Window {
    double jd_begin = 0;
    double jd_end = 0;
  };
  std::vector<Window> windows;
  std::vector<GreatestElongationAt> elongations;
  std::string note;  // why the night has no window, when it has none
};

struct NightPlotInput {
  double width = 1200;               // page width, pixels (PNG) or points (SVG, PDF)
  bool night = false;                // dark red on black, to keep the eye dark-adapted
  std::vector<std::string> heading;  // the site, the clock, the rules: lines above the panels
  double min_altitude_deg = 20;
  std::vector<NightPanelInput> nights;
};

// The Sun's altitude bands the panels shade, from day to full darkness:
// day above −50′ (sunset), civil twilight down to −6°, nautical to −12°,
// astronomical to −18°, and below that the night is left as it is.
enum class Twilight { day, civil, nautical, astronomical };

struct NightPanel {
  std::string date;
  // The plotted rectangle: time runs left to right, altitude bottom to top.
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double units_per_day = 0;     // along the time axis
  double units_per_degree = 0;  // of altitude, 0° at the bottom
  struct Band {
    double x_begin = 0;
    double x_end = 0;
    Twilight kind = Twilight::day;
  };
  std::vector<Band> twilight;
  struct Span {
    double x_begin = 0;
    double x_end = 0;
  };
  std::vector<Span> windows;
  double min_altitude_y = 0;
  std::vector<ChartPoint> neptune;  // may run below the rectangle: drawn clipped
  std::vector<ChartPoint> moon;
  struct Tick {
    double x = 0;
    std::string label;
  };
  std::vector<Tick> hours;
  struct AltitudeTick {
    double y = 0;
    std::string label;  // "30°"
  };
  std::vector<AltitudeTick> altitudes;
  struct Mark {
    ChartPoint at;      // on Neptune's curve, or on the horizon while Neptune is below it
    std::string label;  // "E 16.2″"
  };
  std::vector<Mark> elongations;
  std::string note;
};

struct NightPlot {
  double width = 0;
  double height = 0;
  bool night = false;
  double font_size = 0;
  std::string title;
  std::vector<std::string> heading;
  double heading_top = 0;         // the first heading line's baseline
  double legend_y = 0;            // the legend's first line's baseline; the sky's bands on the next
  std::string min_altitude_text;  // "20°"
  bool has_moon = false;          // some panel draws the Moon: the legend names it
  std::vector<NightPanel> panels;
};

NightPlot night_plot(const NightPlotInput& input);

// The band the Sun's geometric altitude lies in; empty below −18°.
std::optional<Twilight> twilight_at(double sun_altitude_deg);

}  // namespace trident
