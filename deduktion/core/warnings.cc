/*
 * Puts a warning to the user and records the wish to abort, and carries out two bulk additions of
 * relations that are announced once instead of being explained one by one. An abort is only a
 * request left in the run state: AskWarning returns normally, and the calling code has to notice
 * it and stop.
 */
#include "deduktion/core/warnings.h"

#include "deduktion/core/output.h"

namespace ded {
namespace {

std::string_view Headline(WarningKind kind) {
  switch (kind) {
    case ContradictoryConcept: return texts::kContradictoryConceptWarning;
    case EmptyConcept: return texts::kEmptyConceptWarning;
    case ContradictorySituation: return texts::kContradictorySituationWarning;
    case EmptyAndContradictory: return texts::kEmptyAndContradictoryWarning;
  }
  return {};
}

}  // namespace

void WriteAbortQuestion(Output& screen) { screen.Line(texts::kAbortQuestion); }

void AskWarning(Engine& e, WarningKind kind) {
  e.Screen().EmptyLine();
  // Noted before the answer is read, so the kind counts as asked after N as well as after J.
  e.run.askedWarnings.Add(kind);
  e.Screen().Line(Headline(kind));
  WriteAbortQuestion(e.Screen());
  // Any answer but J leaves abortRequest as it was.
  if (e.Ask("JN") == 'J') {
    e.run.abortRequest = kind;
    e.Protocol().EmptyLine();
    e.Protocol().Line(texts::kAbortLine);
  }
}

void SetAllParticular(Engine& e, int i, int k) {
  static constexpr std::string_view kLines[] = {
      texts::kBulkOpening,
      texts::kBulkParticular,
      texts::kBulkParticularEnd,
  };
  for (auto line : kLines) e.Screen().Line(line);
  for (auto line : kLines) e.Protocol().Line(line);
  e.Screen().EmptyLine();
  e.Protocol().EmptyLine();
  // Three cells are filled: the pair itself, then each concept with itself, as the announcement
  // says.
  e.AddRelation(i, k, kParticular);
  e.AddRelation(i, i, kParticular);
  e.AddRelation(k, k, kParticular);
}

void SetAllGeneral(Engine& e) {
  static constexpr std::string_view kLines[] = {
      texts::kBulkOpening,
      texts::kBulkGeneral,
  };
  e.Screen().EmptyLine();
  for (auto line : kLines) e.Screen().Line(line);
  e.Protocol().EmptyLine();
  for (auto line : kLines) e.Protocol().Line(line);
  e.Screen().EmptyLine();
  e.Protocol().EmptyLine();
  for (int a = 1; a <= e.ConceptCount(); ++a) {
    // Starting b at a passes each pair once and includes each concept with itself: 3 concepts give
    // 6 calls.
    for (int b = a; b <= e.ConceptCount(); ++b) e.AddRelation(a, b, kUniversal);
  }
}

}  // namespace ded
