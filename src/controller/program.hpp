#pragma once
// The whole program on one device: start-up, the date entry and the display
// cycle with its command keys, until the user quits.

#include <functional>
#include <optional>
#include <vector>

#include "console/screen.hpp"
#include "scene/scene.hpp"

namespace trident {

struct ViewOptions {
  // Take the moons' time arguments one light-time earlier, so that each
  // moon is shown where its light left it.
  bool light_time = false;
  // East and west swapped, as through a star diagonal; the window's title
  // and a mark under the key menu say so.
  bool mirrored = false;
  // The telescope's focal length, millimetres, from which the eyepiece
  // dialog starts instead of its own default.
  std::optional<double> scope_focal_mm;
  // The current UT as T (Julian centuries from JD 2451545.0). When set, the
  // view opens at it without the date dialog and each display cycle shows
  // the moment it is drawn (--now), until ESC leads to the dialog.
  std::function<double()> clock;
  // South up at the clock's start (--inverted); the dialog asks otherwise.
  bool inverted = false;
  // The field stars the plot shows (--stars): those within `radius_arcsec`
  // of Neptune at T (Julian centuries from JD 2451545.0, UT), measured from
  // its centre; the plot shows none when empty.
  std::function<std::vector<SceneStar>(double t_now, double radius_arcsec)> field_stars;
};

// Runs until the program ends (Q at the date entry, or the device's user has
// gone) and returns the exit status.
int run_program(Device& device, const ViewOptions& options = {});

}  // namespace trident
