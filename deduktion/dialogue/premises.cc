#include "deduktion/dialogue/premises.h"

#include <string>

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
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
bool ReadTriple(Triple& t) {
  t.i = ReadInteger(Source::kReplayable);
  t.k = ReadInteger(Source::kReplayable);
  t.b = ReadInteger(Source::kReplayable);
  Screen().EmptyLine();
  const int n = program.conceptCount;
  if (t.i >= 1 && t.i <= n && t.k >= 1 && t.k <= n && t.b >= 0 && t.b <= 255) {
    JournalAnswer(t.i);
    JournalAnswer(t.k);
    JournalAnswer(t.b);
    return true;
  }
  Screen().Line("Falsche Eingabe !");
  return false;
}

Step NewPremise() {
  Screen().EmptyLine();
  Screen().Line("Es sei I die Nummer des Subjekt- , K die des Prädikatbegriffes und"_cp);
  Screen().Line("B die aus unserem Code hervorgehende Kennziffer für die logische"_cp);
  Screen().Line("Qualität und Quantität der Prämisse."_cp);
  Screen().Line("Geben Sie nacheinander I, K, B .");
  Screen().EmptyLine();
  Triple t;
  if (!ReadTriple(t)) return Step::kNewPremise;
  const auto code = static_cast<RelationCode>(t.b);
  TranslateCell(t.i, t.k, code);
  Screen().EmptyLine();
  AddRelation(t.i, t.k, code);
  return Step::kMorePremises;
}

Step MorePremises() {
  Screen().EmptyLine();
  Screen().Line("Mehr Prämissen ? (J/N)"_cp);
  return AskChoice("JN", Source::kReplayable) == 'J' ? Step::kNewPremise : Step::kConfirmation;
}

bool IsLetter(const std::string& answer, char capital) {
  return answer.size() == 1 && (answer[0] == capital || answer[0] == capital - 'A' + 'a');
}

// True when confirmed; false for N (editing choice follows).
bool Confirmation() {
  Screen().EmptyLine();
  Screen().Line("Stimmen die Prämissen ? (J/N)"_cp);
  for (;;) {
    Answer answer = ReadAnswer(AnswerKind::kWord, {}, Mark::kWith, Source::kReplayable);
    const bool yes = IsLetter(answer.text, 'J');
    if (yes && answer.fromReplay) {
      // The replay ends here: the user confirms what the task file has set up.
      Screen().EmptyLine();
      Screen().Line("Stimmen die Prämissen wirklich ? (J/N)"_cp);
      dialogue.replayActive = false;
      continue;
    }
    if (yes || IsLetter(answer.text, 'N')) {
      JournalAnswer(answer.text);
      return yes;
    }
  }
}

Step Deletion() {
  Screen().EmptyLine();
  Screen().Line("Geben Sie I, K, B der zu löschenden Prämisse !"_cp);
  Screen().EmptyLine();
  Triple t;
  if (!ReadTriple(t)) return Step::kDeletion;
  const auto code = static_cast<RelationCode>(t.b);
  if (!HasBits(M(t.i, t.k), code)) {
    Screen().Line("Prämisse nicht vorhanden !"_cp);
    Screen().EmptyLine();
    return Step::kMorePremises;
  }
  M(t.i, t.k) &= static_cast<RelationCode>(~code);
  M(t.k, t.i) &= static_cast<RelationCode>(~Converse(code));
  const std::string_view prefix = "Diese Prämisse wurde zurückgenommen: "_cp;
  Protocol().Write(prefix);
  Screen().Write(prefix);
  if (code == 0) {
    // No sentence completes the line; a later line must not be joined to it.
    Protocol().EndLine();
    Screen().EndLine();
  } else {
    TranslateCell(t.i, t.k, code);
  }
  return Step::kMorePremises;
}

}  // namespace

PremiseOutcome EnterPremises() {
  Protocol().Line("Die PRÄMISSEN:"_cp);
  Protocol().Line(Underline(14));
  Protocol().EmptyLine();
  Screen().EmptyLine();
  Screen().EmptyLine();
  Screen().Line("Die PRÄMISSEN:"_cp);
  Screen().Line(Underline(14));
  Step step = Step::kNewPremise;
  for (;;) {
    switch (step) {
      case Step::kNewPremise:
        step = NewPremise();
        break;
      case Step::kMorePremises:
        step = MorePremises();
        break;
      case Step::kConfirmation:
        if (Confirmation()) return PremiseOutcome::kConfirmed;
        step = Step::kEditingChoice;
        break;
      case Step::kEditingChoice:
        Screen().EmptyLine();
        Screen().Line("Wollen Sie Löschen, Hinzufügen, Nichts oder Abbruch des Programmes ? (L/H/N/A)"_cp);
        switch (AskChoice("LHNA", Source::kReplayable)) {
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
            dialogue.journal.Close();
            return PremiseOutcome::kAbandoned;
        }
        break;
      case Step::kDeletion:
        step = Deletion();
        break;
    }
  }
}

}  // namespace ded
