#include "deduktion/core/sentences.h"

#include "deduktion/core/output.h"

namespace ded {
namespace {

struct Wording {
  std::string_view opening;
  bool subjectFirst;
  std::string_view link;
};

// The wording of each bit index for two different concepts, and for one concept with itself.
constexpr Wording kTwoConcepts[8] = {
    {"Alles an '", true, "' ist nicht an '"}, {"Alle '", false, "' sind '"},
    {"Alle '", true, "' sind '"},             {"Alle '", true, "' sind nicht '"},
    {"Einige '", true, "' sind '"},           {"Einige '", true, "' sind nicht '"},
    {"Einige '", false, "' sind nicht '"},    {"Etwas an '", true, "' ist an '"},
};
constexpr Wording kSameConceptBit2 = {"Alles an '", true, "' ist an '"};
constexpr Wording kSameConceptBit64 = {"Etwas an '", true, "' ist nicht an '"};

int BitIndex(RelationCode bit) {
  int k = 0;
  while (bit > 1) bit = static_cast<RelationCode>(bit >> 1), ++k;
  return k;
}

// Composes into a buffer the caller keeps, so that a long evaluation allocates nothing per line.
void ComposeSentence(std::string& out, int s, int p, RelationCode bit) {
  const int k = BitIndex(bit);
  const Wording& w = s == p && k == 1 ? kSameConceptBit2 : s == p && k == 6 ? kSameConceptBit64 : kTwoConcepts[k];
  out.clear();
  out.append(w.opening).append(Name(w.subjectFirst ? s : p)).append(w.link).append(Name(w.subjectFirst ? p : s));
  out.append("'.");
}

}  // namespace

std::string Sentence(int s, int p, RelationCode bit) {
  std::string sentence;
  ComposeSentence(sentence, s, p, bit);
  return sentence;
}

void TranslateCell(int s, int p, RelationCode code) {
  static std::string line;
  for (int bit = 128; bit >= 1; bit >>= 1) {
    if ((code & bit) == 0) continue;
    ComposeSentence(line, s, p, static_cast<RelationCode>(bit));
    Protocol().Line(line);
    Screen().Line(line);
  }
}

}  // namespace ded
