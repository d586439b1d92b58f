// German sentences for relation codes.
#pragma once

#include <string>
#include <string_view>

#include "deduktion/core/engine.h"

namespace ded {

/// One sentence line per set bit, 128 first ("same concept" wordings when S and P are one number), each to the protocol and then to the screen.
/// A line left open on either output is completed by the first sentence.
void TranslateCell(Engine& e, int s, int p, RelationCode code);

/// The sentence of one bit of M(S, P), given the two names; `sameConcept` when S and P are one
/// concept number (its own wordings for bits 2 and 64).
std::string Sentence(std::string_view subject, std::string_view predicate, bool sameConcept, RelationCode bit);

}  // namespace ded
