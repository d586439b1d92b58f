// The 36 VEL and ET rules.
#pragma once

namespace ded {

enum class LinkKind { kVel, kEt };

/// Applies the kind's half of the rule table to all links of that kind.
void ApplyLinkRules(LinkKind kind);

}  // namespace ded
