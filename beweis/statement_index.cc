#include "beweis/statement_index.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "beweis/lists.h"
#include "beweis/wording.h"

namespace bew {

uint32_t StatementIndex::Hash(std::string_view text) {
  return static_cast<uint32_t>(std::hash<std::string_view>{}(text));
}

// A text whose statements are all gone leaves a slot that holds no text; the next new text on
// its way takes it (the proof's copies come and go by the same texts).
template <class IsText>
size_t StatementIndex::Find(uint32_t hash, IsText isText) const {
  const size_t mask = slots_.size() - 1;
  size_t reusable = SIZE_MAX;
  size_t i = hash & mask;
  for (; slots_[i].text; i = (i + 1) & mask) {
    if (slots_[i].gone) {
      if (reusable == SIZE_MAX) reusable = i;
    } else if (slots_[i].hash == hash && isText(texts_[slots_[i].text - 1].text)) {
      return i;
    }
  }
  return reusable == SIZE_MAX ? i : reusable;
}

size_t StatementIndex::Find(std::string_view text, uint32_t hash) const {
  return Find(hash, [text](std::string_view held) { return held == text; });
}

const StatementIndex::SameText* StatementIndex::Held(size_t slot) const {
  const Slot& s = slots_[slot];
  return s.text && !s.gone ? &texts_[s.text - 1] : nullptr;
}

void StatementIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.text) continue;
    size_t i = slot.hash & mask;
    while (slots_[i].text) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void StatementIndex::Add(ProofEntry* statement) {
  if ((texts_.size() + 1) * 2 > slots_.size()) Grow();
  const uint32_t hash = Hash(statement->text());
  Slot& slot = slots_[Find(statement->text(), hash)];
  if (!slot.text) {
    texts_.emplace_back();
    slot.text = static_cast<uint32_t>(texts_.size()) & 0x7fffffffu;
  }
  SameText& same = texts_[slot.text - 1];
  if (slot.gone) same = SameText{};  // the slot of a text that is gone takes a new one
  slot.hash = hash;
  slot.gone = 0;
  if (same.newest.statement) same.older.push_back(same.newest);
  same.newest = {++added_, statement};
  same.text = statement->text();
}

void StatementIndex::Remove(const ProofEntry* statement) {
  if (slots_.empty()) return;
  Slot& slot = slots_[Find(statement->text(), Hash(statement->text()))];
  if (!slot.text || slot.gone) return;
  SameText& same = texts_[slot.text - 1];
  if (same.newest.statement == statement) {
    if (same.older.empty()) {
      slot.gone = 1;
      same.newest = {0, nullptr};
      return;
    }
    same.newest = same.older.back();
    same.older.pop_back();
    same.text = same.newest.statement->text();
    return;
  }
  // Mostly a newer one goes, so look from the back.
  auto found = std::find_if(same.older.rbegin(), same.older.rend(),
                            [statement](const struct Held& h) { return h.statement == statement; });
  if (found != same.older.rend()) same.older.erase(std::next(found).base());
}

ProofEntry* StatementIndex::NewestEquivalent(std::string_view sentence) const {
  if (slots_.empty()) return nullptr;
  const SameText* same = Held(Find(sentence, Hash(sentence)));
  // The statement added last is newer than any of the converse wording, which then needs no
  // wording. Reasons often name the statement just before: reading the benchmark's protocol,
  // 21.2 ms when every new sentence was worded conversely, 16.1 ms so.
  if (same && same->newest.order == added_) return same->newest.statement;
  bool worded = false;
  SameText unknown;
  const SameText& kept = same ? *same : unknown;
  if (!kept.converseKnown) {
    kept.converseKnown = true;
    kept.converseExists = worded = ConverseWordingInto(sentence, converse_);
    if (worded) kept.converseHash = Hash(converse_);
  }
  const SameText* converse = nullptr;
  if (kept.converseExists) {
    converse = Held(Find(kept.converseHash, [&](std::string_view text) {
      if (!worded) worded = ConverseWordingInto(sentence, converse_);
      return text == converse_;
    }));
  }
  // The later added is the newer statement.
  if (same && converse) return (same->newest.order > converse->newest.order ? same : converse)->newest.statement;
  if (same) return same->newest.statement;
  return converse ? converse->newest.statement : nullptr;
}

}  // namespace bew
