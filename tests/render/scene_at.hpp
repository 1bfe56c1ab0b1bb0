#pragma once
// Scenes for drawing tests: the plot framed as at every date entry, at a
// chosen zoom, Neptune's geometry and orientation, the moons where a test
// puts them.

#include <cstdint>

#include "ephemeris/neptune_geometry.hpp"
#include "scene/scene.hpp"

namespace trident::testing {

inline ViewSettings view_at(double zoom, std::int16_t south_up = 0) {
  ViewSettings view;
  view.zoom = zoom;
  view.centre_x = plot_centre_x;
  view.centre_y = plot_centre_y;
  view.aspect = square_pixels;
  view.south_up = south_up;
  return view;
}

inline Scene scene_at(double zoom, const NeptuneGeometry& neptune, std::int16_t south_up = 0) {
  return compose_scene(view_at(zoom, south_up), neptune, SceneInstant{});
}

}  // namespace trident::testing
