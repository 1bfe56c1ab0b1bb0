#include "time/accepted_span.hpp"

#include "base/decimal_text.hpp"
#include "time/julian_day.hpp"

namespace trident {

std::string accepted_edge_jd_text(double t_edge) {
  const double jd = jd_j2000 + days_per_century * t_edge;
  return shortest_plain_text(jd);
}

}  // namespace trident
