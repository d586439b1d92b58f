// The searches without an index: every node tested from the first on. The program's indexed
// searches must give the same answers.
#pragma once

#include "beweis/lists.h"
#include "beweis/proof.h"
#include "beweis/wording.h"

namespace testing_support {

/// True if a equals b or the converse wording of a equals b.
inline bool SentencesEquivalent(std::string_view a, std::string_view b) {
  if (a == b) return true;
  auto converse = bew::ConverseWording(a);
  return converse && *converse == b;
}

class PlainConclusionList : public bew::ConclusionList {
 public:
  const bew::Conclusion* FindConclusion(std::string_view sentence) const override {
    for (const bew::Conclusion* c = First(); c; c = Next(c)) {
      if (SentencesEquivalent(sentence, c->text())) return c;
    }
    return nullptr;
  }
};

class PlainProofSearch : public bew::ProofSearch {
 public:
  bew::ProofEntry* FirstEquivalent(const bew::ProofList& proof, std::string_view sentence) override {
    for (bew::ProofEntry* c = proof.First(); c; c = proof.Next(c)) {
      if (SentencesEquivalent(sentence, c->text())) return c;
    }
    return nullptr;
  }
  void Pushed(bew::ProofEntry*) override {}
  void Removing(bew::ProofEntry*) override {}
};

}  // namespace testing_support
