#include "platform/exit_status.h"

#include <csignal>
#include <cstdio>

#include "platform/signals.h"
#include "platform/terminal.h"

namespace platform {

int FinishRun(int status) {
  const int sig = PendingSignal();
  if (sig == 0 || status != 128 + sig) return status;
  // Dying skips the exit hooks, so do here what they would do.
  RestoreTerminal();
  std::fflush(nullptr);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
  return status;  // not reached for SIGINT, SIGTERM, SIGHUP
}

}  // namespace platform
