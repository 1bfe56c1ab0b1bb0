#include "controller/eyepiece_dialog.hpp"

#include <cmath>
#include <string>

#include "console/keys.hpp"
#include "console/number_text.hpp"
#include "render/panel.hpp"
#include "render/repaint.hpp"

namespace trident {

namespace {

// The field of view, seen from Earth, spans this many pixels: the diameter
// of the field circle, 300.
constexpr double field_circle_diameter = 2 * static_cast<double>(field_circle_radius);

constexpr int first_letter = 65;  // "A"

void write_menu(Screen& screen) {
  screen.locate(7, 1);
  screen.print_text("Press key in < > to", true);
  screen.print_text("select eyepiece. Press", true);
  screen.print_text("<ESC> to skip.", true);
  for (int i = 0; i <= eyepiece_last; ++i) {
    screen.print_text("<", false);
    screen.print_text(character_of_code(first_letter + i), false);
    screen.print_text("> ", false);
    screen.print_text(eyepiece_table[i].eyepiece_name, true);
  }
}

Key next_key(Screen& screen) {
  Key key;
  do {
    key = screen.poll_key();
  } while (key.empty());
  return key;
}

// An eyepiece's magnification at a telescope focal length, and its true field
// of view in arc-seconds at that magnification.
double eyepiece_power(const Eyepiece& eyepiece, double focal_length_mm) {
  return focal_length_mm / eyepiece.eyepiece_fl_mm;
}

double eyepiece_fov(const Eyepiece& eyepiece, double power) {
  return (eyepiece.eyepiece_field_deg * 3600) / power;
}

// Whether every eyepiece of the table gives a finite power and field at a
// focal length: one so short that the power comes out 0 or next to it would
// make the field infinite.
bool every_field_finite(double focal_length_mm) {
  for (int i = 0; i < eyepiece_last; ++i) {
    const double power = eyepiece_power(eyepiece_table[i], focal_length_mm);
    const double fov = eyepiece_fov(eyepiece_table[i], power);
    if (!(power > 0) || !std::isfinite(power) || !std::isfinite(fov)) return false;
  }
  return true;
}

// The telescope's focal length in millimetres from a reply in inches. A
// length of 0 or below has no power and would turn the view inside out, so it
// is refused and asked again, as is one too long to be held in millimetres
// and one too short for every eyepiece's field to be a number.
double ask_focal_length(Screen& screen) {
  for (;;) {
    const double inches = screen.input_number("Focal length in inches ", 1)[0];
    const double millimetres = inches * mm_per_inch;
    if (!(inches > 0)) {
      screen.print_text(focal_length_refusal, true);
    } else if (!std::isfinite(millimetres)) {
      screen.print_text(focal_length_too_long, true);
    } else if (!every_field_finite(millimetres)) {
      screen.print_text(focal_length_too_short, true);
    } else {
      return millimetres;
    }
  }
}

// A scale beyond the bounds of the zoom keys is held at the nearer bound.
double held_zoom(double zoom) {
  if (zoom > max_zoom) return max_zoom;
  if (zoom >= min_zoom) return zoom;
  return min_zoom;
}

void show_eyepiece(Screen& screen, ProgramState& state, int i) {
  const Eyepiece& eyepiece = eyepiece_table[i];
  state.grid_on = 0;
  state.eyepiece_power = eyepiece_power(eyepiece, state.focal_length_mm);
  state.eyepiece_fov = eyepiece_fov(eyepiece, state.eyepiece_power);
  state.zoom = held_zoom(field_circle_diameter / (state.eyepiece_fov * state.neptune.geo_distance));
  state.field_stars = field_stars_about_neptune(state);
  const Scene scene = scene_of(state);
  repaint_view(screen, scene, state.markers, {});
  screen.print_text(eyepiece.eyepiece_name, true);
  screen.print_text("Power: ", false);
  screen.print_using("####", state.eyepiece_power, true);
  screen.print_text("FOV: ", false);
  screen.print_using("####", state.eyepiece_fov, false);
  screen.print_text(" Arc Sec", true);
  draw_field_circle(screen, scene);
}

}  // namespace

void eyepiece_dialog(Screen& screen, ProgramState& state) {
  state.focal_length_mm = state.start_focal_length_mm;
  for (;;) {
    write_menu(screen);
    const Key key = next_key(screen);
    if (key.size() == 1 && code_of_character(key) == esc_code) {
      repaint_view(screen, scene_of(state), state.markers,
                   {.clear_panel = true, .plot = false, .forget_markers = false});
      return;
    }
    const int i = code_of_character(upper_case(key)) - first_letter;
    if (i == eyepiece_last) {
      state.focal_length_mm = ask_focal_length(screen);
      clear_panel(screen);
      screen.clear();
      continue;
    }
    if (i < 0 || i > eyepiece_last) continue;  // the menu again, over itself
    show_eyepiece(screen, state, i);
    return;
  }
}

}  // namespace trident
