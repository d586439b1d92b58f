// The task as the dialogue accepted it, for a caller that runs the dialogue in-process.
#pragma once

#include <string>
#include <vector>

#include "deduktion/core/engine.h"

namespace ded {

struct RecordedPremise {
  int i = 0, k = 0;       ///< subject and predicate
  RelationCode b = 0;     ///< the code as entered, less what later deletions took out
};

struct TaskRecord {
  /// Premises in entry order over every input round. A deletion of (I, K, B) takes the bits of B
  /// out of every recorded premise of the cell (I, K) and the bits of Converse(B) out of every
  /// one of (K, I), as the matrix loses them, and drops a premise left with no bit. A premise
  /// entered with B = 0 is kept as entered until a deletion touches it.
  std::vector<RecordedPremise> premises;
  std::vector<ConceptLink> velLinks;  ///< (A, B, C): C = A ODER B, in declaration order
  std::vector<ConceptLink> etLinks;   ///< (A, B, C): C = A UND B
  std::vector<int> individuals;       ///< as declared (not those total identity derived)
  std::vector<std::string> conceptNames;  ///< concept 1 first
  bool reachedNormalEnd = false;      ///< " - ENDE - " was written
  bool reachedSaveQuestion = false;   ///< the task was finished: the save question was asked

  void AddPremise(int i, int k, RelationCode b) { premises.push_back({i, k, b}); }
  void DeletePremise(int i, int k, RelationCode b) {
    std::vector<RecordedPremise> kept;
    for (RecordedPremise p : premises) {
      RelationCode removed = 0;
      if (p.i == i && p.k == k) removed |= b;
      if (p.i == k && p.k == i) removed |= Converse(b);
      if ((p.b & removed) != 0) {
        p.b = static_cast<RelationCode>(p.b & ~removed);
        if (p.b == 0) continue;
      }
      kept.push_back(p);
    }
    premises = std::move(kept);
  }
};

}  // namespace ded
