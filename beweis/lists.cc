#include "beweis/lists.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <functional>
#include <string>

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

// ---- Statements -------------------------------------------------------------------------------

ReasonList::~ReasonList() {
  if (capacity_) delete[] data_;
}

void ReasonList::Append(const Conclusion* target) {
  if (count_ == capacity_) {
    const uint32_t more = capacity_ ? capacity_ * 2 : 2;
    auto* grown = new ReasonLink[more];
    std::copy(data_, data_ + count_, grown);
    if (capacity_) delete[] data_;
    data_ = grown;
    capacity_ = more;
  }
  data_[count_++] = ReasonLink{target};
}

namespace {

// A syllogism's rule line, "Syllogismus Nr. N nach Regel R": its number differs from statement
// to statement, the rest comes again and again.
constexpr std::string_view kSyllogism = "Syllogismus Nr. ";
// Different rule lines kept once by a list; any more are kept as text with each statement.
constexpr size_t kRulesKept = 4096;
// A rule kept as text takes the bits of ruleLength_ below Conclusion::kShortRule.
constexpr size_t kLongestRuleText = 0x7fff;

struct Syllogism {
  uint32_t number;
  std::string_view rest;
};

// The number of a syllogism's rule line, when the line is made again from it byte for byte (no
// leading zero, below 2^32), and the rest of the line.
std::optional<Syllogism> SyllogismOf(std::string_view rule) {
  if (!rule.starts_with(kSyllogism)) return std::nullopt;
  const std::string_view digits = rule.substr(kSyllogism.size());
  size_t count = 0;
  uint64_t number = 0;
  while (count < digits.size() && count <= 10 && digits[count] >= '0' && digits[count] <= '9') {
    number = number * 10 + static_cast<uint64_t>(digits[count] - '0');
    ++count;
  }
  if (count == 0 || count > 10 || number > UINT32_MAX || (digits[0] == '0' && count > 1)) return std::nullopt;
  const std::string_view rest = digits.substr(count);
  if (rest.size() > RuleText::kLongestRest) return std::nullopt;
  return Syllogism{static_cast<uint32_t>(number), rest};
}

}  // namespace

RuleText::RuleText(uint32_t number, std::string_view rest) {
  char digits[10];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  char* at = made_;
  at = std::copy(kSyllogism.begin(), kSyllogism.end(), at);
  at = std::reverse_copy(digits, digits + count, at);
  at = std::copy(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(std::min(rest.size(), kLongestRest)), at);
  madeSize_ = static_cast<uint8_t>(at - made_);
}

RuleText Conclusion::rule() const {
  if (!(ruleLength_ & kShortRule)) return RuleText(std::string_view(bytes_, ruleLength_));
  const char* kept;
  std::memcpy(&kept, bytes_, sizeof kept);
  const std::string_view line(kept + 1, static_cast<unsigned char>(kept[0]));
  if (static_cast<size_t>(ruleLength_ & ~kShortRule) == sizeof kept) return RuleText(line);
  uint32_t number;
  std::memcpy(&number, bytes_ + sizeof kept, sizeof number);
  return RuleText(number, line);
}

Conclusion::Conclusion(std::string_view rule, std::string_view text)
    : ruleLength_(static_cast<uint16_t>(std::min(rule.size(), kLongestRuleText))),
      textLength_(static_cast<uint16_t>(text.size())) {
  rule = rule.substr(0, ruleLength_);
  char* bytes = new char[rule.size() + text.size() + 1];
  std::memcpy(bytes, rule.data(), rule.size());
  std::memcpy(bytes + rule.size(), text.data(), text.size());
  bytes_ = bytes;
}

Conclusion::~Conclusion() {
  if (position_ == kOnItsOwn) delete[] bytes_;
}

// ---- The list's index -------------------------------------------------------------------------

