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

void TextIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.conclusion) continue;
    size_t i = slot.hash & mask;
    while (slots_[i].conclusion) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void TextIndex::Add(const Conclusion* conclusion, uint64_t order) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const size_t hash = std::hash<std::string_view>{}(conclusion->text);
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  for (; slots_[i].conclusion; i = (i + 1) & mask) {
    if (slots_[i].hash == hash && slots_[i].conclusion->text == conclusion->text) {
      slots_[i].conclusion = conclusion;
      slots_[i].order = order;
      return;
    }
  }
  slots_[i] = Slot{hash, order, conclusion};
  ++used_;
}

const Conclusion* TextIndex::Find(std::string_view text, uint64_t& order) const {
  if (slots_.empty()) return nullptr;
  const size_t hash = std::hash<std::string_view>{}(text);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].conclusion; i = (i + 1) & mask) {
    if (slots_[i].hash == hash && slots_[i].conclusion->text == text) {
      order = slots_[i].order;
      return slots_[i].conclusion;
    }
  }
  return nullptr;
}

void ConclusionList::Push(Conclusion* conclusion) {
  PushFront(conclusion);
  index_.Add(conclusion, ++pushed_);
}

const Conclusion* ConclusionList::FindConclusion(std::string_view sentence) const {
  // Equivalent texts are the sentence itself and its converse wording; the newer one wins.
  uint64_t sameOrder = 0, converseOrder = 0;
  const Conclusion* same = index_.Find(sentence, sameOrder);
  const Conclusion* converse = nullptr;
  if (ConverseWordingInto(sentence, converse_)) converse = index_.Find(converse_, converseOrder);
  if (same && converse) return sameOrder > converseOrder ? same : converse;
  return same ? same : converse;
}

}  // namespace bew
