// The list classes of beweis: intrusive rings held by their last node, the statements of a
// protocol and the links to the statements they rest on.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace bew {

class NodeList;

// ---- Nodes ------------------------------------------------------------------------------------

/// Base of all list nodes. A node belongs to at most one list, which destroys it.
class ListNode {
 public:
  ListNode() = default;
  virtual ~ListNode();
  ListNode(const ListNode&) = delete;
  ListNode& operator=(const ListNode&) = delete;
 private:
  friend class NodeList;
  ListNode* next_ = nullptr;
  ListNode* prev_ = nullptr;  // kept so that Prev and Remove need no walk round the ring
  const NodeList* owner_ = nullptr;
};

/// A ring of nodes held by its last node; the last node links to the first.
class NodeList {
 public:
  NodeList() = default;
  virtual ~NodeList();
  NodeList(const NodeList&) = delete;
  NodeList& operator=(const NodeList&) = delete;

  ListNode* First() const { return last_ ? last_->next_ : nullptr; }
  ListNode* Last() const { return last_; }
  /// The next node, or none after the last.
  ListNode* Next(const ListNode* node) const;
  /// The previous node, or none before the first.
  ListNode* Prev(const ListNode* node) const;
  /// Makes the node the first.
  void PushFront(ListNode* node);
  /// Links the node in behind the position; behind the last node (or into an empty list with no
  /// position) it is appended.
  void InsertAfter(ListNode* node, ListNode* position);
  void Append(ListNode* node) { InsertAfter(node, last_); }
  /// Unlinks and destroys the node; a node of another list (or of none) is left alone.
  void Remove(ListNode* node);
  /// Unlinks the node without destroying it; the caller owns it then. False if not in the list.
  bool Unlink(ListNode* node);
  /// Removes every node.
  void Clear();
  uint32_t Count() const { return count_; }
  bool Empty() const { return last_ == nullptr; }

 private:
  ListNode* last_ = nullptr;
  uint32_t count_ = 0;
};

/// A NodeList of one node type.
template <class T>
class TypedList : public NodeList {
 public:
  T* First() const { return static_cast<T*>(NodeList::First()); }
  T* Last() const { return static_cast<T*>(NodeList::Last()); }
  T* Next(const T* node) const { return static_cast<T*>(NodeList::Next(node)); }
  T* Prev(const T* node) const { return static_cast<T*>(NodeList::Prev(node)); }
};

// ---- Statements -------------------------------------------------------------------------------

class Conclusion;

/// A link to a statement a conclusion rests on; an empty target marks a premise. Never owns
/// its target.
struct ReasonLink {
  const Conclusion* target;
};

/// The links of a statement, in order. Those of a statement of a ConclusionList are kept by the
/// list, together with all others; a statement made on its own keeps its own.
class ReasonList {
 public:
  ReasonList() = default;
  ReasonList(const ReasonList&) = delete;
  ReasonList& operator=(const ReasonList&) = delete;
  ~ReasonList();

  const ReasonLink* First() const { return count_ ? data_ : nullptr; }
  const ReasonLink* Last() const { return count_ ? data_ + count_ - 1 : nullptr; }
  /// The next link, or none after the last.
  const ReasonLink* Next(const ReasonLink* link) const { return link + 1 < data_ + count_ ? link + 1 : nullptr; }
  const ReasonLink* begin() const { return data_; }
  const ReasonLink* end() const { return data_ + count_; }
  /// Adds a link to a statement made on its own.
  void Append(const Conclusion* target);
  uint32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

 private:
  friend class ConclusionList;
  ReasonLink* data_ = nullptr;
  uint32_t count_ = 0;
  uint32_t capacity_ = 0;  // of links it owns; 0: the list's
};

/// One statement of a protocol: a premise (one empty link), a logical principle (no link) or a
/// statement derived by its rule from the statements its links point to. A statement of a
/// ConclusionList lives in the list's storage, its texts and links in the list's too: peak
/// memory over 10^4..10^5 statements of the benchmark's kind, 308 B a statement with a node and
/// a piece of its own for each, 140 B so.
class Conclusion {
 public:
  /// A statement on its own (tests): it keeps its own texts and links.
  Conclusion(std::string_view rule, std::string_view text);
  ~Conclusion();
  Conclusion(const Conclusion&) = delete;
  Conclusion& operator=(const Conclusion&) = delete;