// The newest statement of each text, by its position: open addressing, a slot of eight bytes,
// at most half the slots taken. Statements never leave the list, so a text needs no more.
class ConclusionList::Index {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  template <class TextAt>
  void Add(std::string_view text, uint32_t hash, uint32_t position, TextAt textAt) {
    if ((taken_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = slots_[Find(hash, [&](uint32_t held) { return textAt(held) == text; })];
    if (slot.position == kNone) ++taken_;
    slot = Slot{hash, position};
  }

  /// The newest statement whose text is the sentence or the sentence's converse wording.
  template <class TextAt>
  uint32_t NewestEquivalent(std::string_view sentence, uint32_t newest, TextAt textAt) const {
    if (slots_.empty()) return kNone;
    const size_t sameSlot = Find(Hash(sentence), [&](uint32_t held) { return textAt(held) == sentence; });
    const uint32_t same = slots_[sameSlot].position;
    // The statement added last is newer than any of the converse wording, which then needs no
    // wording. Reasons often name the statement just before: reading the benchmark's protocol,
    // 21.2 ms when every new sentence was worded conversely, 16.1 ms so.
    if (same == newest) return same;
    // Reasons name the same premises again and again: what a search found out about the
    // converse wording of a statement's text is kept for the next, in a table of fixed size.
    // Reading the benchmark's protocol: 36-43 ms when every search worded the converse anew,
    // 33-36 ms so.
    bool worded = false;
    Converse* known = same == kNone ? nullptr : &converses_[sameSlot % converses_.size()];
    Converse found;
    if (known && known->slot == sameSlot) {
      found = *known;
    } else {
      worded = ConverseWordingInto(sentence, converse_);
      found = Converse{sameSlot, worded, worded ? Hash(converse_) : 0};
      if (known) *known = found;
    }
    uint32_t other = kNone;
    if (found.exists) {
      other = slots_[Find(found.hash, [&](uint32_t held) {
                if (!worded) worded = ConverseWordingInto(sentence, converse_);
                return textAt(held) == std::string_view(converse_);
              })].position;
    }
    // The later added is the newer statement.
    if (same == kNone) return other;
    if (other == kNone) return same;
    return std::max(same, other);
  }

  /// Where a text of that hash is looked for first; none before the first text.
  const void* FirstSlot(uint32_t hash) const {
    return slots_.empty() ? nullptr : slots_.data() + (hash & (slots_.size() - 1));
  }

  // Sixteen bytes a step in two independent lanes, the last (or only) eight bytes read as one
  // word even where they overlap the words before: a statement's text is some 30 to 60 bytes, so
  // the general byte hash of the library took twice as long for the same spread, and the bytes of
  // a short end gathered one by one a tenth of the reading of the benchmark's protocol.
  static uint32_t Hash(std::string_view text) {
    constexpr uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    constexpr uint64_t kOther = 0xC2B2AE3D27D4EB4Full;
    const char* at = text.data();
    const size_t size = text.size();
    uint64_t a = size * kOdd;
    uint64_t b = kOther;
    auto word = [](const char* from) {
      uint64_t w;
      std::memcpy(&w, from, 8);
      return w;
    };
    if (size >= 8) {
      size_t left = size;
      for (; left > 16; at += 16, left -= 16) {
        a = (a ^ word(at)) * kOdd;
        b = (b ^ word(at + 8)) * kOther;
        a ^= a >> 32;
        b ^= b >> 29;
      }
      if (left > 8) a = (a ^ word(at)) * kOdd;
      b = (b ^ word(text.data() + size - 8)) * kOther;
    } else {
      uint64_t w = 0;
      for (size_t i = 0; i < size; ++i) w |= uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
      a = (a ^ w) * kOdd;
    }
    uint64_t h = a ^ (b >> 31) ^ (b << 33);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<uint32_t>(h >> 32);
  }

  /// About that many texts are to come in all.
  void Expect(size_t texts) { expected_ = texts; }

 private:
  static constexpr size_t kFirstSlots = 1024;

  // Twice the slots; once the texts held are a sixteenth of those expected, the slots for all of
  // them at once. Not before: a protocol of many small runs would make a large index for each.
  void Grow() {
    size_t slots = std::max(kFirstSlots, slots_.size() * 2);
    if (taken_ * 16 >= expected_) {
      while (slots < expected_ * 2) slots *= 2;
    }
    Resize(slots);
  }

  struct Slot {
    uint32_t hash = 0;
    uint32_t position = kNone;  // the newest statement of the text; none: free
  };
  struct Converse {
    size_t slot = SIZE_MAX;  // of the text worded
    bool exists = false;
    uint32_t hash = 0;
  };
  static constexpr size_t kConverses = 4096;

  // The slot of the text that passes the test, or the free slot a new text of that hash goes to.
  template <class IsText>
  size_t Find(uint32_t hash, IsText isText) const {
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    for (; slots_[i].position != kNone; i = (i + 1) & mask) {
      if (slots_[i].hash == hash && isText(slots_[i].position)) return i;
    }
    return i;
  }

  void Resize(size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.position == kNone) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].position != kNone) i = (i + 1) & mask;
      slots_[i] = slot;
    }
    // The slots moved; the table grows with them, to a fixed size.
    converses_.assign(std::min(kConverses, slots_.size() / 8), Converse{});
  }

  std::vector<Slot> slots_;
  size_t taken_ = 0;
  size_t expected_ = 0;
  mutable std::vector<Converse> converses_;
  mutable std::string converse_;  // kept between searches for its memory
};

