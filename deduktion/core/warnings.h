// Emptiness and contradiction warnings, the abort request and the two bulk steps.
#pragma once

#include <string_view>

#include "deduktion/core/relation.h"

namespace ded {

/// The question line of every warning.
constexpr std::string_view kAbortQuestion = "Wollen Sie abbrechen ? (J/N)";

/// Asks the warning question of one kind; "J" raises AbortRequest and writes the abort line to
/// the protocol. The answer comes from program.askChoice("JN"), which must read the keyboard
/// only, journal the accepted letter and return its capital. It returns accepted letters only,
/// so it also owns the repetition: after a refused answer it writes the question line again
/// (WriteAbortQuestion; the headline is not repeated) and reads anew.
void AskWarning(WarningKind kind);
/// Screen: the question line of the warnings (for askChoice to repeat after a refused answer).
void WriteAbortQuestion();
/// All particular relations between I and K and of each to itself (unprotocolled).
void SetAllParticular(int i, int k);
/// All universal relations between all concepts (unprotocolled).
void SetAllGeneral();

}  // namespace ded
