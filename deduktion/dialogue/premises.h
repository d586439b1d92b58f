// Premise input and editing.
#pragma once

namespace ded {

class Session;

enum class PremiseOutcome { kConfirmed, kAbandoned };

/// New premises, more premises, confirmation, editing choice and deletion.
PremiseOutcome EnterPremises(Session& session);

}  // namespace ded
