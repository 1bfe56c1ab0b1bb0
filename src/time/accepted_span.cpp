#include "time/accepted_span.hpp"

#include <charconv>
#include <system_error>

#include "time/julian_day.hpp"

namespace trident {

std::string accepted_edge_jd_text(double t_edge) {
  const double jd = jd_j2000 + days_per_century * t_edge;
  // Room for the fixed form of any double.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, jd, std::chars_format::fixed);
  if (result.ec != std::errc{}) return "?";
  return std::string(buffer, result.ptr);
}

}  // namespace trident
