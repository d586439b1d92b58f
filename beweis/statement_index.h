// The copies of a proof under construction by text: which is the newest one of a text, or of its
// converse wording. Copies come and go.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bew {

class ProofEntry;

class StatementIndex {
 public:
  StatementIndex() = default;
  StatementIndex(const StatementIndex&) = delete;
  StatementIndex& operator=(const StatementIndex&) = delete;

  /// Adds the statement, the newest of its text. Its text must not change while it is held.
  void Add(ProofEntry* statement);
  /// Forgets the statement; the one of its text added before it is the newest again.
  void Remove(const ProofEntry* statement);
  /// The newest statement whose text is the sentence or the sentence's converse wording.
  ProofEntry* NewestEquivalent(std::string_view sentence) const;

 private:
  struct Held {
    uint64_t order;
    ProofEntry* statement;
  };
  // The statements of one text; mostly there is one, and it needs no memory of its own.
  struct SameText {
    std::string_view text;    // the newest statement's own text
    Held newest{0, nullptr};  // none when every statement of the text is gone
    std::vector<Held> older;
    // The text's converse wording as an earlier search worked it out: reasons name the same
    // premises again and again. Reading the benchmark's protocol (measured before statements held
    // their reasons and texts): 23 ms when every search worded the converse anew, 18 ms so.
    mutable bool converseKnown = false;
    mutable bool converseExists = false;
    mutable uint32_t converseHash = 0;
  };
  // Open addressing rather than std::unordered_map: a search reads a slot or two of eight bytes,
  // not a chain of nodes all over the heap. Reading the benchmark's protocol (measured before
  // statements held their reasons and texts): 31 ms with the map, 25 ms so.
  struct Slot {
    uint32_t hash = 0;       // the low bits of the text's hash
    uint32_t text : 31 = 0;  // 1 + the index into texts_; 0: free
    uint32_t gone : 1 = 0;   // every statement of the text is gone: the slot holds no text
  };

  static uint32_t Hash(std::string_view text);
  // The slot of the text that passes the test, or the slot a new text of that hash goes to.
  template <class IsText>
  size_t Find(uint32_t hash, IsText isText) const;
  size_t Find(std::string_view text, uint32_t hash) const;
  const SameText* Held(size_t slot) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::vector<SameText> texts_;
  uint64_t added_ = 0;
  mutable std::string converse_;  // kept between searches for its memory
};

}  // namespace bew
