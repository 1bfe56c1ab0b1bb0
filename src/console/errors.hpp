#pragma once
// Errors of the console's file outputs.

#include <stdexcept>

namespace trident {

// A file the console could not write (a picture, a text grid, a state dump);
// the run stops with a non-zero status.
struct OutputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace trident
