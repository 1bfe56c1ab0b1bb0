/*
 * Fills the record from the options, lets the device dump it, and runs the display cycle until
 * EndProgram supplies the exit status.
 */
#include "controller/program.hpp"

#include <memory>

#include "controller/display_cycle.hpp"
#include "controller/program_state.hpp"
#include "controller/state_dump.hpp"

namespace trident {

int run_program(Device& device, const ViewOptions& options) {
  Screen screen(device);
  // Shared with the device's state dump, which may outlive this run.
  const auto state = std::make_shared<ProgramState>(start_up());
  state->mirrored = options.mirrored;
  if (options.scope_focal_mm) state->start_focal_length_mm = *options.scope_focal_mm;
  state->star_source = options.field_stars;
  device.attach_state_dump([state] { return state_dump(*state); });
  // The cycle does not return, so EndProgram is the way to a status; other exceptions pass to the
  // caller.
  try {
    run_display_cycle(screen, *state, options);
  } catch (const EndProgram& end) {
    return end.status;
  }
}

}  // namespace trident
