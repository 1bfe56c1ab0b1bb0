/*
 * Drives the viewer as a loop of steps over one shared ProgramState: run_display_cycle holds the
 * current step, and the functions here carry it out or name the next. A start sets the instant and
 * orientation, full_redraw computes Neptune's geometry and the moons' frames, and time_step reuses
 * these to place the moons, so a full redraw has to come before the first time step. The full
 * redraw normally leaves t_now one step behind, and the time step after it makes that up. Key
 * actions change the record; changes of scale repaint at once, while a changed time step shows
 * from the next advance.
 */
#include "controller/display_cycle.hpp"

#include <cfloat>
#include <cmath>

#include "console/keys.hpp"
#include "controller/date_dialog.hpp"
#include "controller/eyepiece_dialog.hpp"
#include "ephemeris/neptune_geometry.hpp"
#include "moons/moon_table.hpp"
#include "render/moon_markers.hpp"
#include "render/panel.hpp"
#include "render/plot_frame.hpp"
#include "render/repaint.hpp"
#include "scene/scene.hpp"
#include "time/accepted_span.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

// Advances the instant by the step, or stops it at the edge of the accepted
// span that the step would carry it past.
void advance_instant(ProgramState& state) {
  const double next = state.t_now + state.t_step;
  if (in_accepted_span(next)) {
    state.t_now = next;
    state.time_stopped = false;
    return;
  }
  // The instant lands on the edge itself. Later cycles try the step again, so reversing it with B
  // can set the time running.
  if (next > accepted_t_max) state.t_now = accepted_t_max;
  if (next < accepted_t_min) state.t_now = accepted_t_min;
  state.time_stopped = true;
}

// With the grid on: turns it off and repaints the plot and the panel,
// keeping the markers. With it off: draws the grid lines over whatever is
// there and turns it on.
void toggle_grid(Screen& screen, ProgramState& state) {
  if (state.grid_on == 1) {
    state.grid_on = 0;
    repaint_view(screen, scene_of(state), state.markers, {.forget_markers = false});
    return;
  }
  // Setting the flag as well as drawing makes later repaints include the grid.
  state.grid_on = 1;
  draw_grid_lines(screen);
}

// Doubling and halving stop where the step would overflow or lose digits
// below the normal doubles, so that F after S (and S after F) gives it back.
void double_step(ProgramState& state) {
  const double doubled = 2 * state.t_step;
  if (std::isfinite(doubled)) state.t_step = doubled;
}

void halve_step(ProgramState& state) {
  // A step of 0 fails the test and stays 0; fabs lets a reversed, negative step be halved too.
  const double halved = state.t_step / 2;
  if (std::fabs(halved) >= DBL_MIN) state.t_step = halved;
}

// Zoom keys within the bounds of `max_zoom` and `min_zoom`; at a bound the
// key repaints at the same scale.
void zoom_in(ProgramState& state) {
  if (state.zoom * 2 <= max_zoom) state.zoom = state.zoom * 2;
}

void zoom_out(ProgramState& state) {
  if (state.zoom / 2 >= min_zoom) state.zoom = state.zoom / 2;
}

// Any other key pauses the view until the next key, which does nothing else.
void pause(Screen& screen) {
  // The key that ends the pause is consumed here, so even ESC merely resumes the view.
  while (screen.poll_key().empty()) {
  }
}

// The picture's frame of every start: graphics mode, Neptune's centre, square
// pixels and a clear screen.
void frame_view(Screen& screen, ProgramState& state) {
  screen.set_graphics_mode();
  state.centre_x = plot_centre_x;
  state.centre_y = plot_centre_y;
  state.aspect = square_pixels;
  screen.clear();
}

// Every start shows its entered instant first, with no trails and the time
// running.
void start_instant(ProgramState& state, bool following_clock) {
  state.trails_on = 0;
  state.t_now = state.t_entered;
  // The start goes straight to a full redraw without passing next_cycle, so the reference for the
  // next one is set here.
  state.t_last_full = state.t_entered;
  state.time_stopped = false;
  state.following_clock = following_clock;
}

}  // namespace

