// The consequence engine: empty and contradictory concepts, contradictory situations, and
// rule "0.3 oder 3.2".
#pragma once

#include "deduktion/core/engine.h"

namespace ded {

/// Looks at the cell M(I, K) for the eight patterns (a top-level call, NestingDepth 1).
void CheckConsequences(Engine& e, int i, int k);
/// Rule "0.3 oder 3.2": particular relations of X to itself from those of X to Y.
void ApplyRule03or32(Engine& e, int x, int y);

}  // namespace ded
