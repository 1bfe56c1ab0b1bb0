#!/usr/bin/env bash
# End-to-end test of the real window under a virtual X server (Xvfb): keys are
# typed into the window with xdotool, the window is captured with xwd, and
# every captured pixel must be the one that a headless run of the same keys
# draws, by day and with --night, in a window and full screen (--fullscreen,
# Alt+Enter, under a window manager); closing the window must end the program
# with status 0, SIGINT and SIGTERM with 128 + the signal's number (130, 143).
#
#   scripts/test-window.sh [TRIDENT]            the test (default build/app/trident)
#   scripts/test-window.sh --measure [TRIDENT]  display cycles per second and CPU use
#
# It builds nothing; scripts/test.sh builds the binary first.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
measure=false
if [[ "${1:-}" == "--measure" ]]; then
  measure=true
  shift
fi
trident=${1:-$root/build/app/trident}
e2e=$root/tests/e2e

fail() {
  echo "test-window: $*" >&2
  exit 1
}

[[ -x "$trident" ]] || fail "no trident binary at $trident (build it first)"
trident=$(realpath "$trident")
for tool in Xvfb xdotool xwd python3 openbox; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh --test installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/trident-window.XXXXXX")
xvfb_pid=
trident_pid=
wm_pid=

cleanup() {
  local status=$?
  if [[ -n "$trident_pid" ]]; then kill "$trident_pid" 2>/dev/null || true; fi
  if [[ -n "$wm_pid" ]]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [[ $status -eq 0 ]]; then
    rm -rf "$work"
  else
    echo "test-window: captures and logs kept in $work" >&2
  fi
}
trap cleanup EXIT

# Runs a command until it succeeds, for at most the given number of seconds.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

is_running() { kill -0 "$1" 2>/dev/null; }
is_stopped() { ! kill -0 "$1" 2>/dev/null; }

# --- The virtual display, on a display number that is free -------------------
# 1920 x 1440: the window opens at scale 2, full screen is scale 3.
Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until 10 grep -q . "$work/display" || fail "Xvfb did not start (see $work/xvfb.log)"
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
wait_until 10 xdotool getdisplaygeometry || fail "Xvfb on $DISPLAY does not answer"
unset WAYLAND_DISPLAY
# No SDL variable is set: the window runs as users run it.
# For a binary built with the sanitizers: what libdbus keeps is not ours.
export LSAN_OPTIONS="suppressions=$e2e/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# --- Helpers for one run of the window ---------------------------------------
# Starts trident in a window (extra environment as NAME=VALUE arguments, its
# own arguments in the array `trident_args`) and sets `trident_pid` and
# `window`; the window is moved fully on-screen, as
# parts off the virtual screen come back missing from a capture, and given
# the keyboard.
start_window() {
  local name=$1
  shift
  env "$@" ${launcher[@]+"${launcher[@]}"} "$trident" ${trident_args[@]+"${trident_args[@]}"} \
    >"$work/$name.out" 2>&1 &
  trident_pid=$!
  window=$(timeout 15 xdotool search --sync --all --pid "$trident_pid" --name '^Trident$' |
    head -1) || true
  [[ -n "$window" ]] || fail "$name: no window titled Trident appeared"
  xdotool windowmove "$window" 0 0
  xdotool windowfocus "$window"
  xdotool mousemove --window "$window" 10 10
  wait_until 5 test "$(xdotool getwindowfocus)" = "$window" ||
    fail "$name: the window did not get the keyboard"
}

# Runs the same program headless from a script (stdin) in the work folder,
# with the arguments in `trident_args`.
headless() {
  local name=$1
  cat >"$work/$name.script"
  (cd "$work" && timeout 60 "$trident" --headless "$name.script" "${trident_args[@]}") ||
    fail "$name: the headless run failed"
}

