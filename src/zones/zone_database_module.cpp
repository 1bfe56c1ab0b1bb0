/*
 * Answers with the table handed over, else opens the zone module and calls its entry point for
 * one.
 */
#include <string>

#include "base/program_module.hpp"
#include "zones/zone_database.hpp"

namespace trident {

namespace {

const ZoneDatabase* given_database = nullptr;

const ZoneDatabase* open_zone_module(std::string& error) {
  const ProgramModule module{"the zone module", zone_module_name, TRIDENT_ZONE_MODULE_FROM_PROGRAM,
                             "trident_zone_database"};
  using Entry = const ZoneDatabase* (*)();
  void* entry = open_program_module(module, error);
  return entry == nullptr ? nullptr : reinterpret_cast<Entry>(entry)();
}

}  // namespace

const ZoneDatabase* load_zone_database(std::string& error) {
  if (given_database != nullptr) return given_database;
  static std::string load_error;
  // A failed load is not tried again; load_error keeps its reason for later calls.
  static const ZoneDatabase* const loaded = open_zone_module(load_error);
  if (loaded == nullptr) error = load_error;
  return loaded;
}

void use_zone_database(const ZoneDatabase& database) {
  // Keeps the address alone, so the table must outlive its later use.
  given_database = &database;
}

}  // namespace trident
