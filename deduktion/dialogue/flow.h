// The spine of deduktion: start-up, the phase order of one task, and the ways to end.
#pragma once

#include <string_view>

namespace ded {

class LineSource;
class Output;
class Session;

/// The exit status of a start that found another deduktion working in the same directory.
constexpr int kAnotherRunStatus = 1;

/// Runs one start of deduktion with the given keyboard and screen (the protocol and the other
/// files are in the current directory) and returns the exit status.
int RunDeduktion(LineSource& keyboard, Output& screen);
/// The same with a session the caller owns: its keyboard, screen and disk. The session's engine
/// and task record stay readable afterwards, however the dialogue ended.
int RunDialogue(Session& session);

/// The phase order of one start, up to its normal end (exit status 0); failures throw.
int RunTask(Session& session);
/// Makes sure D-PROTO.MAT exists without changing it, then opens it for appending.
void OpenProtocol(Session& session);
/// The banner and the date line, to the screen and then to the protocol.
void WriteRunHeader(Session& session);
/// "Beherrschen Sie unser Lexikon ?" and the display of CODE.TXT.
void OfferCodeText(Session& session);
/// The end lines, the files closed; the normal end of the run.
void EndRun(Session& session);
/// The general error path: its text, the reason on the error output ("deduktion: <subject>:
/// <reason>", the subject a file name as the file system spells it, or none), a wait for Return
/// (unless input has ended), files closed.
void ReportFatalError(Session& session, bool wait, std::string_view subject, std::string_view reason);

}  // namespace ded
