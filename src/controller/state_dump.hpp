#pragma once
// The program's state as a JSON object, for the scripted device's `state`
// command: every field of the record by its own name. Numbers are written in
// their shortest form that reads back as the same double; a number that is
// not finite is written as null.

#include <string>

#include "controller/program_state.hpp"

namespace trident {

std::string state_dump(const ProgramState& state);

}  // namespace trident
