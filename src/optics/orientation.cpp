#include "optics/orientation.hpp"

#include <cmath>
#include <cstdio>

#include "geometry/constants.hpp"

namespace trident {

namespace {

constexpr double radians_per_degree = full_precision_pi / 180;

}  // namespace

PictureOffset on_picture(const Orientation& orientation, double east, double north) {
  // The sky as the eye sees it: north up, east to the left.
  PictureOffset picture{-east, north};
  if (orientation.zenith_position_angle_deg) {
    // Turn the direction of position angle q (the zenith's) to straight up:
    // a direction of position angle p lands at p − q from up, toward the left.
    const double q = *orientation.zenith_position_angle_deg * radians_per_degree;
    const double cos_q = std::cos(q);
    const double sin_q = std::sin(q);
    picture = {-east * cos_q + north * sin_q, north * cos_q + east * sin_q};
  }
  if (orientation.inverted) picture = {-picture.right, -picture.up};
  if (orientation.mirrored) picture.right = -picture.right;
  return picture;
}

std::string orientation_text(const Orientation& orientation) {
  const PictureOffset north = on_picture(orientation, 0, 1);
  const PictureOffset east = on_picture(orientation, 1, 0);
  std::string text;
  if (!orientation.zenith_position_angle_deg) {
    text = north.up > 0 ? "north up" : "south up";
    text += east.right > 0 ? ", east right" : ", east left";
  } else {
    // The angle from straight up to north, counted toward the left or right.
    const double from_up_deg = std::atan2(north.right, north.up) / radians_per_degree;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "zenith %s, north %.0f\xC2\xB0 %s of up",
                  orientation.inverted ? "down" : "up", std::fabs(from_up_deg),
                  from_up_deg < 0 ? "left" : "right");
    text = buffer;
  }
  if (orientation.mirrored) text += " (mirrored)";
  return text;
}

}  // namespace trident
