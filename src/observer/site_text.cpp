#include "observer/site_text.hpp"

#include <cmath>
#include <cstdio>

namespace trident {

std::string site_text(const Site& site) {
  // The hemisphere follows the degrees as written to four decimals, so a
  // latitude of -0.00001 reads 0.0000° N and not 0.0000° S.
  const double latitude = std::round(site.latitude_deg * 1e4) / 1e4;
  const double longitude = std::round(site.longitude_deg * 1e4) / 1e4;
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.4f° %c, %.4f° %c, %.0f m", std::fabs(latitude),
                latitude < 0 ? 'S' : 'N', std::fabs(longitude), longitude < 0 ? 'W' : 'E',
                std::round(site.height_m) + 0.0);
  return buffer;
}

}  // namespace trident
