#pragma once
// An observing site as the tables and charts head their output.

#include <string>

#include "sky/horizon.hpp"

namespace trident {

// "50.0000° N, 10.0000° E, 200 m".
std::string site_text(const Site& site);

}  // namespace trident
