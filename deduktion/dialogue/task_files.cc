#include "deduktion/dialogue/task_files.h"

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/session.h"
#include "platform/dirlist.h"
#include "platform/textfile.h"

namespace ded {

namespace {

// The code-text answer, the empty line for its Return (after N only) and the source line "h".
void SkipLeadingLines() {
  std::string line;
  auto take = [&line] {
    if (!dialogue.taskFile.ReadLine(line)) throw platform::FileError("task file ended before the replay");
  };
  take();
  if (line == "N" || line == "n") take();
  take();
}

void ShowDirectory() {
  Screen().Line("Datei nicht gefunden. Es gibt die folgenden:");
  Screen().EmptyLine();
  for (const auto& line : platform::ColumnLayout(platform::DirectoryNames())) Screen().Line(line);
  Screen().EmptyLine();
}

}  // namespace

std::string TaskFileName(std::string_view typed) {
  std::string name(typed);
  if (name.find('.') == std::string::npos) name += ".DED";
  return name;
}

void ChooseTaskSource() {
  Screen().Line("Soll die Aufgabe von <H>and eingegeben werden, oder aus einer bestehenden");
  Screen().Write("'.DED.' <D>atei gelesen werden ( H / D ) ");
  std::string answer;
  for (;;) {
    answer = ReadWord(Source::kKeyboardOnly);
    if (answer == "H" || answer == "h" || answer == "D" || answer == "d") break;
  }
  // A replayed start must leave the same journal as a typed one.
  JournalAnswer(std::string_view("h"));
  if (answer == "H" || answer == "h") return;
  dialogue.replayActive = true;
  Screen().EmptyLine();
  for (;;) {
    Screen().Line("Geben Sie den Namen der einzulesenden Datei an:");
    const std::string typed = ReadWord(Source::kKeyboardOnly);
    if (typed.empty()) {
      dialogue.replayActive = false;
      return;
    }
    if (dialogue.taskFile.Open(platform::SystemPath(TaskFileName(typed)))) break;
    ShowDirectory();
  }
  SkipLeadingLines();
}

void OfferSaveTask() {
  dialogue.journal.Close();
  for (;;) {
    Screen().EmptyLine();
    Screen().Line("Wollen Sie den Ablauf dieser Aufgabe abspeichern ? (J/N)");
    const std::string answer = ReadWord(Source::kKeyboardOnly);
    if (answer == "N" || answer == "n") return;
    if (answer == "J" || answer == "j") break;
  }
  Screen().EmptyLine();
  const std::string name = TaskFileName(ReadWord(Source::kKeyboardOnly, "Geben Sie den Dateinamen ein: "));
  platform::TextWriter saved;
  saved.Open(platform::SystemPath(name), platform::TextWriter::Mode::kReplace);
  platform::TextReader journal;
  if (!journal.Open(kJournalName)) throw platform::FileError(std::string("cannot open ") + kJournalName);
  std::string line;
  while (journal.ReadLine(line)) saved.Line(line);
  saved.Line("n");
  journal.Close();
  saved.Close();
}

}  // namespace ded