# Captures the window until it shows the headless picture, for at most 15 s
# (the picture settles a few frames after the last key); with a third
# argument, the window must also be that size ("1920 x 1440").
expect_picture() {
  local name=$1 shot=$work/$2 size=${3:-}
  local deadline=$((SECONDS + 15))
  until xwd -id "$window" -silent >"$work/$name.xwd" 2>/dev/null &&
    python3 "$e2e/same_picture.py" "$work/$name.xwd" "$shot" >"$work/$name.diff" 2>&1; do
    if ((SECONDS >= deadline)); then
      python3 "$e2e/same_picture.py" "$work/$name.xwd" "$shot" \
        --save-capture "$work/$name.png" >/dev/null 2>&1 || true
      cat "$work/$name.diff" >&2
      fail "$name: the window does not show the program's picture $shot"
    fi
    sleep 0.3
  done
  if [[ -n "$size" ]] && ! grep -q "of a $size window" "$work/$name.diff"; then
    fail "$name: the window is not $size: $(cat "$work/$name.diff")"
  fi
  echo "  $name: $(cat "$work/$name.diff")"
}

# Waits (at most 10 s) for trident to end and checks its exit status (0
# unless another is given).
expect_end() {
  local name=$1 expected=${2:-0}
  wait_until 10 is_stopped "$trident_pid" || fail "$name: trident is still running"
  local status=0
  wait "$trident_pid" || status=$?
  trident_pid=
  [[ $status -eq $expected ]] ||
    { cat "$work/$name.out" >&2; fail "$name: exit status $status, not $expected"; }
  echo "  $name: ended with status $status"
}

# A job started in the background of a script has SIGINT ignored, which the
# program keeps; for the SIGINT test it is started with the default action,
# as a terminal starts it.
launcher=()
with_default_sigint=(python3 -c
  'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])')

close_window() { python3 "$e2e/close_window.py" "$window"; }

# The date entry of a still view: 1/1/2000 12 h UT, increment 0, north up.
type_date_entry() {
  local enter=$1 step=$2
  xdotool key --delay 40 D
  xdotool type --delay 40 '1,1,2000'
  xdotool key Return
  xdotool type --delay 40 '12'
  xdotool key "$enter"
  xdotool type --delay 40 "$step"
  xdotool key Return
  xdotool key n
}

trident_args=()

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ticks_per_second=$(getconf CLK_TCK)

# CPU time of trident and of the X server over an interval, each as a
# percentage of one core.
cpu_percent_over() {
  local seconds=$1 trident_before x_before trident_after x_after
  trident_before=$(cpu_ticks "$trident_pid")
  x_before=$(cpu_ticks "$xvfb_pid")
  sleep "$seconds"
  trident_after=$(cpu_ticks "$trident_pid")
  x_after=$(cpu_ticks "$xvfb_pid")
  awk -v t=$((trident_after - trident_before)) -v x=$((x_after - x_before)) \
    -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "trident %.1f%%, X server %.1f%% of one core (over %d s)",
             100 * t / hz / s, 100 * x / hz / s, s }'
}

if $measure; then
  echo "== pacing and CPU of the window under Xvfb ($DISPLAY, as users run it)"
  start_window pacing TRIDENT_WINDOW_STATS=1
  echo "  date dialog waiting for a key:   $(cpu_percent_over 10)"
  type_date_entry Return 1
  sleep 2
  echo "  running view, step 1 h, scale 2: $(cpu_percent_over 30)"
  xdotool windowsize "$window" 640 480
  sleep 2
  echo "  running view, step 1 h, scale 1: $(cpu_percent_over 30)"
  xdotool key x
  sleep 1
  echo "  pause (key X) waiting:           $(cpu_percent_over 10)"
  close_window
  expect_end pacing >/dev/null
  echo "  $(grep 'display cycles' "$work/pacing.out")"
  exit 0
fi

echo "== window end-to-end test on $DISPLAY"

