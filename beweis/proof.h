// Proof construction: the statements a conclusion rests on, ordered so that each stands below
// everything it uses, written to the screen and to the proof protocol.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "beweis/lists.h"

namespace bew {

using ProofList = TypedList<Conclusion>;

/// Finds, among the copies of a proof under construction, the first one (from the front) whose
/// text is equivalent to a sentence. The program keeps an index; tests compare it with a walk.
class ProofSearch {
 public:
  virtual ~ProofSearch() = default;
  /// The first copy S of the list with SentencesEquivalent(sentence, S's text), or none.
  virtual Conclusion* FirstEquivalent(const ProofList& proof, std::string_view sentence) = 0;
  /// A copy was pushed to the front of the list.
  virtual void Pushed(Conclusion* copy) = 0;
  /// A copy is about to leave the list.
  virtual void Removing(Conclusion* copy) = 0;
};

/// The program's search: the copies by text, the newest last. Copies only ever enter at the
/// front, so the newest copy of a text is the first of them in the list.
class IndexedProofSearch : public ProofSearch {
 public:
  Conclusion* FirstEquivalent(const ProofList& proof, std::string_view sentence) override;
  void Pushed(Conclusion* copy) override;
  void Removing(Conclusion* copy) override;

 private:
  struct Copy {
    uint64_t order;
    Conclusion* copy;
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  const Copy* Newest(std::string_view text) const;

  std::unordered_map<std::string, std::vector<Copy>, TextHash, std::equal_to<>> byText_;
  uint64_t pushed_ = 0;
};

/// Steps 2 to 4 of a proof: the copies of the chosen statement and of everything it rests on,
/// in proof order, logical principles first. `onPush` runs after every copy of the expansion.
void CollectProof(const Conclusion& chosen, ProofList& proof, ProofSearch& search, void (*onPush)() = nullptr);

/// BuildProof: builds the proof of a statement, writes it to screen and proof protocol, waits
/// for a key and discards it.
void BuildProof(const Conclusion& chosen);

/// The entries of a proof from the first, each followed by a line end, then one more line end.
void PrintProofEntries(const NodeList& proof);

/// PrintConclusion: one statement of a proof with its rule and its reasons, through WriteBoth.
void PrintConclusion(const Conclusion& conclusion);

}  // namespace bew