void start_view(Screen& screen, ProgramState& state) {
  frame_view(screen, state);
  // The dialog works on a copy filled from the record, because fields that its chosen branch
  // leaves alone must come back unchanged. If Q throws EndProgram, none of the copy reaches the
  // record.
  DateEntry entry{state.date, state.jd_now, state.t_entered, state.t_step, state.south_up};
  date_entry_dialog(screen, entry);
  state.date = entry.date;
  state.jd_now = entry.jd_now;
  state.t_entered = entry.t_entered;
  state.t_step = entry.t_step;
  state.south_up = entry.south_up;
  screen.clear();
  // Passing false also ends clock following, so after ESC from a clock view the time advances by
  // the entered step.
  start_instant(state, false);
}

void start_at_clock(Screen& screen, ProgramState& state, double t_clock, std::int16_t south_up) {
  frame_view(screen, state);
  state.t_entered = t_clock;
  // With a step of 0 the full redraw's step back moves nothing, and doubling, halving or reversing
  // it has no effect.
  state.t_step = 0;
  state.south_up = south_up;
  start_instant(state, true);
}

bool full_redraw(Screen& screen, ProgramState& state) {
  // The order matters: the moon frames are built from this geometry, and the star search reads its
  // distance to size the search radius.
  state.neptune = neptune_ephemeris(state.t_now);
  state.moon_frames = moon_sky_frames(state.neptune);
  state.field_stars = field_stars_about_neptune(state);
  // The header is left out because the time step that follows sets the new date and writes it.
  repaint_view(screen, scene_of(state), state.markers, {.header = false});
  // For example, t_now 0.5 with t_step 0.125 goes back to 0.375 when that is in the span, and the
  // next time step shows 0.5 again.
  const double stepped_back = state.t_now - state.t_step;
  const bool hold_instant = !in_accepted_span(stepped_back);
  if (!hold_instant) state.t_now = stepped_back;
  return hold_instant;
}

void time_step(Screen& screen, ProgramState& state, const ViewOptions& options, bool hold_instant) {
  // Read before the advance, which may clear the flag; the comparison below needs both values.
  const bool was_stopped = state.time_stopped;
  if (state.following_clock) {
    state.t_now = options.clock();
  } else if (!hold_instant) {
    advance_instant(state);
  }
  // The geometry and frames are those of the last full redraw, so between redraws just the moons'
  // own motion is computed.
  const SceneInstant now = scene_instant(state.t_now, state.neptune, state.moon_frames,
                                         state.south_up, options.light_time, state.mirrored);
  state.jd_now = now.jd_now;
  state.date = now.date;
  // scene_of reads the offsets from the record, so they must be stored before the scene is
  // composed.
  for (int m = 0; m < moon_count; ++m) {
    state.moon_depth[m] = now.moons[m].depth;
    state.moon_sky_x[m] = now.moons[m].sky_x;
    state.moon_sky_y[m] = now.moons[m].sky_y;
  }
  const Scene scene = scene_of(state);
  plot_moons(screen, scene, state.markers);
  if (was_stopped && !state.time_stopped) draw_time_notice(screen, false);
  draw_header(screen, scene, state.header);
}

