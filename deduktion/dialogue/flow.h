// The spine of deduktion: start-up, the phase order of one task, and the ways to end.
#pragma once

#include <string_view>

namespace ded {

class LineSource;
class Output;
class Session;
class StretchReview;
enum class DialogueStep;

/// How a dialogue ended, and the exit status the program ends with.
struct DialogueEnd {
  enum class Kind {
    kFinished,    ///< its normal end
    kInputEnded,  ///< the keyboard's input ended: the files are closed, nothing is told yet
    kStopped,     ///< a termination signal, or a terminal that went away; the files are closed
    kFailed,      ///< the general error path ran
  };
  Kind kind;
  DialogueStep step;   ///< the step it ended at
  int status;  ///< 0, 1, or 128 and the signal
  friend bool operator==(const DialogueEnd& end, int exitStatus) { return end.status == exitStatus; }
};

/// The exit status of a start that found another deduktion working in the same directory.
constexpr int kAnotherRunStatus = 1;

/// Runs one start of deduktion with the given keyboard and screen (the protocol and the other
/// files are in the current directory) and returns the exit status. A `taskFile` (UTF-8, as on
/// the command line) answers the source question with D and that name. `review`: the screen's
/// review of a long evaluation, where it has one.
int RunDeduktion(LineSource& keyboard, Output& screen, std::string_view taskFile = {}, StretchReview* review = nullptr);
/// The dialogue of a session the caller owns: its keyboard, screen and disk. The session's engine
/// and task record stay readable afterwards, however the dialogue ended. The end of input is
/// left to the caller to tell (ReportEndOfInput for the program; a replay has nothing to tell).
DialogueEnd RunDialogue(Session& session);
/// What the program shows and tells when its input ended: typed at a terminal a calm line on the
/// screen, piped the general error path without a wait; the reason line either way.
void ReportEndOfInput(Session& session);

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
