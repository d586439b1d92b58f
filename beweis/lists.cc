#include "beweis/lists.h"

#include <cassert>

#include "beweis/proof.h"
#include "beweis/wording.h"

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

void Conclusion::Print() const { PrintConclusion(*this); }

void CopyReasons(const ReasonList& from, ReasonList& to) {
  for (const ReasonLink* link = from.First(); link; link = from.Next(link)) to.Append(new ReasonLink(link->target));
}

void ConclusionList::Push(Conclusion* conclusion) {
  PushFront(conclusion);
  newestByText_[conclusion->text] = Entry{++pushed_, conclusion};
}

const ConclusionList::Entry* ConclusionList::Newest(std::string_view text) const {
  auto it = newestByText_.find(text);
  return it == newestByText_.end() ? nullptr : &it->second;
}

const Conclusion* ConclusionList::FindConclusion(std::string_view sentence) const {
  // Equivalent texts are the sentence itself and its converse wording; the newer one wins.
  const Entry* same = Newest(sentence);
  const Entry* converse = nullptr;
  if (auto wording = ConverseWording(sentence)) converse = Newest(*wording);
  if (same && converse) return (same->order > converse->order ? same : converse)->conclusion;
  if (same) return same->conclusion;
  return converse ? converse->conclusion : nullptr;
}

}  // namespace bew
