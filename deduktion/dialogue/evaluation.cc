#include "deduktion/dialogue/evaluation.h"

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"
#include "deduktion/core/passes.h"
#include "deduktion/core/warnings.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/journal.h"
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
  journal::FullProtocol(session, answer);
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
  // At 80 by 24 the conclusions run past the window before the next question: on a terminal the
  // user may read them again, from the first one on.
  if (session.review) session.review->BeginStretch();
  SaveStartMatrix(session);
  WriteBanner(session);
  if (session.review) session.review->MarkStretch();
  RunPasses(session.engine);
  ShowMatrix(session);
  SaveEndMatrices(session);
  if (session.review) {
    session.FlushFiles();  // the files stand complete while the user reads
    session.review->ReviewStretch();
  }
  QueryFields(session);
  TranslateMatrix(session);
}

}  // namespace ded