  std::string_view rule() const { return std::string_view(bytes_, ruleLength_); }
  std::string_view text() const { return std::string_view(bytes_ + ruleLength_, textLength_); }
  const ReasonList& reasons() const { return reasons_; }
  ReasonList& reasons() { return reasons_; }

 private:
  friend class ConclusionList;
  static constexpr uint32_t kOnItsOwn = UINT32_MAX;
  Conclusion() = default;

  const char* bytes_ = nullptr;  // the rule, then the text
  uint16_t ruleLength_ = 0;
  uint16_t textLength_ = 0;
  uint32_t position_ = kOnItsOwn;  // in its list, the oldest 0
  ReasonList reasons_;
};

/// The statements of the protocol's last run, newest first. Finding a statement by its wording
/// is indexed; the result is that of testing the statements from the first on.
class ConclusionList {
 public:
  ConclusionList();
  virtual ~ConclusionList();
  ConclusionList(const ConclusionList&) = delete;
  ConclusionList& operator=(const ConclusionList&) = delete;

  /// Adds a statement in front (the newest), with links to the given statements (none: a
  /// logical principle; one empty: a premise).
  const Conclusion* Add(std::string_view rule, std::string_view text, std::span<const Conclusion* const> reasons);
  const Conclusion* Add(std::string_view rule, std::string_view text, std::initializer_list<const Conclusion*> reasons) {
    return Add(rule, text, std::span<const Conclusion* const>(reasons.begin(), reasons.size()));
  }
  const Conclusion* First() const { return count_ ? At(count_ - 1) : nullptr; }
  const Conclusion* Last() const { return count_ ? At(0) : nullptr; }
  /// The next (older) statement, or none after the last.
  const Conclusion* Next(const Conclusion* c) const { return c->position_ > 0 ? At(c->position_ - 1) : nullptr; }
  /// The previous (newer) statement, or none before the first.
  const Conclusion* Prev(const Conclusion* c) const { return c->position_ + 1 < count_ ? At(c->position_ + 1) : nullptr; }
  uint32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  /// Forgets every statement (their memory goes with them).
  void Clear();
  /// FindConclusion: the newest statement whose text is equivalent to the sentence, or none.
  virtual const Conclusion* FindConclusion(std::string_view sentence) const;

 private:
  // Pieces that never move, so that statements, texts and links keep their places while the
  // list grows, and no piece is ever twice the size it needs. Small ones: what a small protocol
  // needs at once is hardly more than before (a low memory limit meets the reserve first).
  static constexpr uint32_t kStatementsPerPiece = 128;
  static constexpr size_t kBytesPerPiece = 8 * 1024;
  static constexpr size_t kLinksPerPiece = 512;

  const Conclusion* At(uint32_t position) const {
    return &statements_[position / kStatementsPerPiece][position % kStatementsPerPiece];
  }
  const char* Keep(std::string_view rule, std::string_view text);
  ReasonLink* KeepLinks(size_t count);

  std::vector<std::unique_ptr<Conclusion[]>> statements_;
  std::vector<std::unique_ptr<char[]>> bytes_;
  char* bytesNext_ = nullptr;  // the free end of the last piece
  size_t bytesFree_ = 0;
  std::vector<std::unique_ptr<ReasonLink[]>> links_;
  ReasonLink* linksNext_ = nullptr;
  size_t linksFree_ = 0;
  uint32_t count_ = 0;
  class Index;
  std::unique_ptr<Index> index_;
};

// ---- Proofs -------------------------------------------------------------------------------------

/// A copy of a statement in a proof under construction: it stands for the statement, with its
/// rule, text and links.
class ProofEntry : public ListNode {
 public:
  explicit ProofEntry(const Conclusion& statement) : of(statement) {}
  std::string_view rule() const { return of.rule(); }
  std::string_view text() const { return of.text(); }
  const ReasonList& reasons() const { return of.reasons(); }

  const Conclusion& of;
};

using ProofList = TypedList<ProofEntry>;

}  // namespace bew
