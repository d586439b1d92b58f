#include "beweis/lists.h"

#include <cassert>
#include <cstring>
#include <ostream>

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
constexpr size_t kLargestPiece = 512;
constexpr size_t kBlockBytes = size_t(1) << 16;

// The pieces of one size that were given back, and the rest of the newest block.
struct PieceStore {
  void* given = nullptr;  // a piece given back holds the next one
  char* fresh = nullptr;
  char* freshEnd = nullptr;
};

PieceStore stores[kLargestPiece / kPieceStep];  // one thread: the program has no other

PieceStore& Store(size_t size) { return stores[(size - 1) / kPieceStep]; }

size_t PieceSize(size_t size) { return (size + kPieceStep - 1) / kPieceStep * kPieceStep; }

// A piece of at least `size` bytes (more than none).
void* TakePiece(size_t size) {
  if (!BEW_NODE_POOL || size > kLargestPiece) return ::operator new(size);
  PieceStore& store = Store(size);
  if (void* piece = store.given) {
    store.given = *static_cast<void**>(piece);
    return piece;
  }
  const size_t piece = PieceSize(size);
  if (store.freshEnd - store.fresh < static_cast<ptrdiff_t>(piece)) {
    // Out of memory, the new-handler reports before this throws. Blocks are kept for the
    // program's run: what a list gives back, the next one takes.
    store.fresh = static_cast<char*>(::operator new(kBlockBytes));
    store.freshEnd = store.fresh + kBlockBytes / piece * piece;
  }
  void* taken = store.fresh;
  store.fresh += piece;
  return taken;
}

void GivePiece(void* piece, size_t size) {
  if (!piece) return;
  if (!BEW_NODE_POOL || size > kLargestPiece) {
    ::operator delete(piece);
    return;
  }
  PieceStore& store = Store(size);
  *static_cast<void**>(piece) = store.given;
  store.given = piece;
}

}  // namespace

void* ListNode::operator new(size_t size) { return TakePiece(size); }

void ListNode::operator delete(void* node, size_t size) { GivePiece(node, size); }

// ---- Statements -------------------------------------------------------------------------------

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << std::string_view(text); }

Conclusion::Conclusion(std::string_view ruleText, std::string_view statement) {
  const size_t bytes = ruleText.size() + statement.size();
  if (bytes > 0) {
    bytes_ = static_cast<char*>(TakePiece(bytes));
    // An empty text may have no bytes at all, not even a pointer to them.
    if (!ruleText.empty()) std::memcpy(bytes_, ruleText.data(), ruleText.size());
    if (!statement.empty()) std::memcpy(bytes_ + ruleText.size(), statement.data(), statement.size());
    rule.data_ = bytes_;
    text.data_ = bytes_ + ruleText.size();
  }
  rule.size_ = ruleText.size();
  text.size_ = statement.size();
}

Conclusion::~Conclusion() { GivePiece(bytes_, rule.size_ + text.size_); }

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
  // Eight bytes a step, folded in by a multiplication (a bijection, so nothing is lost), in two
  // lanes that do not wait for each other; the end mixed so that the low bits, which pick the
  // slot, depend on every byte.
  constexpr uint64_t kOdd = 0x9E3779B97F4A7C15u, kOther = 0xC2B2AE3D27D4EB4Fu;
  const char* data = text.data();
  size_t left = text.size();
  uint64_t a = left * kOdd, b = kOther;
  auto word = [&data] {
    uint64_t w;
    std::memcpy(&w, data, 8);
    data += 8;
    return w;
  };
  for (; left >= 16; left -= 16) {
    a = (a ^ word()) * kOdd;
    b = (b ^ word()) * kOther;
  }
  if (left >= 8) {
    a = (a ^ word()) * kOdd;
    left -= 8;
  }
  if (left > 0) {
    // The last one to seven bytes, without a copy of variable length.
    uint64_t tail = 0;
    if (left >= 4) {
      uint32_t first, last;
      std::memcpy(&first, data, 4);
      std::memcpy(&last, data + left - 4, 4);
      tail = (uint64_t(last) << 32 | first) ^ left;
    } else {
      for (size_t i = 0; i < left; ++i) tail = tail << 8 | static_cast<unsigned char>(data[i]);
    }
    b = (b ^ tail) * kOther;
  }
  uint64_t hash = a ^ ((b << 31) | (b >> 33));
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9u;
  hash ^= hash >> 32;
  return static_cast<uint32_t>(hash);
}

