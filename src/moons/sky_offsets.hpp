#pragma once
// The moons' time arguments and their offsets from Neptune on the sky.

#include <array>
#include <cstdint>

#include "ephemeris/neptune_geometry.hpp"
#include "geometry/vectors.hpp"

namespace trident {

// Days that light takes to cross one AU (499.0 s): a moon seen at a distance
// of d AU is seen where it was d × light_time_days_per_au days before.
inline constexpr double light_time_days_per_au = 0.0057755;

struct MoonTimes {
  double jd_now = 0;            // 2451545 + 36525 T, the instant shown
  double triton_days = 0;       // jd_now − light_time_days − 2433282.5
  double nereid_days = 0;       // jd_now − light_time_days − 2433680.5
  double nereid_centuries = 0;  // nereid_days / 36525
  double light_time_days = 0;   // the moons are taken this many days before jd_now
};

MoonTimes moon_time_arguments(double t_now);

// The same with the moons seen as they were light_time_days before the
// instant shown, when their light left them: the day counts, and Triton's
// pole, are taken that much earlier; jd_now stays the instant shown.
MoonTimes moon_time_arguments(double t_now, double light_time_days);

// The moon's offset from Neptune's centre, equatorial, plot units
// (moon_index 0 Triton, 1 Nereid). Triton's pole moves with t_now less the
// light time of `times`.
Vec3 moon_position(int moon_index, double t_now, const MoonTimes& times);

// A moon's offset in Neptune's equatorial radii: depth toward the observer,
// sky_x to the plot's right, sky_y to its top (north, or south when south_up).
struct SkyOffset {
  double depth = 0;
  double sky_x = 0;
  double sky_y = 0;
};

// The two rotations that carry a moon's equatorial offset onto the sky: into
// Neptune's pole frame (fixed) and from it into the sky frame of Neptune's
// geometry. They change only with the geometry, at a full redraw.
struct MoonSkyFrames {
  Mat3 to_pole_frame;
  Mat3 to_sky_frame;
};
MoonSkyFrames moon_sky_frames(const NeptuneGeometry& neptune);

// One moon's offset (moon_index 0 Triton, 1 Nereid), the same as its entry
// of `moon_sky_offsets`.
SkyOffset moon_sky_offset(int moon_index, double t_now, const MoonTimes& times,
                          const NeptuneGeometry& neptune, std::int16_t south_up);

std::array<SkyOffset, 2> moon_sky_offsets(double t_now, const MoonTimes& times,
                                          const NeptuneGeometry& neptune, std::int16_t south_up);
// The same with the frames of `neptune` already built.
std::array<SkyOffset, 2> moon_sky_offsets(double t_now, const MoonTimes& times,
                                          const NeptuneGeometry& neptune,
                                          const MoonSkyFrames& frames, std::int16_t south_up);

}  // namespace trident
