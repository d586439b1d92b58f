/*
 * Holds the program-wide state, fills its start values and lookup tables, and adds relations to
 * its matrix. InitialiseCore has to run first, because Converse only reads the table filled there
 * and AddRelation relies on Converse. Each addition also writes the mirrored cell, which keeps the
 * two readings of a pair in step.
 */
#include "deduktion/core/relation.h"

#include <cassert>

namespace ded {

ProgramState program;

namespace {

// The pair (a, b) is the place in syllogismTable. For example (0, 3) gives 2 and (3, 0) gives 4,
// the converse of 2.
struct SyllogismRule {
  int a, b;
  RelationCode result;
  std::string_view name;
};

// The 24 entries that carry a rule; (a, b) and (b, a) give converse results under one name.
constexpr SyllogismRule kSyllogismRules[] = {
    {0, 2, 1, "1.2b"},   {0, 3, 2, "1.1"},    {0, 6, 16, "2.1a"},  {0, 7, 32, "2.2bb"},
    {1, 2, 4, "1.3"},    {1, 3, 8, "1.2a"},   {1, 6, 64, "2.3a"},  {1, 7, 128, "2.2ba"},
    {2, 0, 1, "1.2b"},   {2, 1, 2, "1.3"},    {2, 4, 16, "2.2aa"}, {2, 5, 32, "2.3b"},
    {3, 0, 4, "1.1"},    {3, 1, 8, "1.2a"},   {3, 4, 64, "2.2ab"}, {3, 5, 128, "2.1b"},
    {4, 2, 16, "2.2aa"}, {4, 3, 32, "2.2ab"}, {5, 2, 64, "2.3b"},  {5, 3, 128, "2.1b"},
    {6, 0, 16, "2.1a"},  {6, 1, 32, "2.3a"},  {7, 0, 64, "2.2bb"}, {7, 1, 128, "2.2ba"},
};

// Bits 128, 16, 8 and 1 read the same both ways; 64 trades places with 32, and 4 with 2. So 36 =
// 32 + 4 becomes 66 = 64 + 2.
RelationCode ComputeConverse(int c) {
  int kept = c & (128 | 16 | 8 | 1);
  int swapped = ((c & 64) ? 32 : 0) | ((c & 32) ? 64 : 0) | ((c & 4) ? 2 : 0) | ((c & 2) ? 4 : 0);
  return static_cast<RelationCode>(kept | swapped);
}

}  // namespace

void InitialiseCore() {
  for (int column = 1; column <= MaxConcepts; ++column) {
    for (int row = 1; row <= MaxConcepts; ++row) {
      program.matrix[row][column] = row == column ? 6 : 0;
      program.reported[row][column] = 0;
    }
  }
  // Pairs without a rule keep this default entry.
  for (auto& row : program.syllogismTable) {
    for (auto& entry : row) entry = SyllogismEntry{};
  }
  for (const auto& rule : kSyllogismRules) program.syllogismTable[rule.a][rule.b] = {rule.result, rule.name};
  for (int k = 0; k < 8; ++k) program.bitValue[static_cast<size_t>(k)] = static_cast<RelationCode>(1 << k);
  for (auto& name : program.conceptName) name.clear();
  program.converseTable[0] = 0;
  for (int c = 1; c < 256; ++c) program.converseTable[static_cast<size_t>(c)] = ComputeConverse(c);
}

RelationCode Converse(RelationCode code) { return program.converseTable[code]; }

void AddRelation(int s, int p, RelationCode code) {
  // On the diagonal both lines hit the same cell: adding 32 to 6 gives 6 + 32 + 64 = 102, which is
  // its own converse.
  M(s, p) |= code;
  M(p, s) |= Converse(code);
  assert(M(p, s) == Converse(M(s, p)));
}

}  // namespace ded
