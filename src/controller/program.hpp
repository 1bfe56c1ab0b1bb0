#pragma once
// The whole program on one device: start-up, the date entry and the display
// cycle with its command keys, until the user quits.

#include "console/screen.hpp"

namespace trident {

struct ViewOptions {
  // Take the moons' time arguments one light-time earlier, so that each
  // moon is shown where its light left it.
  bool light_time = false;
};

// Runs until the program ends (Q at the date entry, or the device's user has
// gone) and returns the exit status.
int run_program(Device& device, const ViewOptions& options = {});

}  // namespace trident
