/*
 * Builds a fresh starting record, returned by value.
 */
#include "core/program_state.hpp"

namespace trident {

ProgramState start_up() {
  ProgramState state;
  // Doubling could never lift the member's default zero.
  state.zoom = default_zoom;
  return state;
}

}  // namespace trident
