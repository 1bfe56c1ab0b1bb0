/*
 * Turns the system clock's count into seconds, fraction kept, for jd_of_unix_time to convert.
 */
#include "time/system_clock.hpp"

#include <chrono>

#include "time/instant.hpp"

namespace trident {

double jd_of_system_clock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return jd_of_unix_time(std::chrono::duration<double>(now).count());
}

}  // namespace trident
