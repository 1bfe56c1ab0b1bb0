// Linked into the tests, the benchmarks and the fuzz targets as an object
// of their own: they read the zone database in their own process rather
// than through the program's zone module, which lies beside the program.

#include "zones/zone_database.hpp"

namespace {

const bool database_given = [] {
  trident::use_zone_database(trident::linked_zone_database());
  return true;
}();

}  // namespace
