#include "deduktion/dialogue/evaluation.h"

#include "deduktion/core/output.h"
#include "deduktion/core/passes.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/warnings.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/matrix_files.h"
#include "deduktion/dialogue/session.h"
#include "platform/cp437_literal.h"

namespace ded {
using namespace platform::literals;

namespace {

constexpr std::string_view kStarLine = "         *********************************************";

/// The warnings' J/N question: keyboard only; a refused answer shows the question line again.
char AskWarningChoice(std::string_view letters) {
  return AskChoice(letters, Source::kKeyboardOnly, WriteAbortQuestion);
}

void AskForFullProtocol() {
  Screen().EmptyLine();
  Screen().Line("Wollen Sie ein vollständiges Protokoll ? Wenn nein, kann das Protokoll"_cp);
  Screen().Line("möglicherweise unvollständig sein und dann verweigert das Beweisprogramm"_cp);
  Screen().Write("die Zusammenarbeit  (J/N)");
  const std::string answer = ReadWord(Source::kKeyboardOnly);
  JournalAnswer(answer);
  program.fullProtocol = (answer == "N" || answer == "n") ? 0 : 1;
}

void WriteBanner() {
  Screen().EmptyLine();
  Screen().Line(kStarLine);
  Screen().Line("         *       AUSWERTUNG   Fassung 27.06.93       *");
  Screen().Line(kStarLine);
  Screen().EmptyLine();
  Screen().EmptyLine();
  Protocol().EmptyLine();
  Protocol().Line("Es folgt die Bearbeitung der Anfangsmatrix");
  Protocol().Line(Underline(42));
  Protocol().EmptyLine();
  Protocol().EmptyLine();
}

}  // namespace

void RunEvaluation() {
  dialogue.taskFile.Close();
  dialogue.replayActive = false;
  program.askChoice = AskWarningChoice;
  AskForFullProtocol();
  SaveStartMatrix();
  WriteBanner();
  RunPasses();
  ShowMatrix();
  SaveEndMatrices();
  QueryFields();
  TranslateMatrix();
}

}  // namespace ded
