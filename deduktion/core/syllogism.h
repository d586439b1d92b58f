// The syllogism table and the table-driven sweep over every ordered triple of concepts.
#pragma once

#include <string_view>

#include "deduktion/core/engine.h"

namespace ded {

struct SyllogismEntry {
  RelationCode result = 0;  ///< SyllogismResult: 0 = no rule, else one bit
  std::string_view name;    ///< SyllogismRuleName
};

/// The entry for bit index a of M(I, J) and bit index b of M(I, K): what it concludes for M(J, K).
const SyllogismEntry& Syllogism(int a, int b);

/// One sweep; returns early when AbortRequest is set.
void SyllogismSweep(Engine& e);

}  // namespace ded