# --- Without a display the window is refused at once, with a reason ----------
# Runs trident (extra environment first) and expects status 1 and the reason.
expect_refused() {
  local name=$1
  shift
  local status=0
  env "$@" timeout 10 "$trident" >"$work/$name.out" 2>&1 || status=$?
  if [[ $status -ne 1 ]] || ! grep -q "no display found" "$work/$name.out"; then
    fail "$name: status $status, $(cat "$work/$name.out")"
  fi
}
expect_refused nodisplay -u DISPLAY -u WAYLAND_DISPLAY
expect_refused emptydisplay -u WAYLAND_DISPLAY DISPLAY=
grep -q "DISPLAY is empty" "$work/emptydisplay.out" ||
  fail "emptydisplay: $(cat "$work/emptydisplay.out")"
expect_refused offscreen SDL_VIDEODRIVER=offscreen
echo "  no display: refused with \"$(head -1 "$work/nodisplay.out")\""

# --- The view: same pixels as headless, before and after Z; closed -----------
headless view <<'EOF'
key D
type 1,1,2000
type 12
type 0
key N
idle 3
shot view.png
key Z
idle 3
shot zoomed.png
EOF
start_window view
type_date_entry KP_Enter 0
expect_picture view view.png
xdotool key z
expect_picture zoomed zoomed.png
# Resized, the still view is drawn again: letterboxed at the largest whole
# scale that fits.
xdotool windowsize "$window" 1500 1100
expect_picture resized zoomed.png
xdotool windowsize "$window" 1000 700
expect_picture smaller zoomed.png
close_window
expect_end view

# --- Typed keys: both cases, digits, punctuation, Backspace, Enter -----------
# The line is no number, so the prompt answers "Redo from start" and asks again.
headless keys <<'EOF'
key d
type Neptune & Triton, 1989-08-25 (Vgr #2)~
shot keys.png
EOF
start_window keys
xdotool key d
xdotool type --delay 40 'Neptune & Triton, 1989-08-25 (Vxyz'
xdotool key --delay 40 BackSpace BackSpace BackSpace
xdotool type --delay 40 'gr #2)~'
xdotool key Return
expect_picture keys keys.png
close_window
expect_end keys

# --- Night: the same picture in the night palette's reds -----------------------
trident_args=(--night)
headless night <<'EOF'
key D
type 1,1,2000
type 12
type 0
key N
idle 3
shot night.png
EOF
start_window night
type_date_entry Return 0
expect_picture night night.png
close_window
expect_end night
trident_args=()

# --- Full screen: the picture at the largest whole scale; Alt+Enter toggles ---
# A window manager takes the window to full screen and back, as a desktop
# does. Alt+Enter in the middle of a typed line toggles full screen without
# ending the line: it never reaches the program as a key.
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1
trident_args=(--fullscreen)
start_window fullscreen
xdotool key --delay 40 D
xdotool type --delay 40 '1,1,'
xdotool key alt+Return
sleep 0.5
xdotool type --delay 40 '2000'
xdotool key alt+Return
sleep 0.5
xdotool key Return
xdotool type --delay 40 '12'
xdotool key Return
xdotool type --delay 40 '0'
xdotool key Return
xdotool key n
expect_picture fullscreen view.png "1920 x 1440"
xdotool key alt+Return
expect_picture windowed view.png "1280 x 960"
xdotool key alt+Return
expect_picture fullscreen-again view.png "1920 x 1440"
close_window
expect_end fullscreen
trident_args=()
kill "$wm_pid" 2>/dev/null || true
wait "$wm_pid" 2>/dev/null || true
wm_pid=

# --- A signal from outside ends the program with 128 + its number -----------
start_window sigterm
sleep 0.5
kill -TERM "$trident_pid"
expect_end sigterm 143
launcher=("${with_default_sigint[@]}")
start_window sigint
type_date_entry Return 1
sleep 0.5
kill -INT "$trident_pid"
expect_end sigint 130
launcher=()

echo "== window end-to-end test passed"
