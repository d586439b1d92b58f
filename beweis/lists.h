// The list classes of beweis: intrusive rings held by their last node, the statements of a
// protocol and the links to the statements they rest on.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
  /// Writes the node; a plain node writes nothing.
  virtual void Print() const {}

  /// Nodes are many and small: they come from blocks of equal pieces, and a piece given back
  /// is handed out again (one thread only).
  static void* operator new(size_t size);
  static void operator delete(void* node, size_t size);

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

/// One of the texts of a statement: the statement's own copy, kept with its other text in one
/// piece of memory that the statement owns. Read like a string.
class Text {
 public:
  Text() = default;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  operator std::string_view() const { return std::string_view(data_, size_); }
  operator std::string() const { return std::string(data_, size_); }
  const char* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  friend class Conclusion;
  const char* data_ = "";
  size_t size_ = 0;
};

inline bool operator==(const Text& a, std::string_view b) { return std::string_view(a) == b; }
inline bool operator==(const Text& a, const Text& b) { return std::string_view(a) == std::string_view(b); }
inline std::string operator+(const Text& a, std::string_view b) {
  std::string joined;
  joined.reserve(a.size() + b.size());
  return joined.append(a.data(), a.size()).append(b);
}
inline std::string operator+(std::string a, const Text& b) { return std::move(a.append(b.data(), b.size())); }
std::ostream& operator<<(std::ostream& out, const Text& text);

/// A link to a statement a conclusion rests on; an empty target marks a premise. Never owns
/// its target.
class ReasonLink : public ListNode {
 public:
  explicit ReasonLink(const Conclusion* to) : target(to) {}
  const Conclusion* target;
};

using ReasonList = TypedList<ReasonLink>;

/// One statement of a protocol: a premise (one empty link), a logical principle (no link) or a
/// statement derived by its rule from the statements its links point to.
class Conclusion : public ListNode {
 public:
  Conclusion(std::string_view ruleText, std::string_view statement);
  ~Conclusion() override;
  /// PrintConclusion.
  void Print() const override;

  Text rule;
  Text text;
  ReasonList reasons;

 private:
  char* bytes_ = nullptr;  // the rule, then the text: one piece for both
};

/// A new list with one link per link of the given list, in order, to the same targets.
void CopyReasons(const ReasonList& from, ReasonList& to);

/// The statements by text, the newest of each text found by one small slot (a hash and a
/// number, so a lookup touches a statement's text only when the hashes agree). The statements
/// are numbered from 1 in the order they were added, and kept in blocks that never move, each
/// with what is known of its text's converse wording.
class TextIndex {
 public:
  struct Entry {
    const Conclusion* conclusion = nullptr;
    uint32_t converseHash = 0;
    bool converseKnown = false;   ///< the converse wording of the text was worked out
    bool converseExists = false;  ///< the text has one
  };

  TextIndex() = default;
  TextIndex(const TextIndex&) = delete;
  TextIndex& operator=(const TextIndex&) = delete;

  static uint32_t Hash(std::string_view text);
  /// What a lookup of the hash reads first, to be fetched ahead (the slot, then the bit).
  const void* SlotFor(uint32_t hash) const { return slots_.data() + (hash & slotMask_); }
  const void* BitFor(uint32_t hash) const { return present_.data() + ((hash & presentMask_) >> 6); }
  /// Adds the statement, the newest of its text.
  void Add(const Conclusion* conclusion, uint32_t hash);
  /// The number of the newest statement with that hash whose text passes the test, or 0.
  template <class IsText>
  uint32_t FindIf(uint32_t hash, IsText isText) const;
  /// The statement of a number.
  Entry& At(uint32_t number) const {
    return blocks_[(number - 1) >> kBlockBits][(number - 1) & (kBlockEntries - 1)];
  }

 private:
  static constexpr unsigned kBlockBits = 12;
  static constexpr uint32_t kBlockEntries = uint32_t(1) << kBlockBits;
  struct Slot {
    uint32_t hash = 0;    // the text's hash, cut to 32 bits: enough to choose among 2^32 slots
    uint32_t number = 0;  // 0: the slot is free
  };

  void Grow();
  void Mark(uint32_t hash) { present_[(hash & presentMask_) >> 6] |= uint64_t(1) << (hash & 63); }
  bool MayHold(uint32_t hash) const { return present_[(hash & presentMask_) >> 6] >> (hash & 63) & 1; }

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  size_t slotMask_ = 0;
  size_t used_ = 0;
  // A bit for every hash cut to eight times as many values as there are slots: a clear bit
  // spares the look into the (larger) table for a text that is not there.
  std::vector<uint64_t> present_;
  uint32_t presentMask_ = 0;
  std::vector<std::unique_ptr<Entry[]>> blocks_;
  uint32_t added_ = 0;  // counted as the list counts its nodes
};

/// The statements of the protocol's last run, newest first. Finding a statement by its wording
/// is indexed; the result is that of testing the nodes from the first on.
class ConclusionList : public TypedList<Conclusion> {
 public:
  /// Pushes a statement to the front (the newest).
  void Push(Conclusion* conclusion);
  /// The same, with the hash that Expect gave for its text.
  void Push(Conclusion* conclusion, uint32_t textHash);
  /// FindConclusion: the newest statement whose text is equivalent to the sentence, or none.
  virtual const Conclusion* FindConclusion(std::string_view sentence) const;
  /// A statement of that text is about to be pushed: what pushing it reads is fetched meanwhile.
  /// Gives the text's hash.
  uint32_t Expect(std::string_view text) const;

 private:
  TextIndex index_;
  mutable std::string converse_;  // kept between lookups for its memory
};

}  // namespace bew
