#include "controller/program_state.hpp"

#include "controller/eyepiece_dialog.hpp"

namespace trident {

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
  return compose_scene(view_settings(state), state.neptune, shown_instant(state));
}

}  // namespace trident
