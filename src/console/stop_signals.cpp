#include "console/stop_signals.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace trident {

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t noted_signal = 0;
struct sigaction previous_actions[2];

// The files a stop signal removes before it ends the program: a few at a
// time, as the program writes one file at a time.
constexpr int most_removals = 8;
std::atomic<const char*> removals[most_removals];

bool has_handler(const struct sigaction& action, void (*handler)(int)) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == handler;
}

// Only what is safe in a signal handler: a store, then the previous handler.
extern "C" void note_signal(int signal_number, siginfo_t* info, void* context) {
  noted_signal = signal_number;
  const struct sigaction& previous = previous_actions[signal_number == SIGINT ? 0 : 1];
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    if (previous.sa_sigaction != nullptr) previous.sa_sigaction(signal_number, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN &&
             previous.sa_handler != nullptr) {
    previous.sa_handler(signal_number);
  }
}

// In place of the default action while files are named for removal: the
// files are removed, then the signal is sent again with its default action,
// which ends the program as it would have ended without this handler. The
// signal is held back while its handler runs, so it ends the program as
// soon as the handler returns.
extern "C" void remove_then_end(int signal_number) {
  for (std::atomic<const char*>& removal : removals) {
    if (const char* path = removal.load()) ::unlink(path);
  }
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  ::raise(signal_number);
}

// remove_then_end in place of each stop signal's default action; a signal
// noted, ignored or handled by someone else is left as it is.
void guard_default_actions() {
  for (const int signal_number : stop_signals) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    if (!has_handler(current, SIG_DFL)) continue;
    struct sigaction action {};
    action.sa_handler = remove_then_end;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int other : stop_signals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

void note_stop_signals() {
  for (int i = 0; i < 2; ++i) {
    struct sigaction current {};
    if (::sigaction(stop_signals[i], nullptr, &current) != 0) continue;
    if (has_handler(current, SIG_IGN)) continue;
    if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == note_signal) continue;
    // The guard of a file being written stands for the default action: the
    // noted program finishes its file itself.
    if (has_handler(current, remove_then_end)) current = {};
    previous_actions[i] = current;
    struct sigaction action {};
    action.sa_sigaction = note_signal;
    action.sa_flags = SA_SIGINFO;  // no SA_RESTART: a blocked open or wait returns
    sigemptyset(&action.sa_mask);
    ::sigaction(stop_signals[i], &action, nullptr);
  }
}

int stop_signal() {
  return noted_signal;
}

int ending_status() {
  const int signal_number = noted_signal;
  return signal_number == 0 ? 0 : 128 + signal_number;
}

StopSignalsHeld::StopSignalsHeld() {
  sigset_t stops;
  sigemptyset(&stops);
  for (const int signal_number : stop_signals) sigaddset(&stops, signal_number);
  ::pthread_sigmask(SIG_BLOCK, &stops, &before_);
}

StopSignalsHeld::~StopSignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

bool remove_on_stop(const char* path) {
  guard_default_actions();
  for (std::atomic<const char*>& removal : removals) {
    const char* empty = nullptr;
    if (removal.compare_exchange_strong(empty, path)) return true;
  }
  return false;
}

void keep_on_stop(const char* path) {
  for (std::atomic<const char*>& removal : removals) {
    const char* named = path;
    if (removal.compare_exchange_strong(named, nullptr)) return;
  }
}

}  // namespace trident
