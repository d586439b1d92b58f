#include "deduktion/dialogue/premises.h"

namespace ded {

PremiseOutcome EnterPremises() { return PremiseOutcome::kConfirmed; }

}  // namespace ded
