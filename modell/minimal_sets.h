// Minimal unsatisfiable premise sets: the shrinking of one set (a justification, a conflict set)
// and the enumeration of several conflict sets. Both speak only of premise numbers and ask a
// PremiseSets whether a set is satisfiable.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "modell/sat.h"

namespace modell {

/// What the searches ask about sets of premises (numbered 0 .. Count()-1).
class PremiseSets {
 public:
  virtual ~PremiseSets() = default;
  virtual int Count() const = 0;
  /// Whether the premises can hold together; when not, `core` (if given) gets a subset of them
  /// that cannot either.
  virtual sat::Result Check(const std::vector<int>& premises, std::vector<int>* core) = 0;
  /// After a satisfiable Check: keeps its model; then whether a premise holds in the kept model.
  virtual void KeepModel() = 0;
  virtual bool HoldsInKeptModel(int premise) const = 0;
};

// --- Deletion-based minimisation with core refinement ----------------------------------------
/// A subset-minimal unsatisfiable subset of the unsatisfiable `set`: each premise is left out in
/// turn; when the rest stays unsatisfiable, the set becomes the core of that call (often much
/// smaller). Premises whose removal made the rest satisfiable stay in front and are tried once,
/// since a subset of a satisfiable set is satisfiable. Nothing when a check was stopped.
std::optional<std::vector<int>> MinimiseByDeletion(PremiseSets& sets, std::vector<int> set);

// --- Enumeration over the unexplored premise sets --------------------------------------------
/// A second solver (`map`, fresh) has one variable per premise; its models are the premise sets
/// not yet explored. Each is a seed: an unsatisfiable seed is shrunk to a conflict set, which
/// blocks its supersets; a satisfiable one is grown to a maximal satisfiable set (a premise true
/// in the model found comes without a call), which blocks its subsets. When the map has no model
/// left, every conflict set has been found.
struct ConflictSearch {
  int maxSets = 32;
  std::function<bool()> outOfTime;  ///< asked after each seed
  /// A minimal subset of an unsatisfiable set; nothing when stopped.
  std::function<std::optional<std::vector<int>>(const std::vector<int>&)> minimise;
};
struct ConflictSets {
  std::vector<std::vector<int>> sets;  ///< as `minimise` gave them
  bool complete = false;               ///< no other exists
};
/// Starts from a conflict set already found; ends at a limit, a stopped check or when complete.
ConflictSets EnumerateConflictSets(PremiseSets& sets, sat::Solver& map, std::vector<int> first,
                                   const ConflictSearch& search);

}  // namespace modell
