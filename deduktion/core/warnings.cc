#include "deduktion/core/warnings.h"

namespace ded {

// Not built yet.
void AskWarning(WarningKind) {}
void SetAllParticular(int, int) {}
void SetAllGeneral() {}

}  // namespace ded
