#include "deduktion/core/link_rules.h"

namespace ded {

// Not built yet.
void ApplyLinkRules(LinkKind) {}

}  // namespace ded
