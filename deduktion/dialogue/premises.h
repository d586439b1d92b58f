// Premise input and editing.
#pragma once

namespace ded {

enum class PremiseOutcome { kConfirmed, kAbandoned };

/// New premises, more premises, confirmation, editing choice and deletion.
PremiseOutcome EnterPremises();

}  // namespace ded
