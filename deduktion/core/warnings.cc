#include "deduktion/core/warnings.h"

#include "deduktion/core/output.h"
#include "platform/cp437_literal.h"

namespace ded {
namespace {

using namespace platform::literals;

std::string_view Headline(WarningKind kind) {
  switch (kind) {
    case ContradictoryConcept: return "Ein Begriff ist widersprüchlich geworden !"_cp;
    case EmptyConcept: return "Ein Begriff ist inhaltsleer geworden !";
    case ContradictorySituation: return "Die Begriffslage ist widersprüchlich geworden !"_cp;
    case EmptyAndContradictory: return "Ein Begriff ist widersprüchlich und inhaltsleer zugleich geworden !"_cp;
  }
  return {};
}

constexpr std::string_view kBulkOpening = "Nunmehr folgen ( unprotokolliert ) nach rein syllogistischen Regeln";

}  // namespace

void WriteAbortQuestion() { Screen().Line(kAbortQuestion); }

void AskWarning(WarningKind kind) {
  Screen().EmptyLine();
  program.askedWarnings |= kind;
  Screen().Line(Headline(kind));
  WriteAbortQuestion();
  if (program.askChoice("JN") == 'J') {
    program.abortRequest += kind;
    Protocol().EmptyLine();
    Protocol().Line("Abbruch der Analyse !");
  }
}

void SetAllParticular(int i, int k) {
  static constexpr std::string_view kLines[] = {
      kBulkOpening,
      "alle partikulären Beziehungen zwischen den beteidigten Begriffen und jeweils"_cp,
      "den Begriffen zu sich selbst !",
  };
  for (auto line : kLines) Screen().Line(line);
  for (auto line : kLines) Protocol().Line(line);
  Screen().EmptyLine();
  Protocol().EmptyLine();
  AddRelation(i, k, kParticular);
  AddRelation(i, i, kParticular);
  AddRelation(k, k, kParticular);
}

void SetAllGeneral() {
  static constexpr std::string_view kLines[] = {
      kBulkOpening,
      "alle allgemeinen Beziehungen zwischen allen Begriffen !",
  };
  Screen().EmptyLine();
  for (auto line : kLines) Screen().Line(line);
  Protocol().EmptyLine();
  for (auto line : kLines) Protocol().Line(line);
  Screen().EmptyLine();
  Protocol().EmptyLine();
  for (int a = 1; a <= program.conceptCount; ++a) {
    for (int b = a; b <= program.conceptCount; ++b) AddRelation(a, b, kUniversal);
  }
}

}  // namespace ded
