#include "platform/signals.h"

#include <atomic>
#include <csignal>
#include <pthread.h>

namespace platform {
namespace {

// Atomic, not volatile: a solver on modell's worker thread reads it to stop.
std::atomic<int> pendingSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resized = 0;

void OnSignal(int sig) { pendingSignal = sig; }
void OnJobControl(int sig) {
  if (sig == SIGTSTP) stopRequested = 1;
  if (sig == SIGCONT) continued = 1;
  if (sig == SIGWINCH) resized = 1;
}

bool Take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void InstallTerminationHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns EINTR and sees the flag
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  struct sigaction job {};
  job.sa_handler = OnJobControl;
  sigemptyset(&job.sa_mask);
  job.sa_flags = 0;
  sigaction(SIGTSTP, &job, nullptr);
  sigaction(SIGCONT, &job, nullptr);
  sigaction(SIGWINCH, &job, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  // The mask is inherited: a parent that blocks these signals for itself would leave the handlers
  // above waiting for signals that never arrive, and Ctrl-C or a hangup would not end the run.
  sigset_t handled;
  sigemptyset(&handled);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&handled, sig);
  pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
}

int PendingSignal() { return pendingSignal; }

void ThrowIfInterrupted() {
  if (pendingSignal != 0) throw Interrupted(pendingSignal);
}

bool TakeStopRequest() { return Take(stopRequested); }
bool TakeContinued() { return Take(continued); }
bool TakeResized() { return Take(resized); }

void StopProcess() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &standard, &ours);
  std::raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace platform
