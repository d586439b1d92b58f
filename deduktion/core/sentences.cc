/*
 * Puts relation codes into German sentences. TranslateCell splits a code into its bits, and
 * ComposeSentence picks the wording for each bit and joins it with the two names. Sentence does
 * the same for a single bit without an engine and returns a new string.
 */
#include "deduktion/core/sentences.h"

#include "deduktion/core/output.h"
#include "deduktion/core/texts.h"

namespace ded {
namespace {

// With subjectFirst false the two names change places, as bit 2 needs: it says that all P are S.
struct Wording {
  std::string_view opening;
  bool subjectFirst;
  std::string_view link;
};

// The wording of each bit index for two different concepts, and for one concept with itself.
constexpr Wording kTwoConcepts[8] = {
    {texts::kAllOf, true, texts::kIsNotIn}, {texts::kAll, false, texts::kAre},
    {texts::kAll, true, texts::kAre},       {texts::kAll, true, texts::kAreNot},
    {texts::kSome, true, texts::kAre},      {texts::kSome, true, texts::kAreNot},
    {texts::kSome, false, texts::kAreNot},  {texts::kSomethingOf, true, texts::kIsIn},
};
// For a concept with itself, bits 2 and 4 would give the same sentence, and so would 64 and 32;
// the special wordings keep them apart.
constexpr Wording kSameConceptBit2 = {texts::kAllOf, true, texts::kIsIn};
constexpr Wording kSameConceptBit64 = {texts::kSomethingOf, true, texts::kIsNotIn};

// The number of shifts down to 1, so 8 gives 3. The input should be a single bit: with several
// set, the highest decides.
int BitIndex(RelationCode bit) {
  int k = 0;
  while (bit > 1) bit = static_cast<RelationCode>(bit >> 1), ++k;
  return k;
}

void ComposeSentence(std::string& out, std::string_view subject, std::string_view predicate, bool sameConcept,
                     RelationCode bit) {
  const int k = BitIndex(bit);
  const Wording& w = sameConcept && k == 1 ? kSameConceptBit2 : sameConcept && k == 6 ? kSameConceptBit64 : kTwoConcepts[k];
  out.clear();
  out.append(w.opening).append(w.subjectFirst ? subject : predicate).append(w.link).append(w.subjectFirst ? predicate : subject);
  out.append(texts::kSentenceEnd);
}

}  // namespace

std::string Sentence(std::string_view subject, std::string_view predicate, bool sameConcept, RelationCode bit) {
  std::string line;
  ComposeSentence(line, subject, predicate, sameConcept, bit);
  return line;
}

void TranslateCell(Engine& e, int s, int p, RelationCode code) {
  // One buffer per engine, so that a long evaluation allocates nothing per line.
  std::string& line = e.sentenceBuffer_;
  // Sentences come from the highest bit down: code 6 gives the one for 4, then the one for 2, and
  // code 0 writes nothing. Text left open on an output, such as the opening of a reason, is
  // continued by the first sentence only.
  for (int bit = 128; bit >= 1; bit >>= 1) {
    if ((code & bit) == 0) continue;
    ComposeSentence(line, e.Name(s), e.Name(p), s == p, static_cast<RelationCode>(bit));
    e.Protocol().Line(line);
    e.Screen().Line(line);
  }
}

}  // namespace ded
