// Emptiness and contradiction warnings, the abort request and the two bulk steps.
#pragma once

#include "deduktion/core/engine.h"
#include "deduktion/core/texts.h"

namespace ded {


/// Asks the warning question of one kind; "J" raises AbortRequest and writes the abort line to
/// the protocol. The answer comes from the engine's WarningAnswer("JN"), which after a refused
/// answer writes the question line again (WriteAbortQuestion; the headline is not repeated).
void AskWarning(Engine& e, WarningKind kind);
/// Screen: the question line of the warnings (for the answer to repeat after a refused answer).
void WriteAbortQuestion(Output& screen);
/// All particular relations between I and K and of each to itself (unprotocolled).
void SetAllParticular(Engine& e, int i, int k);
/// All universal relations between all concepts (unprotocolled).
void SetAllGeneral(Engine& e);

}  // namespace ded
