// The zone module's one entry point, which the program finds by name
// after opening trident-zones.so.

#include "zones/zone_database.hpp"

extern "C" __attribute__((visibility("default"))) const trident::ZoneDatabase*
trident_zone_database() {
  return &trident::linked_zone_database();
}
