// German sentences for relation codes.
#pragma once

#include <string>

#include "deduktion/core/relation.h"

namespace ded {

/// The sentence of one bit of M(S, P); "same concept" wordings when S and P are one number.
std::string Sentence(int s, int p, RelationCode bit);

/// One sentence line per set bit, 128 first, each to the protocol and then to the screen.
/// A line left open on either output is completed by the first sentence.
void TranslateCell(int s, int p, RelationCode code);

}  // namespace ded
