#include "beweis/lists.h"

#include <cassert>
#include <cstring>

#include "beweis/proof.h"
#include "beweis/wording.h"

namespace bew {

ListNode::~ListNode() = default;

// ---- Node pieces ------------------------------------------------------------------------------

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define BEW_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BEW_NODE_POOL 0
#endif
#endif
#ifndef BEW_NODE_POOL
#define BEW_NODE_POOL 1  // with AddressSanitizer every node is its own allocation, so that a
                         // node used after it was destroyed is caught
#endif

constexpr size_t kPieceStep = 16;
constexpr size_t kLargestPiece = 256;
constexpr size_t kBlockBytes = size_t(1) << 16;

// The pieces of one size that were given back, and the rest of the newest block.
struct PieceStore {
  void* given = nullptr;  // a piece given back holds the next one
  char* fresh = nullptr;
  char* freshEnd = nullptr;
};

PieceStore& Store(size_t size) {
  static PieceStore stores[kLargestPiece / kPieceStep];
  return stores[(size - 1) / kPieceStep];
}

size_t PieceSize(size_t size) { return (size + kPieceStep - 1) / kPieceStep * kPieceStep; }

}  // namespace

void* ListNode::operator new(size_t size) {
  if (!BEW_NODE_POOL || size > kLargestPiece) return ::operator new(size);
  PieceStore& store = Store(size);
  if (void* piece = store.given) {
    store.given = *static_cast<void**>(piece);
    return piece;
  }
  const size_t piece = PieceSize(size);
  if (store.freshEnd - store.fresh < static_cast<ptrdiff_t>(piece)) {
    // Out of memory, the new-handler reports before this throws.
    store.fresh = static_cast<char*>(::operator new(kBlockBytes));
    store.freshEnd = store.fresh + kBlockBytes / piece * piece;
  }
  void* taken = store.fresh;
  store.fresh += piece;
  return taken;
}

void ListNode::operator delete(void* node, size_t size) {
  if (!node) return;
  if (!BEW_NODE_POOL || size > kLargestPiece) {
    ::operator delete(node, size);
    return;
  }
  PieceStore& store = Store(size);
  *static_cast<void**>(node) = store.given;
  store.given = node;
}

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

uint32_t TextIndex::Hash(std::string_view text) {
  // Eight bytes a step, each folded in by a multiplication; the end mixed so that the low bits,
  // which pick the slot, depend on every byte.
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  const char* data = text.data();
  size_t left = text.size();
  uint64_t hash = left * kMultiplier;
  for (; left >= 8; data += 8, left -= 8) {
    uint64_t word;
    std::memcpy(&word, data, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  }
  if (left > 0) {
    uint64_t word = 0;
    std::memcpy(&word, data, left);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  }
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9u;
  hash ^= hash >> 32;
  return static_cast<uint32_t>(hash);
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

void TextIndex::Add(const Conclusion* conclusion, uint32_t order, uint32_t hash) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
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

template <class IsText>
const Conclusion* TextIndex::FindIf(uint32_t hash, IsText isText, uint32_t& order) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].conclusion; i = (i + 1) & mask) {
    if (slots_[i].hash == hash && isText(slots_[i].conclusion->text)) {
      order = slots_[i].order;
      return slots_[i].conclusion;
    }
  }
  return nullptr;
}

const Conclusion* TextIndex::Find(std::string_view text, uint32_t hash, uint32_t& order) const {
  return FindIf(hash, [text](const std::string& candidate) { return candidate == text; }, order);
}

void ConclusionList::Push(Conclusion* conclusion) {
  PushFront(conclusion);
  index_.Add(conclusion, ++pushed_, TextIndex::Hash(conclusion->text));
  notes_.emplace_back();
}

ConclusionList::ConverseNote ConclusionList::NoteConverse(std::string_view sentence) const {
  ConverseNote note;
  note.known = true;
  note.exists = ConverseWordingInto(sentence, converse_);
  if (note.exists) note.hash = TextIndex::Hash(converse_);
  return note;
}

const Conclusion* ConclusionList::FindConclusion(std::string_view sentence) const {
  // Equivalent texts are the sentence itself and its converse wording; the newer one wins.
  uint32_t sameOrder = 0;
  const Conclusion* same = index_.Find(sentence, TextIndex::Hash(sentence), sameOrder);
  // A statement of the same text knows the converse wording from an earlier search; the
  // wording itself is needed only to tell a statement whose hash agrees.
  bool worded = false;
  ConverseNote note;
  if (same) {
    ConverseNote& kept = notes_[sameOrder - 1];
    if (!kept.known) {
      kept = NoteConverse(sentence);
      worded = true;
    }
    note = kept;
  } else {
    note = NoteConverse(sentence);
    worded = true;
  }
  if (!note.exists) return same;
  uint32_t converseOrder = 0;
  const Conclusion* converse = index_.FindIf(
      note.hash,
      [&](const std::string& candidate) {
        if (!worded) worded = ConverseWordingInto(sentence, converse_);
        return candidate == converse_;
      },
      converseOrder);
  if (same && converse) return sameOrder > converseOrder ? same : converse;
  return same ? same : converse;
}

}  // namespace bew