namespace {

// Texts of a few dozen characters, mostly equal when compared: eight bytes at a time, with no
// library call.
bool SameText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n < 8) return a == b;
  for (size_t i = 0; i + 8 < n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  uint64_t x, y;
  std::memcpy(&x, a.data() + n - 8, 8);
  std::memcpy(&y, b.data() + n - 8, 8);
  return x == y;
}

}  // namespace

void TextIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  slotMask_ = slots_.size() - 1;
  present_.assign(slots_.size() * 8 / 64, 0);
  presentMask_ = static_cast<uint32_t>(slots_.size() * 8 - 1);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.number) continue;
    size_t i = slot.hash & mask;
    while (slots_[i].number) i = (i + 1) & mask;
    slots_[i] = slot;
    Mark(slot.hash);
  }
}

void TextIndex::Add(const Conclusion* conclusion, uint32_t hash) {
  if ((added_ & (kBlockEntries - 1)) == 0) blocks_.emplace_back(new Entry[kBlockEntries]);
  const uint32_t number = ++added_;
  At(number).conclusion = conclusion;
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  for (; slots_[i].number; i = (i + 1) & mask) {
    if (slots_[i].hash == hash && SameText(At(slots_[i].number).conclusion->text, conclusion->text)) {
      slots_[i].number = number;
      return;
    }
  }
  slots_[i] = Slot{hash, number};
  Mark(hash);
  ++used_;
}

template <class IsText>
uint32_t TextIndex::FindIf(uint32_t hash, IsText isText) const {
  if (slots_.empty() || !MayHold(hash)) return 0;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].number; i = (i + 1) & mask) {
    if (slots_[i].hash == hash && isText(At(slots_[i].number).conclusion->text)) return slots_[i].number;
  }
  return 0;
}

uint32_t ConclusionList::Expect(std::string_view text) const {
  const uint32_t hash = TextIndex::Hash(text);
  // Here, not in a function of the index: GCC drops a call of a function that only fetches.
  __builtin_prefetch(index_.SlotFor(hash));
  __builtin_prefetch(index_.BitFor(hash));
  return hash;
}

void ConclusionList::Push(Conclusion* conclusion) { Push(conclusion, TextIndex::Hash(conclusion->text)); }

void ConclusionList::Push(Conclusion* conclusion, uint32_t textHash) {
  PushFront(conclusion);
  index_.Add(conclusion, textHash);
}

const Conclusion* ConclusionList::FindConclusion(std::string_view sentence) const {
  // Equivalent texts are the sentence itself and its converse wording; the newer one wins.
  const uint32_t same =
      index_.FindIf(TextIndex::Hash(sentence), [sentence](std::string_view text) { return SameText(text, sentence); });
  // A statement of the same text knows the converse wording's hash from an earlier search; the
  // wording itself is needed only to tell a statement whose hash agrees.
  bool worded = false;
  TextIndex::Entry note;
  TextIndex::Entry* kept = same ? &index_.At(same) : &note;
  if (!kept->converseKnown) {
    kept->converseKnown = true;
    kept->converseExists = worded = ConverseWordingInto(sentence, converse_);
    if (worded) kept->converseHash = TextIndex::Hash(converse_);
  }
  if (!kept->converseExists) return same ? index_.At(same).conclusion : nullptr;
  const uint32_t converse = index_.FindIf(kept->converseHash, [&](std::string_view text) {
    if (!worded) worded = ConverseWordingInto(sentence, converse_);
    return SameText(text, converse_);
  });
  // The higher number is the newer statement.
  const uint32_t newer = same > converse ? same : converse;
  return newer ? index_.At(newer).conclusion : nullptr;
}

}  // namespace bew
