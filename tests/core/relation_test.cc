/*
 * Checks how relations between concepts are coded, stored and combined. A relation is a code of
 * eight bits for an ordered pair, and the cell of the swapped pair must hold its converse. The
 * same symmetry is required of the syllogism table, so Converse serves as the yardstick for both
 * the table and the matrix.
 */
#include "deduktion/core/engine.h"

#include <gtest/gtest.h>

#include "deduktion/core/syllogism.h"

using namespace ded;

class RelationMatrix : public ::testing::Test {
 protected:
  RelationCode M(int s, int p) const { return engine.M(s, p); }
  void AddRelation(int s, int p, RelationCode code) { engine.AddRelation(s, p, code); }
  RecordingOutput screen, protocol;
  Task task;
  // Declared last because it is constructed from the task and the two outputs, which must exist by
  // then.
  Engine engine{task, screen, protocol};
};

TEST_F(RelationMatrix, StartsWithDiagonalSixAndNothingElse) {
  for (int r = 1; r <= MaxConcepts; ++r)
    for (int c = 1; c <= MaxConcepts; ++c) EXPECT_EQ(M(r, c), r == c ? 6 : 0) << r << "," << c;
}

TEST_F(RelationMatrix, ConverseIsAnInvolutionWithTheGivenExamples) {
  for (int c = 0; c < 256; ++c) EXPECT_EQ(Converse(Converse(static_cast<RelationCode>(c))), c);
  const std::pair<int, int> examples[] = {{0, 0}, {255, 255}, {32, 64}, {2, 4}, {6, 6},
                                          {12, 10}, {36, 66}, {129, 129}, {240, 240}, {15, 15}};
  // Only 2 and 4, and 32 and 64, change places; the other bits stay. So 36 = 4 + 32 becomes 2 + 64
  // = 66.
  for (auto [code, converse] : examples) EXPECT_EQ(Converse(static_cast<RelationCode>(code)), converse) << code;
}

TEST_F(RelationMatrix, SyllogismTableIsConsistentWithTheConverse) {
  int rules = 0;
  for (int a = 0; a < 8; ++a) {
    for (int b = 0; b < 8; ++b) {
      const auto& ab = Syllogism(a, b);
      const auto& ba = Syllogism(b, a);
      EXPECT_EQ(ba.result, Converse(ab.result)) << a << "," << b;
      EXPECT_EQ(ba.name, ab.name) << a << "," << b;
      EXPECT_EQ(ab.result == 0, ab.name.empty());
      if (ab.result != 0) {
        ++rules;
        EXPECT_EQ(__builtin_popcount(ab.result), 1);
        EXPECT_FALSE(a >= 4 && b >= 4) << "two particular premises conclude nothing";
      }
    }
  }
  // Ordered pairs are counted, so a rule with two different premises counts twice. The indices are
  // bit positions: (2, 0) stands for codes 4 and 1.
  EXPECT_EQ(rules, 24);
  EXPECT_EQ(Syllogism(2, 0).result, 1);
  EXPECT_EQ(Syllogism(2, 0).name, "1.2b");
  EXPECT_EQ(Syllogism(7, 1).name, "2.2ba");
}

TEST_F(RelationMatrix, AddRelationKeepsTheConverseInTheMirroredCell) {
  AddRelation(3, 5, 4);
  EXPECT_EQ(M(3, 5), 4);
  EXPECT_EQ(M(5, 3), 2);
  // A diagonal cell is its own mirror, so 32 brings its converse 64 into the same cell.
  AddRelation(3, 3, 32);
  EXPECT_EQ(M(3, 3), 6 | 32 | 64);
  AddRelation(1, 2, 12);  // contradictions are stored, not rejected
  EXPECT_EQ(M(1, 2), 12);
  for (int s = 1; s <= MaxConcepts; ++s)
    for (int p = 1; p <= MaxConcepts; ++p) EXPECT_EQ(M(p, s), Converse(M(s, p)));
}
