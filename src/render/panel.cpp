#include "render/panel.hpp"

#include "render/moon_markers.hpp"

namespace trident {

namespace {

constexpr std::array<std::string_view, 11> key_menu{
    "<ESC> New Date",  "<B> Backs up",      "<F> Faster",         "<S> Slower",
    "<Z> Zoom in",     "<M> Zoom out",      "<T> Moon trails",    "<R> Resets Scale",
    "<G> Grid Toggle", "<E> Eyepiece View", "Any other key stops"};

constexpr int first_panel_row = 7;

void draw_legend_entry(Screen& screen, const SceneMoon& moon, int marker_x) {
  screen.print_text(moon.name, false);
  screen.print_text("( ", false);
  // After the blank: writing a character repaints its whole cell.
  draw_legend_marker(screen, marker_x, legend_marker_y, moon.colour);
  screen.print_text(")", false);
  screen.print_text(" MAG= ", false);
  screen.print_text(legend_magnitude_text(moon), false);
  screen.print_text("  ", false);
}

}  // namespace

void draw_header(Screen& screen, const Scene& scene) {
  if (scene.time_stopped) draw_time_notice(screen, true);
  const HeaderTexts texts = header_texts(scene);
  screen.locate(2, 1);
  screen.print_text(texts.date_month, false);
  screen.print_text("/", false);
  screen.print_text(texts.date_day, false);
  screen.print_text("/", false);
  screen.print_text(texts.date_year, false);
  screen.print_text("  UT: ", false);
  screen.print_text(texts.ut_clock, false);
  screen.print_text("  ", false);
  screen.print_text(texts.orientation, false);
  screen.print_text("   ", false);
  screen.print_text("GRID SIZE: ", false);
  screen.print_text(texts.grid_size, false);
  // The two blanks cover the end of a previous header up to two characters
  // longer (a change of month and day).
  screen.print_text(" ARC SEC  ", true);
}

void draw_time_notice(Screen& screen, bool time_stopped) {
  screen.locate(time_notice_row, 1);
  if (time_stopped) {
    screen.print_text(time_stopped_notice, false);
  } else {
    screen.print_text(time_notice_blank, false);
  }
}

void draw_legend(Screen& screen, const Scene& scene) {
  screen.locate(3, 1);
  draw_legend_entry(screen, scene.moons[moon_triton], triton_legend_x);
  draw_legend_entry(screen, scene.moons[moon_nereid], nereid_legend_x);
}

void draw_key_menu(Screen& screen) {
  screen.locate(first_panel_row, 1);
  for (const std::string_view line : key_menu) screen.print_text(line, true);
}

void draw_mirror_mark(Screen& screen, const Scene& scene) {
  const std::string_view mark = mirror_mark(scene);
  if (mark.empty()) return;
  screen.locate(mirror_mark_row, 1);
  screen.print_text(mark, false);
  screen.locate(first_panel_row + static_cast<int>(key_menu.size()), 1);
}

void clear_panel(Screen& screen) {
  for (int row = first_panel_row; row <= text_rows; ++row) {
    screen.locate(row, 1);
    // No line end, so that row 30 does not scroll.
    screen.print_text(panel_blank, false);
  }
  screen.locate(first_panel_row, 1);
}

}  // namespace trident
