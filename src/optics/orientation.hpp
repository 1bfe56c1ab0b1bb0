#pragma once
// How a telescope turns the sky in the eyepiece, and where a direction on the
// sky lands on a picture drawn that way.
//
// The four images of a fixed mount: the sky as the naked eye and binoculars
// show it (north up, east left); inverted, turned by 180° (a Newtonian, or a
// refractor or catadioptric looking straight through); mirrored, east and
// west swapped (a star diagonal); and mirrored-inverted. An alt-azimuth mount
// (a Dobsonian) holds the field with the zenith up, so its north turns with
// the parallactic angle through the night; inversion and the mirror apply
// after that turn.

#include <optional>
#include <string>

namespace trident {

struct Orientation {
  bool inverted = false;  // turned by 180°
  bool mirrored = false;  // east and west swapped
  // Zenith up: the zenith's position angle at the object (the parallactic
  // angle), degrees from north through east. Empty: north up.
  std::optional<double> zenith_position_angle_deg;
};

// A direction on the picture: right and up, in the units it was given in.
struct PictureOffset {
  double right = 0;
  double up = 0;
};

// Where an offset on the sky (east and north, any one unit) lies on the picture.
PictureOffset on_picture(const Orientation& orientation, double east, double north);

// "north up, east left", "south up, east right", "north up, east right
// (mirrored)", "south up, east left (mirrored)", or with the zenith up
// "zenith up, north 34° left of up" and the like.
std::string orientation_text(const Orientation& orientation);

}  // namespace trident
