#!/usr/bin/env bash
# The program's command line as a user meets it:
#   - --version answers with status 0 for trident and each command, the
#     same lines: the program's version, then its libraries' versions;
#   - the bash completion offers exactly the options --help lists, for
#     trident and for each command;
#   - the manual page renders without a warning and names every option;
#   - a headless shot with --night has the colour numbers of the same shot
#     without it, in the night palette's reds (green and blue 0).
#
#   commands_test.sh TRIDENT MANUAL_PAGE BASH_COMPLETION
set -euo pipefail

trident=$1
manual=$2
completion=$3
here=$(cd "$(dirname "$0")" && pwd)
python=${PYTHON:-python3}
work=$(mktemp -d "${TMPDIR:-/tmp}/trident-commands.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- --version --------------------------------------------------------------
"$trident" --version >"$work/version" || fail "trident --version: status $?"
grep -Eq '^trident [0-9]+\.[0-9]+' <(head -1 "$work/version") ||
  fail "--version does not start with the program's version: $(head -1 "$work/version")"
for library in SDL libpng ERFA cairo; do
  grep -Eq "^$library [0-9]+\.[0-9]+\.[0-9]+$" "$work/version" ||
    fail "--version names no version of $library"
done
for command in ephemeris elongations tonight chart stars appulses; do
  status=0
  "$trident" "$command" --version >"$work/version-$command" || status=$?
  [[ $status -eq 0 ]] || fail "trident $command --version: status $status"
  cmp -s "$work/version" "$work/version-$command" ||
    fail "trident $command --version differs from trident --version"
done

# --- completion against --help ----------------------------------------------
# The options of a --help text: the first word of each line of its
# "Options:" list.
help_options() {
  awk '/^Options:$/ { listing = 1; next }
       listing && /^  --/ { print $1; next }
       listing && !/^   / { listing = 0 }' | sort
}

# What the completion offers after the words given, for an empty last word
# starting with "--".
completed() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@" "--"); COMP_CWORD=$#; _trident
           printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@" | sort
}

for command in "" ephemeris elongations tonight chart stars appulses; do
  words=(trident ${command:+"$command"})
  wide=$("$trident" ${command:+"$command"} --help | awk 'length($0) > 80')
  [[ -z $wide ]] || fail "${words[*]} --help has lines wider than 80 columns: $wide"
  "$trident" ${command:+"$command"} --help | help_options >"$work/help-options"
  [[ -s "$work/help-options" ]] || fail "${words[*]} --help lists no options"
  completed "${words[@]}" >"$work/completed"
  diff -u "$work/help-options" "$work/completed" >"$work/diff" ||
    fail "${words[*]}: completion and --help differ: $(cat "$work/diff")"
done
bash -c 'source "$1"; COMP_WORDS=(trident e); COMP_CWORD=1; _trident
         printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" >"$work/subcommands"
[[ "$(cat "$work/subcommands")" == $'ephemeris\nelongations' ]] ||
  fail "the completion of 'trident e' is $(cat "$work/subcommands")"

# A file's option completes file names, by its short name too, and a name
# with a blank is one word.
mkdir -p "$work/files" && touch "$work/files/my chart.png"
for option in -o --output; do
  (cd "$work/files" && bash -c 'source "$1"; COMP_WORDS=(trident chart "$2" my); COMP_CWORD=3
     _trident; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$option") >"$work/file-names"
  [[ "$(cat "$work/file-names")" == "my chart.png" ]] ||
    fail "the completion of 'trident chart $option my' is $(cat "$work/file-names")"
done

# --- the manual page ----------------------------------------------------------
if command -v man >/dev/null; then
  MANWIDTH=80 man --warnings -l "$manual" >"$work/manual" 2>"$work/manual-warnings" ||
    fail "man -l $manual: status $?"
  [[ ! -s "$work/manual-warnings" ]] ||
    fail "the manual page renders with warnings: $(cat "$work/manual-warnings")"
  wide=$(awk '/^SYNOPSIS/ { in_synopsis = 1; next } /^[A-Z]/ { in_synopsis = 0 }
             in_synopsis && length($0) > 80' "$work/manual")
  [[ -z $wide ]] || fail "the manual's synopsis has lines wider than 80 columns: $wide"
  for command in "" ephemeris elongations tonight chart; do
    for option in $("$trident" ${command:+"$command"} --help | help_options); do
      grep -q -- "$option" "$work/manual" || fail "the manual page does not name $option"
    done
  done
else
  fail "man is missing (scripts/setup.sh --test installs man-db)"
fi

# --- --night in a headless shot -----------------------------------------------
cat >"$work/view.script" <<'SCRIPT'
key D
type 1,1,2000
type 12
type 0
key N
idle 3
shot view.png
SCRIPT
(cd "$work" && "$trident" --headless view.script && mv view.png day.png &&
  "$trident" --headless view.script --night && mv view.png night.png) ||
  fail "the headless runs failed"
"$python" "$here/night_shot.py" "$work/day.png" "$work/night.png" || fail "the night shot"

if ((failures > 0)); then
  echo "$failures failures" >&2
  exit 1
fi
echo "all commands checks passed"
