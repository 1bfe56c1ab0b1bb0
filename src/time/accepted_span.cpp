/*
 * Converts a span edge from centuries to its Julian Day's shortest plain decimal.
 */
#include "time/accepted_span.hpp"

#include "base/decimal_text.hpp"
#include "time/instant.hpp"

namespace trident {

std::string accepted_edge_jd_text(double t_edge) {
  return shortest_plain_text(jd_of_t(t_edge));
}

}  // namespace trident
