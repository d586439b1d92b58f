// The warning questions and the two bulk steps.
#include <gtest/gtest.h>

#include "deduktion/core/warnings.h"
#include "platform/cp437_literal.h"
#include "tests/core/core_session.h"

namespace {

using namespace platform::literals;
using core_testing::CoreSession;
using Lines = std::vector<std::string>;

// The session is given the answers N and J, so the first AskWarning reads the refusal and the
// second the consent. A refusal leaves only a note in askedWarnings; consent also puts the kind
// into abortRequest and the closing line into the protocol.
TEST(Warnings, QuestionOnTheScreenAndAbortInTheProtocol) {
  const struct {
    ded::WarningKind kind;
    std::string headline;
  } kinds[] = {
      {ded::ContradictoryConcept, std::string("Ein Begriff ist widersprüchlich geworden !"_cp)},
      {ded::EmptyConcept, "Ein Begriff ist inhaltsleer geworden !"},
      {ded::ContradictorySituation, std::string("Die Begriffslage ist widersprüchlich geworden !"_cp)},
      {ded::EmptyAndContradictory,
       std::string("Ein Begriff ist widersprüchlich und inhaltsleer zugleich geworden !"_cp)},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.headline);
    CoreSession s({"A"}, "NJ");
    ded::AskWarning(s.engine, k.kind);
    EXPECT_EQ(s.screen.Lines(), (Lines{"", k.headline, "Wollen Sie abbrechen ? (J/N)"}));
    EXPECT_EQ(s.protocol.Lines(), Lines{});
    EXPECT_EQ(s.engine.run.askedWarnings, k.kind);
    EXPECT_FALSE(s.engine.run.abortRequest);

    // The same kind is asked again although askedWarnings already holds it, so AskWarning itself
    // does not hold back a repeated question.
    ded::AskWarning(s.engine, k.kind);
    EXPECT_EQ(s.protocol.Lines(), (Lines{"", "Abbruch der Analyse !"}));
    EXPECT_EQ(s.engine.run.abortRequest, k.kind);
  }
}

// The step adds the bits 240 to the cells of the given pair, in both directions and on both
// diagonals: 8 | 240 = 248 for the premise and its mirrored cell, 6 | 240 = 246 for each concept
// with itself. Concept 3 is not in the pair and keeps its 6.
TEST(Warnings, SetAllParticular) {
  const Lines notice = {"Nunmehr folgen ( unprotokolliert ) nach rein syllogistischen Regeln",
                        std::string("alle partikulären Beziehungen zwischen den beteidigten Begriffen und jeweils"_cp),
                        "den Begriffen zu sich selbst !", ""};
  CoreSession s({"A", "B", "C"});
  s.Premise(1, 2, 8);
  ded::SetAllParticular(s.engine, 1, 2);
  EXPECT_EQ(s.protocol.Lines(), notice);
  EXPECT_EQ(s.screen.Lines(), notice);
  EXPECT_EQ(s.engine.M(1, 2), 248);
  EXPECT_EQ(s.engine.M(2, 1), 248);
  EXPECT_EQ(s.engine.M(1, 1), 246);
  EXPECT_EQ(s.engine.M(2, 2), 246);
  EXPECT_EQ(s.engine.M(3, 3), 6);
  EXPECT_EQ(s.engine.M(1, 3), 0);

  // With one concept given twice, only its diagonal cell changes.
  ded::SetAllParticular(s.engine, 3, 3);
  EXPECT_EQ(s.engine.M(3, 3), 246);
  EXPECT_EQ(s.engine.M(1, 3), 0);
  // Bulk steps must not count as changes of the pass.
  EXPECT_EQ(s.engine.run.passChanges, 0);
}

TEST(Warnings, SetAllGeneralFillsRowsAndColumnsUpToN) {
  CoreSession s({"A", "B", "C"});
  s.Premise(1, 2, 16);
  ded::SetAllGeneral(s.engine);
  const Lines expected = {"", "Nunmehr folgen ( unprotokolliert ) nach rein syllogistischen Regeln",
                          "alle allgemeinen Beziehungen zwischen allen Begriffen !", ""};
  EXPECT_EQ(s.protocol.Lines(), expected);
  EXPECT_EQ(s.screen.Lines(), expected);
  // The loops run to 4, one past the three concepts, to catch a fill that oversteps the count: row
  // and column 4 must keep their start values, with 6 on the diagonal.
  for (int a = 1; a <= 4; ++a) {
    for (int b = 1; b <= 4; ++b) {
      const ded::RelationCode before = a == b ? 6 : ((a == 1 && b == 2) || (a == 2 && b == 1)) ? 16 : 0;
      // Filling means OR with 15, which keeps the higher bits: 16 becomes 31, while 6 and 0 both
      // become 15.
      EXPECT_EQ(s.engine.M(a, b), a <= 3 && b <= 3 ? (before | 15) : before) << a << "," << b;
    }
  }
  EXPECT_EQ(s.engine.run.passChanges, 0);
}

TEST(Warnings, QuestionLineForTheRepetition) {
  CoreSession s({"A"});
  ded::WriteAbortQuestion(s.screen);
  EXPECT_EQ(s.screen.Lines(), Lines{"Wollen Sie abbrechen ? (J/N)"});
  EXPECT_EQ(s.protocol.Lines(), Lines{});
}

}  // namespace
