// Placeholders until the rule families are built; each moves to its own module.
#include "deduktion/core/consequences.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/individual_rules.h"
#include "deduktion/core/link_rules.h"
#include "deduktion/core/peirce.h"
#include "deduktion/core/syllogism.h"
#include "deduktion/core/warnings.h"

namespace ded {

void CheckTotalIdentity(int, int) {}
void AskWarning(WarningKind) {}
void SetAllParticular(int, int) {}
void SetAllGeneral() {}
void CheckConsequences(int, int) {}
void ApplyRule03or32(int, int) {}
void SyllogismSweep() {}
void ApplyLinkRules(LinkKind) {}
void ApplyPeirceRules() {}
void ApplyPeirceTriple(int, int, int, int) {}
void ApplyIndividualRules() {}

}  // namespace ded
