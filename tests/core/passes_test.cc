// The opening sweeps and the passes of one evaluation run, with the syllogism sweep.
#include <gtest/gtest.h>

#include <algorithm>

#include "deduktion/core/passes.h"
#include "platform/cp437_literal.h"
#include "tests/core/core_session.h"

namespace {

using namespace platform::literals;
using core_testing::CoreSession;
using core_testing::X;
using Lines = std::vector<std::string>;

// The heading text has 32 characters, the same number that is passed to X for the line below it.
// With the two empty lines it takes indices 0 to 3 of a pass, so the first entry starts at index
// 4.
const Lines kPassHeading = {"ANWENDUNG DER SYLLOGISMENREGELN:", X(32), "", ""};

Lines PassEnd(int pass) { return {"**** DURCHLAUF " + std::to_string(pass) + " BEENDET ****", "", ""}; }

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Compares whole lines. A search for "Nach Regel 4.0a" therefore does not hit a longer line that
// merely begins with it; CountPrefix is the one for that.
bool Contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

size_t CountPrefix(const Lines& lines, const std::string& prefix) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

// All 'A' are 'B', and all of 'A' is not in 'C'.
void Road(CoreSession& s) {
  // Concepts are numbered from 1 in the order of the names, so the session needs at least three.
  // Both premises have 'A' as subject, which is what lets a syllogism join 'B' and 'C'.
  s.Premise(1, 2, 4);
  s.Premise(1, 3, 1);
}

TEST(Passes, RoadOfOneTask) {
  CoreSession s({"A", "B", "C"});
  Road(s);
  ded::RunPasses(s.engine);
  // Pass 1 adds a relation, so another pass follows; pass 2 adds none and is the last. Its heading
  // and end line are written all the same.
  const Lines expected = Concat({kPassHeading,
                                 {"Syllogismus Nr. 1 nach Regel 1.2b", "", "Alles an 'B' ist nicht an 'C'.",
                                  "weil:  Alle 'A' sind 'B'.", "und:   Alles an 'A' ist nicht an 'C'.", "", "", ""},
                                 PassEnd(1), kPassHeading, PassEnd(2)});
  EXPECT_EQ(s.protocol.Lines(), expected);
  EXPECT_EQ(s.screen.Lines(), expected);
  EXPECT_EQ(s.engine.M(2, 3), 1);
  EXPECT_EQ(s.engine.M(3, 2), 1);
  EXPECT_EQ(s.engine.run.syllogismNumber, 1);
  EXPECT_EQ(s.engine.run.passNumber, 2);
}

// Without premises the first pass changes nothing, so its end line is also the end of the run.
TEST(Passes, NothingToDeriveStillRunsOnePass) {
  CoreSession s({"A", "B"});
  ded::RunPasses(s.engine);
  EXPECT_EQ(s.protocol.Lines(), Concat({kPassHeading, PassEnd(1)}));
}

TEST(Passes, CountersStartAgainInTheNextRunAndDerivedRelationsStay) {
  CoreSession s({"A", "B", "C", "D"});
  Road(s);
  ded::RunPasses(s.engine);
  s.protocol.Clear();
  s.Premise(4, 1, 4);  // all 'D' are 'A'
  ded::RunPasses(s.engine);
  const Lines& p = s.protocol.Lines();
  // Indices 0 to 3 are the heading, 4 is the rule line, 5 is empty and 6 is the conclusion. Number
  // 1 here shows that the counter restarted, since the first run had already used it.
  EXPECT_EQ(p.at(4), "Syllogismus Nr. 1 nach Regel 1.3");
  EXPECT_TRUE(Contains(p, "**** DURCHLAUF 1 BEENDET ****"));
  EXPECT_EQ(p.at(6), "Alle 'D' sind 'B'.");
  EXPECT_EQ(s.engine.M(2, 3), 1);  // from the first run
}

TEST(Passes, SyllogismNumbersRunOnAcrossPasses) {
  // The contradictions found during pass 1 give pass 2 something to conclude.
  CoreSession s({"A", "B"}, "NNNN");
  // The codes are sums of bits: 48 is 16 + 32, so some 'B' are 'B' and some are not, and 6 is 2 +
  // 4, so 'A' and 'B' include each other.
  s.Premise(1, 1, 128);
  s.Premise(2, 1, 16);
  s.Premise(2, 2, 48);
  s.Premise(1, 2, 6);
  ded::RunPasses(s.engine);
  int expected = 1;
  bool inPass2 = false;
  int fromPass2 = 0;
  // The flag is set at the end line of pass 1 and never reset, so syllogisms of later passes count
  // too.
  for (const auto& line : s.protocol.Lines()) {
    if (line == "**** DURCHLAUF 1 BEENDET ****") inPass2 = true;
    if (!line.starts_with("Syllogismus Nr. ")) continue;
    // The text after the number matters: without it, "Nr. 1" would also accept "Nr. 10". The
    // increment runs once per syllogism line, which leaves expected one above the last number.
    EXPECT_TRUE(line.starts_with("Syllogismus Nr. " + std::to_string(expected++) + " nach Regel ")) << line;
    fromPass2 += inPass2;
  }
  EXPECT_GT(fromPass2, 0);
  EXPECT_EQ(s.engine.run.syllogismNumber, expected - 1);
}

TEST(Passes, EachWarningKindOncePerRun) {
  CoreSession s({"A", "B", "C", "D"}, "N");
  s.Premise(1, 2, 3);  // 'A' is empty
  s.Premise(3, 4, 3);  // 'C' is empty
  ded::RunPasses(s.engine);
  // Two concepts are reported but only one question is asked, because both warnings are of the
  // same kind.
  EXPECT_EQ(s.questions, 1);
  EXPECT_TRUE(Contains(s.protocol.Lines(), "'A' ist inhaltsleer     d.h.: Alles an 'A' ist nicht an 'A'."));
  EXPECT_TRUE(Contains(s.protocol.Lines(), "'C' ist inhaltsleer     d.h.: Alles an 'C' ist nicht an 'C'."));
  ASSERT_TRUE(s.AllAnswersUsed());

  // A run after follow-up input asks every kind again.
  s.Answers("NN");
  s.task.AddConcepts(2);
  s.task.NameConcept(5, "E");
  s.task.NameConcept(6, "F");
  s.Premise(5, 6, 3);
  s.Premise(1, 2, 128);  // and a contradictory situation besides
  ded::RunPasses(s.engine);
  // The counter is not reset between the runs: one question from the first and two from the
  // second, one for each kind.
  EXPECT_EQ(s.questions, 3);
  EXPECT_TRUE(s.AllAnswersUsed());
  EXPECT_EQ(s.engine.run.askedWarnings, ded::EmptyConcept | ded::ContradictorySituation);
}

TEST(Passes, EmptyAndContradictoryConceptWithoutCompleteProtocol) {
  CoreSession s({"A", "B"}, "NNN");
  s.engine.run.fullProtocol = false;
  // Bits 1 and 8 in a diagonal cell raise three kinds of warning: empty, contradictory, and both
  // at once. Hence the three answers.
  s.Premise(1, 1, 1 | 8);  // 'A' is all and nothing
  ded::RunPasses(s.engine);
  const Lines& p = s.protocol.Lines();
  EXPECT_TRUE(Contains(p, "alle allgemeinen Beziehungen zwischen allen Begriffen !"));
  // The bulk step makes 'B' all and nothing as well: announced, but not asked again.
  EXPECT_EQ(CountPrefix(p, "Nach Regel 4.1"), 4u);
  EXPECT_EQ(CountPrefix(p, "Nunmehr folgen ( unprotokolliert )"), 2u);
  for (const char* x : {"A", "B"}) {
    EXPECT_EQ(CountPrefix(p, std::string("Nach Regel 4.0a folgt nun ( unprotokolliert ), dass ") + x), 1u);
    EXPECT_EQ(CountPrefix(p, std::string("Nach Regel 4.0b folgt nun ( unprotokolliert ), dass ") + x), 1u);
  }
  EXPECT_EQ(s.questions, 3);
  EXPECT_EQ(s.engine.run.askedWarnings, ded::EmptyConcept | ded::ContradictoryConcept | ded::EmptyAndContradictory);
  // 15 is 1 + 2 + 4 + 8, the four general relations, expected in every cell including the
  // diagonal.
  for (int a = 1; a <= 2; ++a) {
    for (int b = 1; b <= 2; ++b) EXPECT_TRUE(ded::HasBits(s.engine.M(a, b), 15)) << a << "," << b;
  }
  // Nothing of the unprotocolled work has an entry of its own.
  EXPECT_FALSE(Contains(p, "Nach Regel 4.0a"));
  EXPECT_FALSE(Contains(p, "Nach Regel 4.0b"));
}

TEST(Passes, AbortInTheOpeningSweepSkipsThePasses) {
  CoreSession s({"A", "B"}, "J");
  s.Premise(1, 2, 3);
  ded::RunPasses(s.engine);
  const Lines& p = s.protocol.Lines();
  // An abort in the opening sweep leaves its message as the last line; an abort within a pass adds
  // two empty lines after it.
  EXPECT_EQ(Lines(p.end() - 2, p.end()), (Lines{"", "Abbruch der Analyse !"}));
  EXPECT_FALSE(Contains(p, "ANWENDUNG DER SYLLOGISMENREGELN:"));
  // The request holds the kind of warning that was answered with "J", not just a flag.
  EXPECT_EQ(s.engine.run.abortRequest, ded::EmptyConcept);
  EXPECT_FALSE(s.engine.run.openingSweep);

  // The next run starts without the abort.
  s.protocol.Clear();
  ded::RunPasses(s.engine);
  EXPECT_FALSE(s.engine.run.abortRequest);
  EXPECT_TRUE(Contains(s.protocol.Lines(), "**** DURCHLAUF 1 BEENDET ****"));
}

TEST(Passes, AbortInAPassEndsItWithoutItsEndLine) {
  CoreSession s({"A", "B", "C"}, "J");
  // The first two premises yield that no 'A' is 'C', which contradicts the third. The conflict
  // appears only once a syllogism is drawn, so the abort falls in a pass and not in the opening
  // sweep.
  s.Premise(1, 2, 4);   // all 'A' are 'B'
  s.Premise(2, 3, 8);   // all 'B' are not 'C'
  s.Premise(1, 3, 16);  // some 'A' are 'C'
  ded::RunPasses(s.engine);
  const Lines& p = s.protocol.Lines();
  EXPECT_EQ(Lines(p.end() - 4, p.end()), (Lines{"", "Abbruch der Analyse !", "", ""}));
  EXPECT_EQ(CountPrefix(p, "**** DURCHLAUF"), 0u);
  EXPECT_TRUE(Contains(p, std::string("Die Begriffslage ist widersprüchlich !"_cp)));
  EXPECT_EQ(s.engine.run.abortRequest, ded::ContradictorySituation);
}

}  // namespace
