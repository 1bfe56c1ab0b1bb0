#pragma once
// The signals from outside that end the program: SIGINT (Ctrl-C in the
// terminal) and SIGTERM (kill, a session's end). The view notes them and
// ends at its next request for a key, as when a person ends it, but with
// the status 128 + the signal's number (130, 143), so that whoever started
// it can tell an interruption from an ending. The observer tools leave the
// signals their default action and stop at once; a file they are writing
// is first removed (`remove_on_stop`), so that no half-written temporary
// stays beside its target.

#include <signal.h>

namespace trident {

// Notes SIGINT and SIGTERM from now on. A handler already in place (the
// window toolkit's, which wakes the window's wait for events) is still
// called after the note; a signal that the program was started with
// ignored (a background job's SIGINT) stays ignored.
void note_stop_signals();

// The stop signal noted, or 0 when none has come.
int stop_signal();

// The exit status of a run that ends now: 0 for an ending, 128 + the
// signal's number after a stop signal.
int ending_status();

// SIGINT and SIGTERM held back in this thread while it lives, so that a
// file is made and named to `remove_on_stop` with no signal in between;
// one that comes meanwhile is taken when it ends.
class StopSignalsHeld {
 public:
  StopSignalsHeld();
  ~StopSignalsHeld();
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t before_;  // the thread's signal mask before
};

// The file at `path` is removed should a stop signal end the program at
// once, that is where the signal still has its default action; the
// program then ends by that signal, as it would have (the shell reports
// 128 + N). Where the signals are noted, or ignored, nothing is removed:
// the writer finishes its file. `path` must stay as it is until
// `keep_on_stop`. At most a few files at a time are named; false when no
// place is left, and the file is written unguarded.
bool remove_on_stop(const char* path);

// `path`, named to remove_on_stop, is no longer removed by a signal.
void keep_on_stop(const char* path);

}  // namespace trident
