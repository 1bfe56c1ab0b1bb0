/*
 * Answers with the table handed over if there is one, else opens the module on first need and asks
 * its entry point for the table.
 */
#include <string>

#include "base/program_module.hpp"
#include "chart/drawing.hpp"

namespace trident {

namespace {

const Drawing* given_drawing = nullptr;

const Drawing* open_drawing_module(std::string& error) {
  const ProgramModule module{"the drawing module", drawing_module_name,
                             TRIDENT_DRAWING_MODULE_FROM_PROGRAM, "trident_drawing"};
  using Entry = const Drawing* (*)();
  void* entry = open_program_module(module, error);
  return entry == nullptr ? nullptr : reinterpret_cast<Entry>(entry)();
}

}  // namespace

const Drawing* load_drawing(std::string& error) {
  if (given_drawing != nullptr) return given_drawing;
  static std::string load_error;
  // Runs once even on failure: the module is not tried again, and load_error gives later callers
  // the same reason.
  static const Drawing* const loaded = open_drawing_module(load_error);
  if (loaded == nullptr) error = load_error;
  return loaded;
}

void use_drawing(const Drawing& drawing) {
  // Only the address is kept, so the table must outlive its use.
  given_drawing = &drawing;
}

}  // namespace trident
