// Total identity of two concepts, and the hand-over of individual status.
#pragma once

#include "deduktion/core/engine.h"

namespace ded {

/// Reports A and B as totally identical when M(A, B) holds 4 and 2, and passes individual
/// status from one to the other.
void CheckTotalIdentity(Engine& e, int a, int b);

}  // namespace ded
