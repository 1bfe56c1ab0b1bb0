#include "console/stop_signals.hpp"

#include <signal.h>

#include <csignal>

namespace trident {

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t noted_signal = 0;
struct sigaction previous_actions[2];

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

}  // namespace

void note_stop_signals() {
  for (int i = 0; i < 2; ++i) {
    struct sigaction current {};
    if (::sigaction(stop_signals[i], nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
    if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == note_signal) continue;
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

}  // namespace trident
