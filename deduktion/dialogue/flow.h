// The spine of deduktion: start-up, the phase order of one task, and the two ways to end.
#pragma once

namespace ded {

class LineSource;
class Output;

/// Runs one start of deduktion with the given keyboard and screen (the protocol and the other
/// files are in the current directory) and returns the exit status.
int RunDeduktion(LineSource& keyboard, Output& screen);

/// The phase order of one start; leaves only by EndRun or the general error path.
[[noreturn]] void RunTask();
/// Makes sure D-PROTO.MAT exists without changing it, then opens it for appending.
void OpenProtocol();
/// The banner and the date line, to the screen and then to the protocol.
void WriteRunHeader();
/// "Beherrschen Sie unser Lexikon ?" and the display of CODE.TXT.
void OfferCodeText();
/// The end lines and the normal end of the program.
[[noreturn]] void EndRun();
/// The general error path: its text, a wait for Return (unless input has ended), files closed.
void ReportFatalError(bool wait);

}  // namespace ded
