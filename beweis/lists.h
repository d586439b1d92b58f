// The list classes of beweis: intrusive rings held by their last node, the statements of a
// protocol and the links to the statements they rest on.
#pragma once

#include <cstdint>
#include <string>
#include <iosfwd>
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
/// text in one string that the statement owns. Read like a string.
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

 private:
  std::string bytes_;  // the rule, then the text: one allocation for both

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
