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
  /// out of every recorded premise of the ordered cell (I, K) that holds any of them, and drops
  /// a premise left with no bit; premises of (K, I) stay as entered. A premise entered with
  /// B = 0 is kept as entered until a deletion of its cell.
  std::vector<RecordedPremise> premises;
  std::vector<ConceptLink> velLinks;  ///< (A, B, C): C = A ODER B, in declaration order
  std::vector<ConceptLink> etLinks;   ///< (A, B, C): C = A UND B
  std::vector<int> individuals;       ///< as declared (not those total identity derived)
  std::vector<std::string> conceptNames;  ///< concept 1 first
  bool reachedNormalEnd = false;      ///< " - ENDE - " was written

  void AddPremise(int i, int k, RelationCode b) { premises.push_back({i, k, b}); }
  void DeletePremise(int i, int k, RelationCode b) {
    std::vector<RecordedPremise> kept;
    for (RecordedPremise p : premises) {
      if (p.i == i && p.k == k && (p.b & b) != 0) {
        p.b = static_cast<RelationCode>(p.b & ~b);
        if (p.b == 0) continue;
      }
      kept.push_back(p);
    }
    premises = std::move(kept);
  }
};

}  // namespace ded
