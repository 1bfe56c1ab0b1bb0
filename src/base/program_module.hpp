#pragma once
// Opening one of the program's modules: a shared library beside the
// program (the build tree) or in the install's library folder, which the
// program opens with dlopen only when a run needs what it holds (the
// drawing with cairo, the zone database), so that a run that needs neither
// starts without the libraries they bring.

#include <string>

namespace trident {

// What a module is, for messages ("the drawing module"), its file name
// ("trident-draw.so"), the path from the program's folder to the
// install's folder of modules, and the name of its entry point.
struct ProgramModule {
  const char* what;
  const char* file_name;
  const char* folder_from_program;
  const char* entry_name;
};

// Opens the module from the first of its places that has it (beside the
// program, then the install's folder as seen from the program's) and
// returns its entry point; nullptr, with the line that says why in
// `error`, when it is in neither place, cannot be loaded or lacks the entry.
// A module opened is never closed.
void* open_program_module(const ProgramModule& module, std::string& error);

}  // namespace trident
