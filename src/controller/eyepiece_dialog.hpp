#pragma once
// The eyepiece view: a menu of eyepieces in the panel column; the chosen one
// sets the scale at which its true field just fills a circle of 300 pixels
// about Neptune, and its name, power and field are written under the key menu.

#include <array>
#include <string_view>

#include "console/screen.hpp"
#include "controller/program_state.hpp"

namespace trident {

struct Eyepiece {
  std::string_view eyepiece_name;
  double eyepiece_field_deg = 0;  // apparent field of view, degrees
  double eyepiece_fl_mm = 0;      // focal length, millimetres (halved "w/2X")
};

// Rows A to T; the last is not an eyepiece: choosing it asks for the
// telescope's focal length, and its numbers are not used.
inline constexpr int eyepiece_last = 19;
inline constexpr std::array<Eyepiece, 20> eyepiece_table{{
    {"Ortho 4mm", 44, 4},
    {"Ortho 4mm w/2X", 44, 2},
    {"Ortho 9mm", 44, 9},
    {"Ortho 18mm", 45, 18},
    {"Nagler 4.8mm", 82, 4.8},
    {"Nagler 4.8mm w/2X", 82, 2.4},
    {"Nagler 7mm", 82, 7},
    {"Nagler 13mm", 82, 13},
    {"Nagler 16mm", 82, 16},
    {"Plossl,7.4mm", 50, 7.4},
    {"Plossl 7.4mm w/2X", 50, 3.7},
    {"Plossl 10.5mm", 50, 10.5},
    {"Plossl 13mm", 50, 13},
    {"Plossl 17mm", 50, 17},
    {"Plossl 26mm", 50, 26},
    {"Plossl 40mm", 50, 40},
    {"Zoom 7mm", 65, 7},
    {"Zoom 7mm w/2X", 65, 3.5},
    {"Zoom 21mm", 35, 21},
    {"Objective FL", 0, 0},
}};

// The telescope's focal length at every opening of the dialog, millimetres.
inline constexpr double default_focal_length_mm = 2032;
// Millimetres per inch, held in single precision (25.399999618530273).
inline constexpr double mm_per_inch = static_cast<double>(25.4f);

// The answer to a focal length of 0 or below, which has no power or field.
inline constexpr std::string_view focal_length_refusal = "Must be above 0 inches";
// The answer to a focal length too long for its millimetres to be a number.
inline constexpr std::string_view focal_length_too_long = "Focal length too long";
// The answer to a focal length so short that an eyepiece's field of view
// would be infinite.
inline constexpr std::string_view focal_length_too_short = "Focal length too short";

// Writes the menu over the panel column and waits for a key: A to S choose an
// eyepiece (either case), T asks for the focal length in inches and shows the
// menu again, ESC leaves; any other key writes the menu again. A choice sets
// `zoom`, turns the grid off, repaints the plot and the panel, writes the
// eyepiece's lines on rows 18 to 20 and draws the field circle.
void eyepiece_dialog(Screen& screen, ProgramState& state);

}  // namespace trident
