#pragma once
// The signals from outside that end the program: SIGINT (Ctrl-C in the
// terminal) and SIGTERM (kill, a session's end). The program ends at its
// next request for a key, as when a person ends it, but with the status
// 128 + the signal's number (130, 143), so that whoever started it can tell
// an interruption from an ending.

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

}  // namespace trident
