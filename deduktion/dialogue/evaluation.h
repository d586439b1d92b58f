// The evaluation run: opening sweeps and passes of the rule families until nothing changes.
#pragma once

namespace ded {

/// One evaluation run, from the protocol question to the field queries.
void RunEvaluation();

}  // namespace ded
