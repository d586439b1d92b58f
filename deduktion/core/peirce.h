// The Peirce rules for a VEL and an ET concept that share a component.
#pragma once

#include "deduktion/core/engine.h"

namespace ded {

/// Every pair of a VEL and an ET link, the four sharing tests.
void ApplyPeirceRules(Engine& e);
/// Rules "1.8", "2.8a", "2.8b" for VEL link v (other component s) and ET link e (other component t).
void ApplyPeirceTriple(Engine& engine, int v, int s, int e, int t);

}  // namespace ded
