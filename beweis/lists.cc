#include "beweis/lists.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <ostream>

namespace bew {

ListNode::~ListNode() = default;

NodeList::~NodeList() { Clear(); }

ListNode* NodeList::Next(const ListNode* node) const {
  assert(node && node->owner_ == this);
  return node == last_ ? nullptr : node->next_;
}

ListNode* NodeList::Prev(const ListNode* node) const {
  assert(node && node->owner_ == this);
  return node == First() ? nullptr : node->prev_;
}

void NodeList::PushFront(ListNode* node) {
  assert(node && !node->owner_);
  node->owner_ = this;
  if (!last_) {
    node->next_ = node->prev_ = node;
    last_ = node;
  } else {
    ListNode* first = last_->next_;
    node->next_ = first;
    node->prev_ = last_;
    first->prev_ = node;
    last_->next_ = node;
  }
  ++count_;
}

void NodeList::InsertAfter(ListNode* node, ListNode* position) {
  if (position == last_) {
    PushFront(node);
    last_ = node;
    return;
  }
  assert(node && !node->owner_ && position->owner_ == this);
  node->owner_ = this;
  node->next_ = position->next_;
  node->prev_ = position;
  position->next_->prev_ = node;
  position->next_ = node;
  ++count_;
}

bool NodeList::Unlink(ListNode* node) {
  if (!node || node->owner_ != this) return false;
  if (node->next_ == node) {
    last_ = nullptr;
  } else {
    node->prev_->next_ = node->next_;
    node->next_->prev_ = node->prev_;
    if (node == last_) last_ = node->prev_;
  }
  node->next_ = node->prev_ = nullptr;
  node->owner_ = nullptr;
  --count_;
  return true;
}

void NodeList::Remove(ListNode* node) {
  if (Unlink(node)) delete node;
}

void NodeList::Clear() {
  while (last_) Remove(First());
}

std::string_view Conclusion::Keep(size_t offset, std::string_view bytes) {
  char* piece = bytes_ ? bytes_.get() : inline_;
  if (!bytes.empty()) std::memcpy(piece + offset, bytes.data(), bytes.size());
  return std::string_view(piece + offset, bytes.size());
}

Conclusion::Conclusion(std::string_view ruleText, std::string_view statement)
    : bytes_(ruleText.size() + statement.size() > kInlineBytes
                 ? std::make_unique_for_overwrite<char[]>(ruleText.size() + statement.size())
                 : nullptr),
      rule(Keep(0, ruleText)),
      text(Keep(ruleText.size(), statement)) {}

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << std::string_view(text); }

void ReasonList::Append(const Conclusion* target) {
  if (count_ == capacity_) {
    capacity_ *= 2;
    auto more = std::make_unique_for_overwrite<ReasonLink[]>(capacity_);
    std::copy(data_, data_ + count_, more.get());
    more_ = std::move(more);
    data_ = more_.get();
  }
  data_[count_++] = ReasonLink{target};
}

void CopyReasons(const ReasonList& from, ReasonList& to) {
  for (const ReasonLink& link : from) to.Append(link.target);
}

void ConclusionList::Push(Conclusion* conclusion) {
  PushFront(conclusion);
  index_.Add(conclusion);
}

const Conclusion* ConclusionList::FindConclusion(std::string_view sentence) const {
  return index_.NewestEquivalent(sentence);
}

}  // namespace bew
