#include "deduktion/core/individual_rules.h"

namespace ded {

// Not built yet.
void ApplyIndividualRules() {}

}  // namespace ded
