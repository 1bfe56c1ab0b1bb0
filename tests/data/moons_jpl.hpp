#pragma once
// The reference skies of tests/data/: Triton's and Nereid's offsets from
// Neptune's centre in arc-seconds (east and north, J2000 equator, light time
// included) from JPL's satellite ephemerides, with Neptune's geometric
// distance in AU and, where the file gives it, whether each moon is nearer
// than Neptune's centre. Each file's header says where it came from and how
// closely the program's models should follow it. The one reader of them.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace trident::testing {

struct MoonsReferenceRow {
  double jd = 0;                              // the instant, Julian Day (UT)
  double east[2] = {};                        // arc-seconds toward the east, Triton then Nereid
  double north[2] = {};                       // arc-seconds toward the north
  double neptune_distance_au = std::nan("");  // geometric Earth–Neptune distance
  int in_front[2] = {-1, -1};  // 1 nearer than Neptune's centre, 0 farther, -1 not given
};

// The rows of a file of tests/data/ ("moons-jpl.csv", "moons-jpl-wide.csv"),
// its columns found by their names.
inline std::vector<MoonsReferenceRow> read_moons_reference(
    const std::string& name = "moons-jpl.csv") {
  const std::string path = std::string(TRIDENT_TEST_DATA_DIR) + "/" + name;
  std::ifstream file(path);
  if (!file) ADD_FAILURE() << "cannot read " << path;
  std::vector<MoonsReferenceRow> rows;
  std::map<std::string, std::size_t> column;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (column.empty()) {
      for (std::size_t k = 0; k < fields.size(); ++k) column[fields[k]] = k;
      continue;
    }
    const auto number = [&](const std::string& key) {
      return std::stod(fields.at(column.at(key)));
    };
    MoonsReferenceRow row;
    row.jd = number("jd_ut");
    if (column.count("neptune_distance_au"))
      row.neptune_distance_au = number("neptune_distance_au");
    const char* moons[] = {"triton", "nereid"};
    for (int m = 0; m < 2; ++m) {
      const std::string moon = moons[m];
      row.east[m] = number(moon + "_east");
      row.north[m] = number(moon + "_north");
      if (column.count(moon + "_in_front")) {
        row.in_front[m] = static_cast<int>(number(moon + "_in_front"));
      }
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace trident::testing
