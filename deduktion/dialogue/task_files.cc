#include "deduktion/dialogue/task_files.h"

#include "deduktion/core/output.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/journal.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/texts.h"
#include "platform/dirlist.h"
#include "platform/textfile.h"

namespace ded {

namespace {

// The code-text answer, the empty line for its Return (after N only) and the source line "h".
void SkipLeadingLines(Session& session) {
  std::string line;
  auto take = [&line, &session] {
    if (!session.taskFile.ReadLine(line)) throw TaskFileEnded(session.taskFile.Path());
  };
  take();
  if (line == "N" || line == "n") take();
  take();
}

void ShowAsTyped(Session& session, const std::string& answer) {
  session.Screen().Write("? ");
  session.Screen().Line(answer);
}

void ShowDirectory(Session& session) {
  session.Screen().Line(texts::kFileNotFound);
  session.Screen().EmptyLine();
  for (const auto& line : platform::ColumnLayout(session.disk.ListDirectory())) session.Screen().Line(line);
  session.Screen().EmptyLine();
}

}  // namespace

bool DenotesOwnFile(platform::Disk& disk, const std::string& path) {
  // Saving over one of these would replace the protocol, the journal being copied, a matrix or
  // the proofs and reports of the other two programs.
  return disk.DenotesOneOf(path, {kProtocolName, kJournalName, kCodeTextName, "A.MAT", "E.MAT", "D.MAT",
                                       "I.MAT", "b-proto.mat", "m-proto.mat"});
}

std::string TaskFileName(std::string_view typed) {
  std::string name(typed);
  // Only the last part counts: "./x" and "../d/T" name files without a suffix.
  const size_t slash = name.rfind('/');
  if (name.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) name += texts::kTaskFileSuffix;
  return name;
}

void ChooseTaskSource(Session& session) {
  session.Screen().Line(texts::kTaskSourceQuestion);
  session.Screen().Write(texts::kTaskSourceChoice);
  const bool named = !session.taskFileArgument.empty();
  std::string answer = "D";
  // A task file named on the command line: the screen reads as if D and the name were typed.
  if (named) ShowAsTyped(session, answer);
  while (!named) {
    answer = ReadWord(session, Source::kKeyboardOnly);
    if (answer == "H" || answer == "h" || answer == "D" || answer == "d") break;
  }
  // A replayed start must leave the same journal as a typed one.
  journal::TaskSource(session);
  if (answer == "H" || answer == "h") return;
  session.replayActive = true;
  session.Screen().EmptyLine();
  for (bool first = true;; first = false) {
    session.Screen().Line(texts::kTaskFileNameQuestion);
    std::string typed;
    if (named && first) {
      typed = session.taskFileArgument;
      ShowAsTyped(session, typed);
    } else {
      typed = ReadWord(session, Source::kKeyboardOnly);
    }
    if (typed.empty()) {
      session.replayActive = false;
      return;
    }
    if (session.taskFile.Open(session.disk.MatchName(platform::SystemPath(TaskFileName(typed))))) break;
    ShowDirectory(session);
  }
  SkipLeadingLines(session);
}

void OfferSaveTask(Session& session) {
  session.reachedSaveQuestion = true;
  session.journal.Close();
  for (;;) {
    session.Screen().EmptyLine();
    session.Screen().Line(texts::kSaveTaskQuestion);
    const std::string answer = ReadWord(session, Source::kKeyboardOnly);
    if (answer == "N" || answer == "n") return;
    if (answer == "J" || answer == "j") break;
  }
  session.Screen().EmptyLine();
  std::string name;
  for (;;) {
    name = platform::SystemPath(TaskFileName(ReadWord(session, Source::kKeyboardOnly, texts::kSaveFileNamePrompt)));
    if (!DenotesOwnFile(session.disk, name)) break;
    session.Screen().Line(texts::kWrongInput);
  }
  OutFile saved(session.disk);
  saved.Open(name, WriteMode::kReplace);
  InFile journal(session.disk);
  if (!journal.Open(kJournalName)) throw journal.OpenFailure();
  std::string line;
  while (journal.ReadLine(line)) saved.Line(line);
  saved.Line("n");
  journal.Close();
  saved.Close();
}

}  // namespace ded
