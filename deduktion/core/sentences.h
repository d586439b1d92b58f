// German sentences for relation codes.
#pragma once

#include <string>

#include "deduktion/core/engine.h"

namespace ded {

/// One sentence line per set bit, 128 first ("same concept" wordings when S and P are one number), each to the protocol and then to the screen.
/// A line left open on either output is completed by the first sentence.
void TranslateCell(Engine& e, int s, int p, RelationCode code);

}  // namespace ded