// ---- ConclusionList ---------------------------------------------------------------------------

namespace {

// A rule's entry in a protocol takes some 150 to 170 bytes (the benchmark's 154): an index made
// for as many statements as that gives needs no slot moved on the way.
constexpr uint64_t kProtocolBytesPerStatement = 160;

}  // namespace

// The index comes with the first statement: an empty list takes no memory (beweis makes its list
// before it knows that the memory suffices for anything).
ConclusionList::ConclusionList() = default;

ConclusionList::~ConclusionList() = default;

char* ConclusionList::Take(size_t bytes, size_t align) {
  // A power of two: a mask, not a division (two of them were a twentieth of the reading).
  size_t pad = (0 - reinterpret_cast<uintptr_t>(free_)) & (align - 1);
  if (pad + bytes > freeBytes_) {
    size_t size = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size() * 2, platform::BigBlock::kHugePage);
    while (size < bytes + align) size *= 2;
    blocks_.emplace_back(size);
    free_ = blocks_.back().data();
    freeBytes_ = size;
    pad = (0 - reinterpret_cast<uintptr_t>(free_)) & (align - 1);
  }
  char* at = free_ + pad;
  free_ += pad + bytes;
  freeBytes_ -= pad + bytes;
  return at;
}

const Conclusion* ConclusionList::Add(std::string_view rule, std::string_view text,
                                      std::span<const Conclusion* const> reasons) {
  if (count_ % kStatementsPerGroup == 0) {
    char* group = Take(kStatementsPerGroup * sizeof(Conclusion), alignof(Conclusion));
    // Their destructors have nothing to do for a statement of a list: the blocks go without.
    for (uint32_t i = 0; i < kStatementsPerGroup; ++i) new (group + i * sizeof(Conclusion)) Conclusion;
    groups_.push_back(reinterpret_cast<Conclusion*>(group));
  }
  Conclusion& c = groups_.back()[count_ % kStatementsPerGroup];
  // What stands before the text: the rule line kept by the list (and a syllogism's number), or
  // the rule line itself.
  char shortRule[sizeof(const char*) + sizeof(uint32_t)];
  std::string_view before = rule.substr(0, kLongestRuleText);
  bool isShort = false;
  if (!rule.empty()) {
    const std::optional<Syllogism> syllogism = SyllogismOf(rule);
    if (const char* kept = KeepRule(syllogism ? syllogism->rest : rule)) {
      std::memcpy(shortRule, &kept, sizeof kept);
      if (syllogism) std::memcpy(shortRule + sizeof kept, &syllogism->number, sizeof syllogism->number);
      before = std::string_view(shortRule, syllogism ? sizeof shortRule : sizeof kept);
      isShort = true;
    }
  }
  char* bytes = Take(before.size() + text.size(), 1);
  if (!before.empty()) std::memcpy(bytes, before.data(), before.size());
  if (!text.empty()) std::memcpy(bytes + before.size(), text.data(), text.size());
  c.bytes_ = bytes;
  c.ruleLength_ = static_cast<uint16_t>(before.size() | (isShort ? Conclusion::kShortRule : 0));
  c.textLength_ = static_cast<uint16_t>(text.size());
  c.position_ = count_;
  auto* links = reinterpret_cast<ReasonLink*>(Take(reasons.size() * sizeof(ReasonLink), alignof(ReasonLink)));
  for (size_t i = 0; i < reasons.size(); ++i) new (links + i) ReasonLink{reasons[i]};
  c.reasons_.data_ = links;
  c.reasons_.count_ = static_cast<uint32_t>(reasons.size());
  ++count_;
  if (!index_) index_ = std::make_unique<Index>();
  const bool foreseen = foreseen_ && text.data() == foreseen_->data() && text.size() == foreseen_->size();
  index_->Add(text, foreseen ? foreseenHash_ : Index::Hash(text), c.position_, [this](uint32_t at) { return At(at)->text(); });
  foreseen_.reset();
  return &c;
}

