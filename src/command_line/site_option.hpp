#pragma once
// The observing site of the observer tools: `--site LAT,LON[,HEIGHT]`, or
// the environment's TRIDENT_SITE in the same form, so that an observer sets
// it once. Degrees of geodetic latitude (north positive) and longitude
// (east positive), metres of height.

#include <optional>
#include <string>
#include <string_view>

#include "base/parse_result.hpp"
#include "command_line/option_table.hpp"
#include "sky/horizon.hpp"

namespace trident {

// The name of the environment variable that holds the site.
inline constexpr const char* site_environment_name = "TRIDENT_SITE";

// "50,10", "50.1,-0.5,120": the error names what is wrong, beginning with
// `source` ("--site" or "TRIDENT_SITE").
ParseResult<Site> parse_site(std::string_view text, std::string_view source);

// The environment's TRIDENT_SITE, null when not set or empty.
const char* site_from_environment();

// The answer to a --site whose instants (`what`: "an instant", "rows", ...)
// fall outside the span where Neptune's place in the sky is known.
std::string site_span_error(std::string_view what);

// The span of dates in which Neptune's place in the sky is known, as the
// messages write it: "from 1000-01-01 to 3000-01-01 (JD 2086307.5 to JD
// 2816787.5)".
std::string sky_span_text();

}  // namespace trident
