#pragma once
// The text around the plot: the header with the date, the time, the
// orientation and the grid size; the moon legend; the key menu; and the
// blanking of the panel column.

#include <array>
#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "scene/scene.hpp"

namespace trident {

// Legend marker points, pixels, inside the blank after each "( ".
inline constexpr int triton_legend_x = 83;
inline constexpr int nereid_legend_x = 284;
inline constexpr int legend_marker_y = 39;

// Twenty-two blanks: the width of the panel column.
inline constexpr std::string_view panel_blank = "                      ";

// Row 4 while the instant is held at an edge of the accepted span.
inline constexpr int time_notice_row = 4;
inline constexpr std::string_view time_stopped_notice = "TIME STOPPED: EDGE OF JD RANGE";
inline constexpr std::string_view time_notice_blank = "                              ";
static_assert(time_notice_blank.size() == time_stopped_notice.size());

// Row 2: " 1 / 1 / 2000   UT: 12.00  NORTH IS UP   GRID SIZE:  16.1 ARC SEC  ",
// then a line end. While time is stopped at an edge of the span, row 4 also
// says so.
void draw_header(Screen& screen, const Scene& scene);

// The header row as the display cycle last wrote it, so that the next time
// step repaints only the cells whose character changed.
struct HeaderMemory {
  std::string shown;  // the row's characters from column 1 on, as written
};

// The same picture as `draw_header`. Where the screen's row 2 still holds
// exactly the characters last written through `memory` (nothing has cleared,
// scrolled or written over it since), only the cells that differ are
// written; otherwise the whole header, as `draw_header` writes it.
void draw_header(Screen& screen, const Scene& scene, HeaderMemory& memory);

// Row 4: the notice that time is stopped, or blanks over it once time moves.
void draw_time_notice(Screen& screen, bool time_stopped);

// Row 3: each moon's name, its marker in brackets and its magnitude; no line end.
void draw_legend(Screen& screen, const Scene& scene);

// Rows 7 to 17: the command keys; leaves the cursor at row 18, column 1.
void draw_key_menu(Screen& screen);

// Row 22, clear of the key menu and of the eyepiece's lines under it (rows
// 18 to 20): the mark of a mirrored picture, when it is one; the cursor is
// left at row 18, column 1, as the menu leaves it.
inline constexpr int mirror_mark_row = 22;
void draw_mirror_mark(Screen& screen, const Scene& scene);

// Blanks columns 1 to 22 of rows 7 to 30 and leaves the cursor at row 7, column 1.
void clear_panel(Screen& screen);

}  // namespace trident
