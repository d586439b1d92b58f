// Termination signals: recorded by the handler, acted on where the program can end cleanly.
#pragma once

#include <exception>

namespace platform {

/// A termination signal arrived; the program unwinds, flushes its files and exits.
class Interrupted : public std::exception {
 public:
  explicit Interrupted(int signal) : signal_(signal) {}
  int Signal() const { return signal_; }
  const char* what() const noexcept override { return "interrupted"; }

 private:
  int signal_;
};

/// The terminal is gone (hang-up, closed pipe): nothing more can be shown or read.
class TerminalGone : public std::exception {
 public:
  /// `error`: the errno of the write that failed, 0 when none did.
  explicit TerminalGone(int error = 0) : error_(error) {}
  const char* what() const noexcept override { return "terminal gone"; }
  int Error() const noexcept { return error_; }

 private:
  int error_;
};

/// SIGINT, SIGTERM and SIGHUP set a flag and interrupt blocking reads; SIGPIPE is ignored.
/// The job-control signals SIGTSTP, SIGCONT and SIGWINCH only set flags too: the keyboard's
/// reading loop puts the terminal right before it stops and after it continues (terminal.h).
/// All six are unblocked, whatever mask the program inherited.
void InstallTerminationHandlers();
/// The signal received, or 0.
int PendingSignal();
/// Throws Interrupted when a termination signal has arrived.
void ThrowIfInterrupted();

/// Each is true once after its signal arrived (SIGTSTP, SIGCONT, SIGWINCH), and clears it.
bool TakeStopRequest();
bool TakeContinued();
bool TakeResized();
/// Stops the process as SIGTSTP's default action would; returns once it is continued.
void StopProcess();

}  // namespace platform
