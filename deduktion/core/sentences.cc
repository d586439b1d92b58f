#include "deduktion/core/sentences.h"

#include "deduktion/core/output.h"

namespace ded {
namespace {

std::string Compose(std::string_view opening, const std::string& first, std::string_view link,
                    const std::string& second) {
  std::string s;
  s.reserve(opening.size() + first.size() + link.size() + second.size() + 2);
  s.append(opening).append(first).append(link).append(second).append("'.");
  return s;
}

}  // namespace

std::string Sentence(int s, int p, RelationCode bit) {
  const std::string& S = Name(s);
  const std::string& P = Name(p);
  const bool same = s == p;
  switch (bit) {
    case 128: return Compose("Etwas an '", S, "' ist an '", P);
    case 64: return same ? Compose("Etwas an '", S, "' ist nicht an '", P) : Compose("Einige '", P, "' sind nicht '", S);
    case 32: return Compose("Einige '", S, "' sind nicht '", P);
    case 16: return Compose("Einige '", S, "' sind '", P);
    case 8: return Compose("Alle '", S, "' sind nicht '", P);
    case 4: return Compose("Alle '", S, "' sind '", P);
    case 2: return same ? Compose("Alles an '", S, "' ist an '", P) : Compose("Alle '", P, "' sind '", S);
    case 1: return Compose("Alles an '", S, "' ist nicht an '", P);
    default: return {};
  }
}

void TranslateCell(int s, int p, RelationCode code) {
  for (int bit = 128; bit >= 1; bit >>= 1) {
    if ((code & bit) == 0) continue;
    const std::string line = Sentence(s, p, static_cast<RelationCode>(bit));
    Protocol().Line(line);
    Screen().Line(line);
  }
}

}  // namespace ded
