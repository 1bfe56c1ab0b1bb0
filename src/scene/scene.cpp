/*
 * Turns an instant and Neptune's geometry into the Scene that the drawing code reads, and formats
 * the scene's values as text. A SceneInstant, holding the date and the moons' offsets, is built
 * first; compose_scene then joins it with the view and the geometry. The same orientation and
 * mirror settings should go to both steps, because the offsets arrive already turned while the
 * header, the mirror mark and the field stars read the view.
 */
#include "scene/scene.hpp"

#include <cmath>

#include "console/number_text.hpp"
#include "moons/telescope_moons.hpp"

namespace trident {

// The delay is the Earth distance in AU times the light time per AU, in days.
MoonTimes scene_moon_times(double t_now, const NeptuneGeometry& neptune, bool light_time) {
  if (!light_time) return moon_time_arguments(t_now);
  return moon_time_arguments(t_now, neptune.geo_distance * light_time_days_per_au);
}

SceneInstant scene_instant(double t_now, const NeptuneGeometry& neptune, std::int16_t south_up,
                           bool light_time, bool mirrored) {
  return scene_instant(t_now, neptune, moon_sky_frames(neptune), south_up, light_time, mirrored);
}

// Takes ready-made frames, so a caller can reuse them while the geometry stays the same. They are
// used only without light time.
SceneInstant scene_instant(double t_now, const NeptuneGeometry& neptune,
                           const MoonSkyFrames& frames, std::int16_t south_up, bool light_time,
                           bool mirrored) {
  const MoonTimes times = scene_moon_times(t_now, neptune, light_time);
  SceneInstant instant;
  instant.jd_now = times.jd_now;
  instant.date = date_from_julian_day(instant.jd_now);
  // With light time the moons are as a telescope shows them, Nereid from its
  // fitted theory; without it the view's own theories stand.
  instant.moons = light_time ? telescope_moon_sky_offsets(t_now, times, neptune, south_up).offsets
                             : moon_sky_offsets(t_now, times, neptune, frames, south_up);
  // Only sky_x changes sign. Depth and sky_y stay, and behind_disk takes the magnitude of sky_x,
  // so mirroring never changes which moons count as hidden.
  if (mirrored) {
    for (SkyOffset& moon : instant.moons) moon.sky_x = -moon.sky_x;
  }
  return instant;
}

double moon_magnitude(int moon_index, const NeptuneGeometry& neptune) {
  return moon_table.moon_base_mag[moon_index] + neptune.distance_mag_term;
}

// Offsets are in disk radii, and negative depth means beyond Neptune. The test is a rectangle with
// its edges included: at depth -0.5 a moon at (1, 0) counts as behind, at depth 0.5 it does not.
bool behind_disk(const SkyOffset& offset) {
  return offset.depth < 0 && std::fabs(offset.sky_x) <= 1 &&
         std::fabs(offset.sky_y) <= 1 / polar_ratio;
}

Scene compose_scene(const ViewSettings& view, const NeptuneGeometry& neptune,
                    const SceneInstant& instant) {
  Scene scene;
  scene.view = view;
  scene.neptune = neptune;
  scene.disk_radius = disk_radius;
  scene.polar_ratio = polar_ratio;
  scene.ring_radius = ring_radius;
  // One index serves the instant, the moon table and the scene, so all three must keep the same
  // moon order.
  for (int m = 0; m < moon_count; ++m) {
    SceneMoon& moon = scene.moons[m];
    moon.offset = instant.moons[m];
    moon.behind_disk = behind_disk(moon.offset);
    moon.colour = moon_table.moon_colour[m];
    moon.name = moon_table.moon_name[m];
    moon.magnitude = moon_magnitude(m, neptune);
  }
  // Arc-seconds, as seen from Earth, between two grid lines.
  scene.grid_size_arcsec = grid_spacing_px / (view.zoom * neptune.geo_distance);
  scene.date = instant.date;
  scene.time_stopped = instant.time_stopped;
  return scene;
}

HeaderTexts header_texts(const Scene& scene) {
  HeaderTexts texts;
  // The trailing blank separates each number from the slash that the header puts after it, as in "
  // 1 / 1 / 2000 ".
  texts.date_month = number_text(scene.date.date_month) + " ";
  texts.date_day = number_text(scene.date.date_day) + " ";
  texts.date_year = number_text(scene.date.date_year) + " ";
  texts.ut_clock = format_using("##.##", scene.date.ut_clock);
  // Only a south_up of exactly 1 picks the second label; any other value picks the first.
  texts.orientation = orientation_label[scene.view.south_up == 1 ? 1 : 0];
  texts.grid_size = format_using("###.#", scene.grid_size_arcsec);
  return texts;
}

// An unmirrored view gives an empty mark, which draw_mirror_mark takes as nothing to write.
std::string_view mirror_mark(const Scene& scene) {
  return scene.view.mirrored ? mirror_mark_text : std::string_view{};
}

std::string legend_magnitude_text(const SceneMoon& moon) {
  return format_using("##.##", moon.magnitude);
}

}  // namespace trident
