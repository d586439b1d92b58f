// The end of a program run that a termination signal stopped.
#pragma once

namespace platform {

/// `status` as the program's exit status, except after a termination signal (status 128 + the
/// signal received): then the screen is flushed, the terminal restored and the signal raised
/// again with its default action, so the caller (a shell loop) sees death by that signal.
/// Call it once everything has unwound and the files are closed.
int FinishRun(int status);

}  // namespace platform
