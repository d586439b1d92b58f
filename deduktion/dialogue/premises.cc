#include "deduktion/dialogue/premises.h"

#include <string>

#include "deduktion/core/output.h"
#include "deduktion/core/engine.h"
#include "deduktion/core/sentences.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/session.h"
#include "platform/cp437_literal.h"

namespace ded {
using namespace platform::literals;

namespace {

enum class Step { kNewPremise, kMorePremises, kConfirmation, kEditingChoice, kDeletion };

struct Triple {
  int i = 0, k = 0, b = 0;
};

// I, K and B, each on a reading of its own; nothing is recorded until all three are valid.
bool ReadTriple(Session& session, Triple& t) {
  t.i = ReadInteger(session, Source::kReplayable);
  t.k = ReadInteger(session, Source::kReplayable);
  t.b = ReadInteger(session, Source::kReplayable);
  session.Screen().EmptyLine();
  const int n = session.engine.conceptCount;
  if (t.i >= 1 && t.i <= n && t.k >= 1 && t.k <= n && t.b >= 0 && t.b <= 255) {
    JournalAnswer(session, t.i);
    JournalAnswer(session, t.k);
    JournalAnswer(session, t.b);
    return true;
  }
  session.Screen().Line("Falsche Eingabe !");
  return false;
}

Step NewPremise(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line("Es sei I die Nummer des Subjekt- , K die des Prädikatbegriffes und"_cp);
  session.Screen().Line("B die aus unserem Code hervorgehende Kennziffer für die logische"_cp);
  session.Screen().Line("Qualität und Quantität der Prämisse."_cp);
  session.Screen().Line("Geben Sie nacheinander I, K, B .");
  session.Screen().EmptyLine();
  Triple t;
  if (!ReadTriple(session, t)) return Step::kNewPremise;
  const auto code = static_cast<RelationCode>(t.b);
  TranslateCell(session.engine, t.i, t.k, code);
  session.Screen().EmptyLine();
  session.engine.AddRelation(t.i, t.k, code);
  session.record.AddPremise(t.i, t.k, code);
  return Step::kMorePremises;
}

Step MorePremises(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line("Mehr Prämissen ? (J/N)"_cp);
  return AskChoice(session, "JN", Source::kReplayable) == 'J' ? Step::kNewPremise : Step::kConfirmation;
}

bool IsLetter(const std::string& answer, char capital) {
  return answer.size() == 1 && (answer[0] == capital || answer[0] == capital - 'A' + 'a');
}

// True when confirmed; false for N (editing choice follows).
bool Confirmation(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line("Stimmen die Prämissen ? (J/N)"_cp);
  for (;;) {
    Answer answer = ReadAnswer(session, AnswerKind::kWord, {}, Mark::kWith, Source::kReplayable);
    const bool yes = IsLetter(answer.text, 'J');
    if (yes && answer.fromReplay) {
      // The replay ends here: the user confirms what the task file has set up.
      session.Screen().EmptyLine();
      session.Screen().Line("Stimmen die Prämissen wirklich ? (J/N)"_cp);
      session.replayActive = false;
      continue;
    }
    if (yes || IsLetter(answer.text, 'N')) {
      JournalAnswer(session, answer.text);
      return yes;
    }
  }
}

Step Deletion(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line("Geben Sie I, K, B der zu löschenden Prämisse !"_cp);
  session.Screen().EmptyLine();
  Triple t;
  if (!ReadTriple(session, t)) return Step::kDeletion;
  const auto code = static_cast<RelationCode>(t.b);
  if (!HasBits(session.engine.M(t.i, t.k), code)) {
    session.Screen().Line("Prämisse nicht vorhanden !"_cp);
    session.Screen().EmptyLine();
    return Step::kMorePremises;
  }
  session.engine.RemoveRelation(t.i, t.k, code);
  session.record.DeletePremise(t.i, t.k, code);
  const std::string_view prefix = "Diese Prämisse wurde zurückgenommen: "_cp;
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
  session.Protocol().Line("Die PRÄMISSEN:"_cp);
  session.Protocol().Line(Underline(14));
  session.Protocol().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().Line("Die PRÄMISSEN:"_cp);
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
        session.Screen().Line("Wollen Sie Löschen, Hinzufügen, Nichts oder Abbruch des Programmes ? (L/H/N/A)"_cp);
        switch (AskChoice(session, "LHNA", Source::kReplayable)) {
          case 'L':
            step = Step::kDeletion;
            break;
          case 'H':
            step = Step::kNewPremise;
            break;
          case 'N':
            step = Step::kConfirmation;
            break;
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
