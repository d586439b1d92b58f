/*
 * Asks after an evaluation whether the task goes on, and turns the answers into the FollowUp value
 * by which RunTask steers its loop. A first N ends the questions at once; otherwise the second
 * answer decides whether new concepts are entered before the next declarations and premises. Both
 * choices are journalled through the recorder handed to AskChoice.
 */
#include "deduktion/dialogue/follow_up.h"

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/journal.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/texts.h"

namespace ded {

FollowUp AskFollowUp(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kFollowUpQuestion);
  if (AskChoice(session, "JN", Source::kKeyboardOnly, journal::FollowUp) == 'N') return FollowUp{};
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kAdditionalConceptsQuestion);
  if (AskChoice(session, "JN", Source::kKeyboardOnly, journal::AdditionalConcepts) == 'N') {
    // The trailing blank tells this heading from the one with new concepts.
    session.Protocol().EmptyLine();
    session.Protocol().Line(std::string(texts::kAdditionalHeading) + " ");
    session.Protocol().Line(Underline(21));
    session.Protocol().EmptyLine();
    return FollowUp{FollowUp::kWithoutConcepts, std::nullopt};
  }
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kAdditionalConceptsCount);
  // The count is not journalled here; RunTask hands it on to EnterConcepts.
  const int count = ReadInteger(session, Source::kKeyboardOnly);
  session.Screen().EmptyLine();
  session.Protocol().Line(texts::kAdditionalHeading);
  session.Protocol().Line(Underline(21));
  session.Protocol().EmptyLine();
  return FollowUp{FollowUp::kWithConcepts, count};
}

}  // namespace ded
