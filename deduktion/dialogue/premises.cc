/*
 * Runs the premise stage as a loop over steps, in which the answer to one step picks the next. A
 * new or withdrawn premise is read as three integers, checked and recorded in the journal, and
 * then changes both the engine's matrix and the task. The loop is left in two ways only: by
 * confirming the premises or by giving up at the editing choice. Confirmation is also where a
 * replayed task file hands over to the keyboard.
 */
#include "deduktion/dialogue/premises.h"

#include <string>

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"
#include "deduktion/core/sentences.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/journal.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/texts.h"

namespace ded {

namespace {

enum class Step { kNewPremise, kMorePremises, kConfirmation, kEditingChoice, kDeletion };

// A premise as typed: concept numbers i and k, counted from 1, and the relation bits b from 0 to
// 255.
struct Triple {
  int i = 0, k = 0, b = 0;
};

// I, K and B, each on a reading of its own (or typed on one line); nothing is recorded until all
// three are valid.
bool ReadTriple(Session& session, Triple& t) {
  // The last argument counts the integers still due in this row, this one included, so that
  // numbers typed on one line can serve the readings that follow.
  t.i = ReadIntegerInRow(session, Source::kReplayable, 3);
  t.k = ReadIntegerInRow(session, Source::kReplayable, 2);
  t.b = ReadIntegerInRow(session, Source::kReplayable, 1);
  session.Screen().EmptyLine();
  const int n = session.task.ConceptCount();
  // The upper limit for i and k is the present number of concepts: with 5 concepts, 5 passes and 6
  // is refused. b may be 0, which Deletion has to allow for.
  if (t.i >= 1 && t.i <= n && t.k >= 1 && t.k <= n && t.b >= 0 && t.b <= 255) {
    journal::Premise(session, t.i, t.k, t.b);
    return true;
  }
  session.Screen().Line(texts::kWrongInput);
  return false;
}

Step NewPremise(Session& session) {
  session.Screen().WriteLines(texts::kPremiseHints);
  Triple t;
  if (!ReadTriple(session, t)) return Step::kNewPremise;
  const auto code = static_cast<RelationCode>(t.b);
  TranslateCell(session.engine, t.i, t.k, code);
  session.Screen().EmptyLine();
  // The engine and the task must hold the same premises; Deletion takes back both entries.
  session.engine.AddRelation(t.i, t.k, code);
  session.task.AddPremise(t.i, t.k, code);
  return Step::kMorePremises;
}

Step MorePremises(Session& session) {
  session.Screen().WriteLines(texts::kMorePremisesQuestion);
  return AskChoice(session, "JN", Source::kReplayable, journal::MorePremises) == 'J' ? Step::kNewPremise
                                                                                   : Step::kConfirmation;
}

bool IsLetter(const std::string& answer, char capital) {
  // The small letter is computed from the capital: for J, 74 - 65 + 97 = 106, which is j.
  return answer.size() == 1 && (answer[0] == capital || answer[0] == capital - 'A' + 'a');
}

// True when confirmed; false for N (editing choice follows).
bool Confirmation(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kPremisesRight);
  for (;;) {
    Answer answer = ReadAnswer(session, AnswerKind::kWord, {}, Mark::kWith, Source::kReplayable);
    const bool yes = IsLetter(answer.text, 'J');
    if (yes && answer.fromReplay) {
      // The replay ends here: the user confirms what the task file has set up.
      session.Screen().EmptyLine();
      session.Screen().Line(texts::kPremisesReallyRight);
      // The replayed J is not recorded; the loop asks again, and only the answer that settles the
      // question reaches the journal. A replayed N is taken like a typed one.
      session.replayActive = false;
      continue;
    }
    if (yes || IsLetter(answer.text, 'N')) {
      journal::Confirmation(session, answer.text);
      return yes;
    }
  }
}

Step Deletion(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kDeletionPrompt);
  session.Screen().EmptyLine();
  Triple t;
  if (!ReadTriple(session, t)) return Step::kDeletion;
  const auto code = static_cast<RelationCode>(t.b);
  // The triple is already in the journal here, so a replay meets the same refusal. Another attempt
  // leads through the confirmation and the editing choice again.
  if (!HasBits(session.engine.M(t.i, t.k), code)) {
    session.Screen().Line(texts::kPremiseMissing);
    session.Screen().EmptyLine();
    return Step::kMorePremises;
  }
  session.engine.RemoveRelation(t.i, t.k, code);
  session.task.DeletePremise(t.i, t.k, code);
  const std::string_view prefix = texts::kPremiseWithdrawn;
  session.Protocol().Write(prefix);
  session.Screen().Write(prefix);
  if (code == 0) {
    // No sentence completes the line; a later line must not be joined to it.
    session.Protocol().EndLine();
    session.Screen().EndLine();
  } else {
    TranslateCell(session.engine, t.i, t.k, code);
  }
  return Step::kMorePremises;
}

}  // namespace

PremiseOutcome EnterPremises(Session& session) {
  session.Protocol().Line(texts::kPremisesHeading);
  session.Protocol().Line(Underline(14));
  session.Protocol().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kPremisesHeading);
  session.Screen().Line(Underline(14));
  Step step = Step::kNewPremise;
  for (;;) {
    switch (step) {
      case Step::kNewPremise:
        step = NewPremise(session);
        break;
      case Step::kMorePremises:
        step = MorePremises(session);
        break;
      case Step::kConfirmation:
        if (Confirmation(session)) return PremiseOutcome::kConfirmed;
        step = Step::kEditingChoice;
        break;
      case Step::kEditingChoice:
        session.Screen().EmptyLine();
        session.Screen().Line(texts::kEditingChoice);
        switch (AskChoice(session, "LHNA", Source::kReplayable, journal::EditingChoice)) {
          case 'L':
            step = Step::kDeletion;
            break;
          case 'H':
            step = Step::kNewPremise;
            break;
          case 'N':
            step = Step::kConfirmation;
            break;
          // Of the four letters offered only A is left for this case.
          default:
            session.journal.Close();
            return PremiseOutcome::kAbandoned;
        }
        break;
      case Step::kDeletion:
        step = Deletion(session);
        break;
    }
  }
}

}  // namespace ded
