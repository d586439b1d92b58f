// The rule work of one evaluation run: the opening sweeps and the passes until nothing changes.
#pragma once

#include "deduktion/core/engine.h"

namespace ded {

/// Resets the warnings, runs the three opening sweeps and then the passes (each pass: the
/// syllogism sweep and the declared families), until a pass counts no change or AbortRequest is
/// set. FullProtocol is read as the caller set it.
void RunPasses(Engine& e);

}  // namespace ded
