#include "deduktion/dialogue/evaluation.h"

#include "deduktion/core/output.h"
#include "deduktion/core/passes.h"
#include "deduktion/core/engine.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/core/warnings.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/matrix_files.h"
#include "deduktion/dialogue/session.h"
#include "platform/cp437_literal.h"

namespace ded {
using namespace platform::literals;

namespace {

constexpr std::string_view kStarLine = "         *********************************************";

void AskForFullProtocol(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line("Wollen Sie ein vollständiges Protokoll ? Wenn nein, kann das Protokoll"_cp);
  session.Screen().Line("möglicherweise unvollständig sein und dann verweigert das Beweisprogramm"_cp);
  session.Screen().Write("die Zusammenarbeit  (J/N)");
  const std::string answer = ReadWord(session, Source::kKeyboardOnly);
  JournalAnswer(session, answer);
  session.engine.fullProtocol = (answer == "N" || answer == "n") ? 0 : 1;
}

void WriteBanner(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(kStarLine);
  session.Screen().Line("         *       AUSWERTUNG   Fassung 27.06.93       *");
  session.Screen().Line(kStarLine);
  session.Screen().EmptyLine();
  session.Screen().EmptyLine();
  session.Protocol().EmptyLine();
  session.Protocol().Line("Es folgt die Bearbeitung der Anfangsmatrix");
  session.Protocol().Line(Underline(42));
  session.Protocol().EmptyLine();
  session.Protocol().EmptyLine();
}

}  // namespace

void RunEvaluation(Session& session) {
  session.taskFile.Close();
  session.replayActive = false;
  AskForFullProtocol(session);
  SaveStartMatrix(session);
  WriteBanner(session);
  RunPasses(session.engine);
  ShowMatrix(session);
  SaveEndMatrices(session);
  QueryFields(session);
  TranslateMatrix(session);
}

}  // namespace ded
