#include "deduktion/dialogue/evaluation.h"

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"
#include "deduktion/core/passes.h"
#include "deduktion/core/warnings.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/matrix_files.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/texts.h"

namespace ded {

namespace {

void AskForFullProtocol(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kFullProtocolQuestion);
  session.Screen().Line(texts::kFullProtocolQuestion2);
  session.Screen().Write(texts::kFullProtocolQuestionEnd);
  const std::string answer = ReadWord(session, Source::kKeyboardOnly);
  JournalAnswer(session, answer);
  session.engine.run.fullProtocol = !(answer == "N" || answer == "n");
}

void WriteBanner(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kStarLine);
  session.Screen().Line(texts::kEvaluationBanner);
  session.Screen().Line(texts::kStarLine);
  session.Screen().EmptyLine();
  session.Screen().EmptyLine();
  session.Protocol().EmptyLine();
  session.Protocol().Line(texts::kEvaluationHeading);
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