CycleStep key_poll(Screen& screen, ProgramState& state) {
  // This runs in every cycle, whether or not a key is waiting.
  shift_markers(state.markers);
  const Key key = screen.poll_key();
  if (key.empty()) return CycleStep::next_cycle;
  // A key of several characters is judged by its first byte alone, taken as unsigned so that high
  // codes do not turn negative.
  switch (static_cast<unsigned char>(key[0])) {
    case 'M':
    case 'm':
      zoom_out(state);
      redraw_view(screen, state);
      break;
    case 'Z':
    case 'z':
      zoom_in(state);
      redraw_view(screen, state);
      break;
    case 'E':
    case 'e': {
      clear_panel(screen);
      eyepiece_dialog(screen, state);
      // Composed after the dialog, which may have changed the zoom, the grid flag and the stars.
      const Scene scene = scene_of(state);
      draw_header(screen, scene);
      draw_key_menu(screen);
      draw_mirror_mark(screen, scene);
      break;
    }
    case 'G':
    case 'g':
      toggle_grid(screen, state);
      break;
    case esc_code:
      return CycleStep::start_view;
    case 'R':
    case 'r':
      state.zoom = default_zoom;
      redraw_view(screen, state);
      break;
    case 'B':
    case 'b':
      state.t_step = -state.t_step;
      break;
    case 'T':
    case 't':
      if (state.trails_on == 0) {
        state.trails_on = 1;
      } else if (state.trails_on == 1) {
        state.trails_on = 0;
      }
      break;
    case 'F':
    case 'f':
      double_step(state);
      break;
    case 'S':
    case 's':
      halve_step(state);
      break;
    default:
      pause(screen);
      break;
  }
  return CycleStep::next_cycle;
}

void redraw_view(Screen& screen, ProgramState& state) {
  // A new scale changes how much sky the plot covers, so the stars are fetched again before
  // scene_of copies them. Neptune's geometry is kept.
  state.field_stars = field_stars_about_neptune(state);
  repaint_view(screen, scene_of(state), state.markers, {});
}

CycleStep next_cycle(ProgramState& state) {
  // With a step of 0.005 the distance from the last full redraw grows through 0.005 and 0.010 to
  // 0.015, and the third advance calls for a full redraw.
  if (std::fabs(state.t_now - state.t_last_full) > full_redraw_span) {
    // Recorded before full_redraw steps t_now back, so that the distance is measured from the
    // instant the plot was computed for.
    state.t_last_full = state.t_now;
    return CycleStep::full_redraw;
  }
  return CycleStep::time_step;
}

std::string view_title(bool mirrored, std::int16_t south_up, bool light_time) {
  std::string title = "Trident: ";
  // South up is the north-up view turned by half a circle, which moves east from left to right;
  // the mirror then swaps east and west without touching north and south.
  if (mirrored) {
    title += south_up == 1 ? "mirrored (star diagonal), south up, east left"
                           : "mirrored (star diagonal), north up, east right";
  } else {
    title += south_up == 1 ? "inverted (straight through), south up, east right"
                           : "north up, east left (naked eye)";
  }
  title += light_time ? "; moons one light-time earlier, as a telescope shows them"
                      : "; moons at the instant";
  return title;
}

void run_display_cycle(Screen& screen, ProgramState& state, const ViewOptions& options) {
  CycleStep step = CycleStep::start_view;
  bool hold_instant = false;
  bool clock_started = false;
  for (;;) {
    switch (step) {
      case CycleStep::start_view:
        // The clock serves the first start alone; a later ESC finds clock_started set and opens
        // the dialog.
        if (options.clock && !clock_started) {
          start_at_clock(screen, state, options.clock(), options.inverted ? 1 : 0);
          clock_started = true;
        } else {
          start_view(screen, state);
        }
        // The title waits for the start because either kind of start may change south_up.
        screen.device().show_title(view_title(state.mirrored, state.south_up, options.light_time));
        step = CycleStep::full_redraw;
        break;
      case CycleStep::full_redraw:
        hold_instant = full_redraw(screen, state);
        step = CycleStep::time_step;
        break;
      case CycleStep::time_step:
        time_step(screen, state, options, hold_instant);
        // The hold covers one time step; if it stayed set, an entered step would not advance the
        // time until another full redraw cleared it.
        hold_instant = false;
        step = CycleStep::key_poll;
        break;
      case CycleStep::key_poll:
        step = key_poll(screen, state);
        break;
      case CycleStep::next_cycle:
        step = next_cycle(state);
        break;
    }
  }
}

}  // namespace trident
