// The 36 VEL and ET rules: a concept formed by "ODER" or "UND" and its two components, related
// to every other concept.
#pragma once

#include <array>
#include <string_view>

#include "deduktion/core/engine.h"

namespace ded {

/// The two ways of forming a concept from two others: VEL ("ODER") and ET ("UND").
enum class LinkKind { kVel, kEt };

// --- Rule table ------------------------------------------------------------------------------
/// If M(link[pos1], X) holds bit1 and M(link[pos2], X) holds bit2, then M(link[pos3], X) gets bit3.
struct LinkRule {
  int pos1, pos2, pos3;
  RelationCode bit1, bit2, bit3;
  std::string_view name;
};

/// Entries 1 to 18 are the VEL rules (C = A ODER B), 19 to 36 the ET rules (C = A UND B).
/// The order is the order of work. To add a rule: a row in its kind's part, and the kind's
/// span in link_rules.cc; the table test checks every row against the set semantics.
inline constexpr std::array<LinkRule, 36> RuleTable = {{
    {1, 2, 3, 8, 8, 8, "1.4a"},
    {1, 2, 3, 4, 4, 4, "1.6a"},
    {1, 3, 2, 8, 2, 2, "1.5a"},
    {2, 3, 1, 8, 2, 2, "1.5a"},
    {1, 3, 2, 4, 1, 1, "1.7a"},
    {2, 3, 1, 4, 1, 1, "1.7a"},
    {1, 3, 2, 8, 16, 16, "2.4aa"},
    {2, 3, 1, 8, 16, 16, "2.4aa"},
    {1, 3, 2, 64, 2, 16, "2.5aa"},
    {2, 3, 1, 64, 2, 16, "2.5aa"},
    {1, 2, 3, 8, 64, 64, "2.5ab"},
    {2, 1, 3, 8, 64, 64, "2.5ab"},
    {1, 3, 2, 4, 32, 32, "2.6aa"},
    {2, 3, 1, 4, 32, 32, "2.6aa"},
    {1, 2, 3, 4, 128, 128, "2.7aa"},
    {2, 1, 3, 4, 128, 128, "2.7aa"},
    {1, 3, 2, 128, 1, 32, "2.7ab"},
    {2, 3, 1, 128, 1, 32, "2.7ab"},

    {1, 2, 3, 1, 1, 1, "1.4b"},
    {1, 2, 3, 2, 2, 2, "1.6b"},
    {1, 3, 2, 1, 4, 4, "1.5b"},
    {2, 3, 1, 1, 4, 4, "1.5b"},
    {1, 3, 2, 2, 8, 8, "1.7b"},
    {2, 3, 1, 2, 8, 8, "1.7b"},
    {1, 3, 2, 1, 128, 128, "2.4ba"},
    {2, 3, 1, 1, 128, 128, "2.4ba"},
    {1, 3, 2, 32, 4, 128, "2.5ba"},
    {2, 3, 1, 32, 4, 128, "2.5ba"},
    {1, 2, 3, 1, 32, 32, "2.5bb"},
    {2, 1, 3, 1, 32, 32, "2.5bb"},
    {1, 3, 2, 2, 64, 64, "2.6ba"},
    {2, 3, 1, 2, 64, 64, "2.6ba"},
    {1, 2, 3, 2, 16, 16, "2.7ba"},
    {2, 1, 3, 2, 16, 16, "2.7ba"},
    {1, 3, 2, 16, 8, 64, "2.7bb"},
    {2, 3, 1, 16, 8, 64, "2.7bb"},
}};

// --- Operations ------------------------------------------------------------------------------
/// Applies the kind's half of the rule table to all links of that kind; returns early when
/// AbortRequest is set.
void ApplyLinkRules(Engine& e, LinkKind kind);

}  // namespace ded
