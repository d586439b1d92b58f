// Emptiness and contradiction warnings, the abort request and the two bulk steps.
#pragma once

#include "deduktion/core/relation.h"

namespace ded {

/// Asks the warning question of one kind (keyboard only); "J" raises AbortRequest.
void AskWarning(WarningKind kind);
/// All particular relations between I and K and of each to itself (unprotocolled).
void SetAllParticular(int i, int k);
/// All universal relations between all concepts (unprotocolled).
void SetAllGeneral();

}  // namespace ded
