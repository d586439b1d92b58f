// German sentences for relation codes.
#pragma once

#include <string>

#include "deduktion/core/engine.h"

namespace ded {

/// The sentence of one bit of M(S, P) into `out`; "same concept" wordings when S and P are one number.
void ComposeSentence(std::string& out, const Engine& e, int s, int p, RelationCode bit);

/// One sentence line per set bit, 128 first, each to the protocol and then to the screen.
/// A line left open on either output is completed by the first sentence.
void TranslateCell(Engine& e, int s, int p, RelationCode code);

}  // namespace ded
