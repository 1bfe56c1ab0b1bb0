/*
 * Makes the starting record and turns the current one into the scene that gets drawn. scene_of
 * joins the view settings, the last computed geometry and the stored moon offsets, then adds stars
 * fetched earlier, so it shows changes only once they are in the record.
 */
#include "controller/program_state.hpp"

#include <algorithm>
#include <cmath>

#include "controller/eyepiece_dialog.hpp"
#include "render/plot_frame.hpp"

namespace trident {

namespace {

// The plot's farthest corner from Neptune's centre, pixels.
double farthest_plot_corner(const ProgramState& state) {
  // The larger distance on each axis is taken, so the result holds even when Neptune is off the
  // plot's middle.
  return std::hypot(std::max(state.centre_x - plot_left, plot_right - state.centre_x),
                    std::max(state.centre_y - plot_top, plot_bottom - state.centre_y));
}

}  // namespace

ProgramState start_up() {
  ProgramState state;
  state.zoom = default_zoom;
  state.start_focal_length_mm = default_focal_length_mm;
  return state;
}

ViewSettings view_settings(const ProgramState& state) {
  ViewSettings view;
  view.zoom = state.zoom;
  view.centre_x = state.centre_x;
  view.centre_y = state.centre_y;
  view.aspect = state.aspect;
  view.south_up = state.south_up;
  view.grid_on = state.grid_on;
  view.trails_on = state.trails_on;
  view.mirrored = state.mirrored;
  return view;
}

SceneInstant shown_instant(const ProgramState& state) {
  SceneInstant instant;
  instant.jd_now = state.jd_now;
  instant.date = state.date;
  instant.time_stopped = state.time_stopped;
  for (int m = 0; m < moon_count; ++m) {
    instant.moons[m] = SkyOffset{state.moon_depth[m], state.moon_sky_x[m], state.moon_sky_y[m]};
  }
  return instant;
}

Scene scene_of(const ProgramState& state) {
  Scene scene = compose_scene(view_settings(state), state.neptune, shown_instant(state));
  scene.stars = state.field_stars;
  return scene;
}

std::vector<SceneStar> field_stars_about_neptune(const ProgramState& state) {
  constexpr double widest_radius_arcsec = 5 * 3600.0;
  if (!state.star_source) return {};
  // A plot unit is an arc-second seen from 1 AU.
  const double pixels_per_arcsec = state.neptune.geo_distance * state.zoom;
  // At distance 30 and zoom 0.5 a pixel row of 15 spans one arc-second, so a corner 300 pixels
  // away gives a radius of 20 arc-seconds. At zoom 0.0005 the same corner would give 20000, and
  // the cap of 18000 applies.
  return state.star_source(
      state.t_now, std::min(farthest_plot_corner(state) / pixels_per_arcsec, widest_radius_arcsec));
}

}  // namespace trident
