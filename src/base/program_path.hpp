#pragma once
// Where the running program is, for the files it keeps beside it.

#include <string>

namespace trident {

// The running program's own path (/proc/self/exe), empty when unknown.
std::string running_executable_path();

}  // namespace trident
