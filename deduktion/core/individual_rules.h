// Rules "6.31a" and "6.32a" for individual concepts.
#pragma once

#include "deduktion/core/engine.h"

namespace ded {

/// Both rules over the IndividualList; returns early when AbortRequest is set.
void ApplyIndividualRules(Engine& e);

}  // namespace ded
