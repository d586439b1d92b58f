#include "platform/signals.h"

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t pendingSignal = 0;

void OnSignal(int sig) { pendingSignal = sig; }

}  // namespace

void InstallTerminationHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns EINTR and sees the flag
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

int PendingSignal() { return pendingSignal; }

void ThrowIfInterrupted() {
  if (pendingSignal != 0) throw Interrupted(pendingSignal);
}

}  // namespace platform
