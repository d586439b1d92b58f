// The evaluation run: opening sweeps and passes of the rule families until nothing changes.
#pragma once

namespace ded {

class Session;

/// One evaluation run, from the protocol question to the field queries.
void RunEvaluation(Session& session);

}  // namespace ded
