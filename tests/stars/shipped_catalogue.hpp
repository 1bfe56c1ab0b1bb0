#pragma once
// The band catalogue of data/stars, read once for the whole suite.

#include <gtest/gtest.h>

#include <string>

#include "stars/star_catalogue.hpp"

namespace trident::testing {

inline const std::string shipped_catalogue_path =
    std::string(TRIDENT_SOURCE_DIR) + "/data/stars/neptune-band.stars";

inline const StarCatalogue& shipped_catalogue() {
  static const StarCatalogue catalogue = [] {
    ParseResult<StarCatalogue> loaded = load_star_catalogue(shipped_catalogue_path);
    if (!loaded.ok()) ADD_FAILURE() << loaded.error;
    return loaded.value;
  }();
  return catalogue;
}

}  // namespace trident::testing
