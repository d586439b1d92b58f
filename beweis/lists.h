// The list classes of beweis: intrusive rings held by their last node, the statements of a
// protocol and the links to the statements they rest on.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/big_block.h"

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

/// A statement's rule line as a value: a view of the text kept, or the line made from the number
/// of a syllogism and the rest of its line, held inside. Take the text before the value goes.
class RuleText {
 public:
  /// The longest rest of a syllogism's line made so; the list keeps a longer one as it is.
  static constexpr size_t kLongestRest = 64;

  RuleText() = default;
  explicit RuleText(std::string_view kept) : kept_(kept) {}
  /// "Syllogismus Nr. " followed by the number and the rest.
  RuleText(uint32_t number, std::string_view rest);

  operator std::string_view() const { return madeSize_ ? std::string_view(made_, madeSize_) : kept_; }
  bool empty() const { return std::string_view(*this).empty(); }
  size_t size() const { return std::string_view(*this).size(); }
  friend bool operator==(const RuleText& rule, std::string_view text) { return std::string_view(rule) == text; }

 private:
  std::string_view kept_;
  uint8_t madeSize_ = 0;
  char made_[16 + 10 + kLongestRest];
};

/// One statement of a protocol: a premise (one empty link), a logical principle (no link) or a
/// statement derived by its rule from the statements its links point to. A statement of a
/// ConclusionList lives in the list's storage, its texts and links in the list's too; a rule
/// line that comes again is kept once, a syllogism's as its number and the rest of its line
/// kept once. Peak memory over 10^4..10^5 statements of the benchmark's kind: 308 B a statement
/// with a node and a piece of its own for each, 140 B with the rule lines as text (148 B once
/// the list took huge pages, the last of them resident whole), 128 B so.
class Conclusion {
 public:
  /// A statement on its own (tests): it keeps its own texts and links.
  Conclusion(std::string_view rule, std::string_view text);
  ~Conclusion();
  Conclusion(const Conclusion&) = delete;
  Conclusion& operator=(const Conclusion&) = delete;

  RuleText rule() const;
  std::string_view text() const { return std::string_view(bytes_ + (ruleLength_ & ~kShortRule), textLength_); }
  const ReasonList& reasons() const { return reasons_; }
  ReasonList& reasons() { return reasons_; }

 private:
  friend class ConclusionList;
  static constexpr uint32_t kOnItsOwn = UINT32_MAX;
  Conclusion() = default;

  // Set in ruleLength_: the bytes before the text are a pointer to a rule line kept by the list,
  // with a syllogism's number behind it when there are twelve.
  static constexpr uint16_t kShortRule = 0x8000;

  const char* bytes_ = nullptr;  // the rule (or what stands for it), then the text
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
  /// The statements that follow come from a protocol of that many bytes: once a sixteenth of
  /// those it is expected to hold are there, the index is made for all of them at once instead
  /// of growing step by step.
  void Expect(uint64_t protocolBytes);
  /// The text of the statement to be added next, while its reasons are still looked for: its
  /// place in the index is fetched meanwhile. Its bytes must stay as they are until it is added.
  void Foresee(std::string_view text);

 private:
  // The statements in groups of a fixed size, so that a position finds its statement; the
  // groups, texts and links are taken in turn from blocks that never move, so that everything
  // keeps its place while the list grows. The blocks double up to a huge page: what a small
  // protocol needs at once is hardly more than before (a low memory limit meets the reserve
  // first), a large one fills huge pages.
  static constexpr uint32_t kStatementsPerGroup = 128;
  static constexpr size_t kFirstBlock = 16 * 1024;

  const Conclusion* At(uint32_t position) const {
    return &groups_[position / kStatementsPerGroup][position % kStatementsPerGroup];
  }
  // `align` a power of two.
  char* Take(size_t bytes, size_t align);
  // The list's one copy of a rule line (its length, then its bytes); none when too many are kept.
  const char* KeepRule(std::string_view rule);

  std::vector<platform::BigBlock> blocks_;
  char* free_ = nullptr;  // the free end of the last block
  size_t freeBytes_ = 0;
  std::vector<Conclusion*> groups_;
  std::unordered_map<std::string_view, const char*> rules_;  // the rule lines kept
  const char* lastRule_ = nullptr;                           // the one kept last
  uint32_t count_ = 0;
  class Index;
  std::unique_ptr<Index> index_;
  // The text of the next statement, whose hash is known; none told (an empty view may stand
  // for an empty text that no one foresaw).
  std::optional<std::string_view> foreseen_;
  uint32_t foreseenHash_ = 0;
};

// ---- Proofs -------------------------------------------------------------------------------------

/// A copy of a statement in a proof under construction: it stands for the statement, with its
/// rule, text and links.
class ProofEntry : public ListNode {
 public:
  explicit ProofEntry(const Conclusion& statement) : of(statement) {}
  RuleText rule() const { return of.rule(); }
  std::string_view text() const { return of.text(); }
  const ReasonList& reasons() const { return of.reasons(); }

  const Conclusion& of;
};

using ProofList = TypedList<ProofEntry>;

}  // namespace bew