const char* ConclusionList::KeepRule(std::string_view rule) {
  if (lastRule_ && std::string_view(lastRule_ + 1, static_cast<unsigned char>(lastRule_[0])) == rule) return lastRule_;
  if (auto found = rules_.find(rule); found != rules_.end()) return lastRule_ = found->second;
  if (rules_.size() >= kRulesKept || rule.size() > UINT8_MAX) return nullptr;
  char* kept = Take(rule.size() + 1, 1);
  kept[0] = static_cast<char>(rule.size());
  std::memcpy(kept + 1, rule.data(), rule.size());
  rules_.emplace(std::string_view(kept + 1, rule.size()), kept);
  return lastRule_ = kept;
}

void ConclusionList::Foresee(std::string_view text) {
  if (!index_) index_ = std::make_unique<Index>();
  foreseen_ = text;
  foreseenHash_ = Index::Hash(text);
  // Here, not in a function of the index: one that only fetches ahead counts as pure to the
  // compiler, and its call goes.
  if (const void* slot = index_->FirstSlot(foreseenHash_)) __builtin_prefetch(slot);
}

void ConclusionList::Expect(uint64_t protocolBytes) {
  if (!index_) index_ = std::make_unique<Index>();
  index_->Expect(static_cast<size_t>(std::min<uint64_t>(protocolBytes / kProtocolBytesPerStatement, UINT32_MAX)));
}

void ConclusionList::Clear() {
  groups_.clear();
  blocks_.clear();
  free_ = nullptr;
  freeBytes_ = 0;
  rules_.clear();
  lastRule_ = nullptr;
  count_ = 0;
  index_.reset();
  foreseen_.reset();
}

const Conclusion* ConclusionList::FindConclusion(std::string_view sentence) const {
  if (count_ == 0) return nullptr;
  // The newest statement is newer than any other of the text or its converse wording, and it is
  // what a reason names most often: found without hashing.
  if (const Conclusion* newest = First(); newest->text() == sentence) return newest;
  const uint32_t found =
      index_->NewestEquivalent(sentence, count_ - 1, [this](uint32_t at) { return At(at)->text(); });
  return found == Index::kNone ? nullptr : At(found);
}

}  // namespace bew
