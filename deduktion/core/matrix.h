// The relation matrix M(S, P) of concepts 1..20: the code of every ordered pair.
#pragma once

#include <cassert>

#include "deduktion/core/relation.h"

namespace ded {

/// Cells change only through AddRelation and RemoveRelation, which keep M(P, S) the converse of
/// M(S, P); everyone else reads a const Matrix.
class Matrix {
 public:
  /// The start values: 6 on the diagonal, 0 elsewhere.
  Matrix() { Reset(); }
  void Reset();

  RelationCode operator()(int s, int p) const { return cells_[s][p]; }

  /// M(S, P) |= code and M(P, S) |= Converse(code).
  void AddRelation(int s, int p, RelationCode code) {
    cells_[s][p] |= code;
    cells_[p][s] |= Converse(code);
    assert(cells_[p][s] == Converse(cells_[s][p]));
  }
  /// Takes the bits of code out of M(S, P) and their converse out of M(P, S).
  void RemoveRelation(int s, int p, RelationCode code) {
    cells_[s][p] &= static_cast<RelationCode>(~code);
    cells_[p][s] &= static_cast<RelationCode>(~Converse(code));
  }

  bool operator==(const Matrix&) const = default;

 private:
  RelationCode cells_[MaxConcepts + 1][MaxConcepts + 1];
};

}  // namespace ded
