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

// The header's pieces, in the order they are written on row 2.
std::array<std::string_view, 13> header_pieces(const HeaderTexts& texts) {
  // The two blanks after "ARC SEC" cover the end of a previous header up to
  // two characters longer (a change of month and day).
  return {texts.date_month, "/",  texts.date_day,    "/",   texts.date_year, "  UT: ",
          texts.ut_clock,   "  ", texts.orientation, "   ", "GRID SIZE: ",   texts.grid_size,
          " ARC SEC  "};
}

void write_header(Screen& screen, bool time_stopped, const HeaderTexts& texts) {
  if (time_stopped) draw_time_notice(screen, true);
  screen.locate(2, 1);
  const auto pieces = header_pieces(texts);
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) screen.print_text(pieces[i], false);
  screen.print_text(pieces.back(), true);
}

}  // namespace

void draw_header(Screen& screen, const Scene& scene) {
  write_header(screen, scene.time_stopped, header_texts(scene));
}

void draw_header(Screen& screen, const Scene& scene, HeaderMemory& memory) {
  const HeaderTexts texts = header_texts(scene);
  std::string header;
  for (const std::string_view piece : header_pieces(texts)) header += piece;
  // Written whole, each piece fits the row after the one before, so the
  // characters go to consecutive cells from column 1 on.
  const bool fits = header.size() < static_cast<std::size_t>(text_columns);
  const std::string row = screen.text_row(2);
  const bool intact = fits && !memory.shown.empty() && memory.shown.size() <= row.size() &&
                      row.compare(0, memory.shown.size(), memory.shown) == 0;
  if (!intact) {
    write_header(screen, scene.time_stopped, texts);
    memory.shown = fits ? header : std::string();
    return;
  }
  if (scene.time_stopped) draw_time_notice(screen, true);
  // A cell of the shown header that keeps its character keeps its pixels.
  // Beyond it the row may hold anything a repaint drew there, so a longer
  // header writes its new cells whatever they hold.
  for (std::size_t column = 0; column < header.size(); ++column) {
    const char now = header[column];
    if (column < memory.shown.size() && memory.shown[column] == now) continue;
    screen.locate(2, static_cast<int>(column) + 1);
    screen.print_text(std::string_view(&header[column], 1), false);
  }
  // The line end of the whole header: the cursor at the start of row 3.
  screen.locate(2, static_cast<int>(header.size()) + 1);
  screen.print_text("", true);
  memory.shown = header;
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
