// The table-driven syllogism sweep over every ordered triple of concepts.
#pragma once

namespace ded {

/// One sweep; returns early when AbortRequest is set.
void SyllogismSweep();

}  // namespace ded
