#include "deduktion/dialogue/flow.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/journal.h"
#include "deduktion/dialogue/disk.h"
#include "deduktion/dialogue/evaluation.h"
#include "deduktion/dialogue/follow_up.h"
#include "deduktion/dialogue/premises.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/task_files.h"
#include "deduktion/dialogue/task_input.h"
#include "deduktion/dialogue/texts.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/data_files.h"
#include "platform/error_reasons.h"
#include "platform/run_lock.h"
#include "platform/signals.h"

namespace ded {

namespace {

constexpr size_t kBannerWidth = 78;

std::string Padded(std::string text) {
  if (text.size() < kBannerWidth) text.append(kBannerWidth - text.size(), ' ');
  return text;
}

std::string Centered(std::string_view text) {
  size_t left = (kBannerWidth - text.size()) / 2;
  return Padded(std::string(left, ' ') + std::string(text));
}

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string DateLine() {
  platform::DateTime now = platform::Now();
  char year[8];
  std::snprintf(year, sizeof year, "%04d", now.year);
  return std::string(texts::kDateOpening) + std::string(40, ' ') + TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" +
         year + "  " + TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

// Whole lines stay; a line left open when the program stopped is not written.
void CloseFilesOnFailure(Session& session) {
  session.protocolFile.Abandon();
  session.journal.Abandon();
  session.taskFile.Close();
  try {
    session.Screen().Show();
  } catch (const platform::TerminalGone&) {
  }
}

}  // namespace

void OpenProtocol(Session& session) { session.protocolFile.Open(kProtocolName, WriteMode::kAppend); }

// Through a link to another file of the programs, the protocol would be appended to it, and the
// journal or a matrix would replace it: refused before anything is written.
void RefuseLinksToOwnFiles(Session& session) {
  for (std::string_view name : {std::string_view(kProtocolName), std::string_view(kJournalName), texts::kStartMatrixFile,
                                texts::kEndMatrixFile, texts::kDifferenceMatrixFile, texts::kInverseMatrixFile})
    platform::RefuseLinkToAnotherOwnFile(session.disk, std::string(name));
}

void WriteRunHeader(Session& session) {
  const std::string lines[] = {
      std::string(kBannerWidth, 'X'),
      Padded(std::string(9, ' ') + std::string(texts::kBannerMakers) + std::string(texts::kBannerProduct)),
      std::string(37, ' ') + std::string(texts::kBannerBy) + std::string(38, ' '),
      Centered(texts::kBannerGroup),
      Centered(texts::kBannerEdition),
      std::string(69, ' ') + std::string(texts::kBannerVersion),
      std::string(kBannerWidth, 'X'),
      "",
  };
  for (const auto& line : lines) session.Screen().Line(line);
  for (const auto& line : lines) session.Protocol().Line(line);
  const std::string date = DateLine();
  session.Screen().Line(date);
  session.Protocol().Line(date);
  session.Screen().EmptyLine();
  session.Protocol().EmptyLine();
}

void OfferCodeText(Session& session) {
  session.Screen().Line(texts::kLexiconQuestion);
  std::string answer;
  for (;;) {
    answer = ReadWord(session, Source::kKeyboardOnly);
    if (answer == "J" || answer == "j" || answer == "N" || answer == "n") break;
  }
  const bool show = answer == "N" || answer == "n";
  if (show) {
    session.Screen().EmptyLine();
    InFile code(session.disk);
    // The working directory's copy, else the one installed with the program.
    const std::string path = session.disk.FindDataFile(kCodeTextName);
    if (!code.Open(path)) throw code.OpenFailure();
    std::string line;
    while (code.ReadLine(line)) session.Screen().Line(line);
    code.Close();
    session.Screen().Line(texts::kGoOnWithReturn);
    ReadWord(session, Source::kKeyboardOnly);
  }
  journal::CodeTextOffer(session, answer);
  if (show) journal::CodeTextShown(session);
}

int RunTask(Session& session) {
  session.step = DialogueStep::kStart;
  RefuseLinksToOwnFiles(session);
  OpenProtocol(session);
  WriteRunHeader(session);
  session.engine.Initialise();
  session.Screen().EmptyLine();
  session.journal.Open(kJournalName, WriteMode::kReplace);
  session.step = DialogueStep::kCodeText;
  OfferCodeText(session);
  ResetInputState(session);
  session.replayActive = false;
  session.Screen().EmptyLine();
  session.step = DialogueStep::kTaskSource;
  ChooseTaskSource(session);
  session.Screen().EmptyLine();
  session.step = DialogueStep::kTaskText;
  EnterTaskText(session);
  std::optional<int> conceptCount;
  bool withConcepts = true;
  for (;;) {
    session.step = DialogueStep::kConcepts;
    if (withConcepts && EnterConcepts(session, conceptCount) == PhaseOutcome::kEndRun) break;
    session.step = DialogueStep::kDeclarations;
    EnterDeclarations(session);
    session.step = DialogueStep::kPremises;
    if (EnterPremises(session) == PremiseOutcome::kAbandoned) break;
    session.step = DialogueStep::kEvaluation;
    RunEvaluation(session);
    session.step = DialogueStep::kFollowUp;
    FollowUp next = AskFollowUp(session);
    if (next.kind == FollowUp::kFinished) {
      session.step = DialogueStep::kSaveTask;
      OfferSaveTask(session);
      break;
    }
    withConcepts = next.kind == FollowUp::kWithConcepts;
    conceptCount = next.count;
  }
  session.step = DialogueStep::kEnd;
  EndRun(session);
  return 0;
}

void EndRun(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kEndLine);
  session.Screen().EmptyLine();
  session.Protocol().EmptyLine();
  session.Protocol().Line(texts::kEndLine);
  session.Protocol().EmptyLine();
  session.taskFile.Close();
  if (session.journal.IsOpen()) session.journal.Close();
  session.protocolFile.Close();
  session.Screen().Show();
  session.reachedNormalEnd = true;
}

namespace {

void TellFailure(Session& session, std::string_view subject, std::string_view reason) {
  session.failure = subject.empty() ? std::string(reason) : std::string(subject) + ": " + std::string(reason);
  if (session.reportsFailures) platform::ReportFailure(texts::kProgramName, subject, reason);
}

}  // namespace

void ReportFatalError(Session& session, bool wait, std::string_view subject, std::string_view reason) {
  bool told = false;
  try {
    session.Screen().EmptyLine();
    session.Screen().Line(texts::kFatalError);
    session.Screen().Line(texts::kFatalError2);
    session.Screen().Line(texts::kFatalError3);
    session.Screen().Line(texts::kFatalError4);
    session.Screen().Line(texts::kFatalError5);
    session.Screen().EmptyLine();
    session.Screen().Line(texts::kFatalErrorEnd);
    CloseFilesOnFailure(session);
    // After the screen text, before the wait: the user reads why while the program waits.
    TellFailure(session, subject, reason);
    told = true;
    if (wait) ReadWord(session, Source::kKeyboardOnly);
  } catch (...) {
    // Nothing more can be shown or read; the files are closed below either way.
  }
  if (!told) TellFailure(session, subject, reason);
  CloseFilesOnFailure(session);
}

int RunDeduktion(LineSource& keyboard, Output& screen, std::string_view taskFile, StretchReview* review) {
  // Held on the journal for the whole run: a second deduktion here would mix its lines into the
  // journal and the protocol. It touches no file and ends at once.
  platform::RealDisk disk;
  platform::RunLock lock;
  // A journal that leads to another file of the programs carries no lock: taking it would create
  // the file a dangling link names. The run refuses that journal before it writes anything.
  if (!disk.LeadsToAnotherOwnFile(kJournalName) &&
      disk.TakeRunLock(lock, kJournalName) == platform::RunLock::Outcome::kTaken) {
    platform::ReportFailure(texts::kProgramName, {}, texts::kAnotherRun);
    try {
      screen.Line(texts::kAnotherRun);
      screen.Show();
    } catch (...) {
      // A screen that is gone has nothing more to show; standard error has the line.
    }
    return kAnotherRunStatus;
  }
  Session session(keyboard, screen, disk);
  session.taskFileArgument = platform::Utf8ToCp437(taskFile);
  session.review = review;
  const DialogueEnd end = RunDialogue(session);
  if (end.kind == DialogueEnd::Kind::kInputEnded) ReportEndOfInput(session);
  return end.status;
}

void ReportEndOfInput(Session& session) {
  if (!session.keyboard->EchoesInput()) return ReportFatalError(session, false, {}, texts::kInputEnded);
  // Typed at a terminal, Ctrl-D is how a user stops: no word of a failure on the screen.
  try {
    session.Screen().EmptyLine();
    session.Screen().Line(texts::kInputEndedOnTerminal);
    session.Screen().Show();
  } catch (...) {
    // A screen that is gone has nothing more to show; standard error has the line.
  }
  TellFailure(session, {}, texts::kInputEnded);
}

DialogueEnd RunDialogue(Session& session) {
  using Kind = DialogueEnd::Kind;
  try {
    const int status = RunTask(session);
    return {Kind::kFinished, session.step, status};
  } catch (const platform::Interrupted& interrupted) {
    CloseFilesOnFailure(session);
    return {Kind::kStopped, session.step, 128 + interrupted.Signal()};
  } catch (const platform::TerminalGone& gone) {
    CloseFilesOnFailure(session);
    if (session.reportsFailures) platform::ReportScreenNotWritable(texts::kProgramName, gone.Error());
    return {Kind::kStopped, session.step, 1};
  } catch (const EndOfInput&) {
    CloseFilesOnFailure(session);
    // A signal that came while the input ended ends the run as that signal does.
    if (const int signal = platform::PendingSignal()) return {Kind::kStopped, session.step, 128 + signal};
    return {Kind::kInputEnded, session.step, 1};
  } catch (const TaskFileEnded& failure) {
    ReportFatalError(session, true, failure.Path(), texts::kTaskFileTooShort);
  } catch (const platform::FileError& failure) {
    // Without an error number the failure was the program's own (a link to another file of the
    // programs; never expected: a write after the close).
    ReportFatalError(session, true, failure.Path(), platform::ErrorReason(failure));
  } catch (const std::bad_alloc&) {
    ReportFatalError(session, true, {}, platform::ErrorReason(ENOMEM));
  } catch (const std::exception& failure) {
    ReportFatalError(session, true, {}, failure.what());
  }
  return {Kind::kFailed, session.step, 1};
}

}  // namespace ded
