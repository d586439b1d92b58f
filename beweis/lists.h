// The list classes of beweis: intrusive rings held by their last node, the statements of a
// protocol and the links to the statements they rest on.
#pragma once

#include <cstdint>
#include <string>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <utility>

#include "beweis/statement_index.h"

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

/// One of the texts of a statement: a view of the statement's own copy, kept with its other
/// text in one piece that the statement owns. Read like a string.
class Text {
 public:
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  operator std::string_view() const { return view_; }
  operator std::string() const { return std::string(view_); }
  const char* data() const { return view_.data(); }
  size_t size() const { return view_.size(); }
  bool empty() const { return view_.empty(); }

 private:
  friend class Conclusion;
  explicit Text(std::string_view view) : view_(view) {}
  std::string_view view_;
};

inline bool operator==(const Text& a, std::string_view b) { return std::string_view(a) == b; }
inline std::string operator+(const Text& a, std::string_view b) { return std::string(a).append(b); }
inline std::string operator+(std::string a, const Text& b) { return std::move(a.append(std::string_view(b))); }
std::ostream& operator<<(std::ostream& out, const Text& text);

/// A link to a statement a conclusion rests on; an empty target marks a premise. Never owns
/// its target.
struct ReasonLink {
  const Conclusion* target;
};

/// The links of a statement, in order. Held in the statement itself, not as a ring of nodes:
/// a link is one pointer, and most statements have one or two. Reading the benchmark's
/// protocol: 27.5 ms with a node of its own for each link, 23.2 ms so.
class ReasonList {
 public:
  ReasonList() = default;
  ReasonList(const ReasonList&) = delete;
  ReasonList& operator=(const ReasonList&) = delete;

  const ReasonLink* First() const { return count_ ? data_ : nullptr; }
  const ReasonLink* Last() const { return count_ ? data_ + count_ - 1 : nullptr; }
  /// The next link, or none after the last.
  const ReasonLink* Next(const ReasonLink* link) const { return link + 1 < data_ + count_ ? link + 1 : nullptr; }
  const ReasonLink* begin() const { return data_; }
  const ReasonLink* end() const { return data_ + count_; }
  void Append(const Conclusion* target);
  uint32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

 private:
  static constexpr uint32_t kInline = 2;
  ReasonLink* data_ = inline_;
  uint32_t count_ = 0;
  uint32_t capacity_ = kInline;
  ReasonLink inline_[kInline];
  std::unique_ptr<ReasonLink[]> more_;  // once there are more than kInline
};

/// One statement of a protocol: a premise (one empty link), a logical principle (no link) or a
/// statement derived by its rule from the statements its links point to.
class Conclusion : public ListNode {
 public:
  Conclusion(std::string_view ruleText, std::string_view statement);

 private:
  // The rule, then the text: in the statement itself where they fit, which they mostly do, so
  // that a statement is one allocation. Reading the benchmark's protocol: 18.6 ms with a piece
  // of their own, 16.1 ms so.
  static constexpr size_t kInlineBytes = 96;
  char inline_[kInlineBytes];
  std::unique_ptr<char[]> bytes_;  // where they do not fit
  // A copy of the bytes at the offset into the statement's piece.
  std::string_view Keep(size_t offset, std::string_view bytes);

 public:
  const Text rule;
  const Text text;
  ReasonList reasons;
};

/// A new list with one link per link of the given list, in order, to the same targets.
void CopyReasons(const ReasonList& from, ReasonList& to);

/// The statements of the protocol's last run, newest first. Finding a statement by its wording
/// is indexed; the result is that of testing the nodes from the first on.
class ConclusionList : public TypedList<Conclusion> {
 public:
  /// Pushes a statement to the front (the newest).
  void Push(Conclusion* conclusion);
  /// FindConclusion: the newest statement whose text is equivalent to the sentence, or none.
  virtual const Conclusion* FindConclusion(std::string_view sentence) const;

 private:
  StatementIndex index_;
};

}  // namespace bew
