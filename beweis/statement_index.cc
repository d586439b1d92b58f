#include "beweis/statement_index.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "beweis/lists.h"
#include "beweis/wording.h"

namespace bew {
namespace {

uint32_t Hash(std::string_view text) { return static_cast<uint32_t>(std::hash<std::string_view>{}(text)); }

}  // namespace

// A text whose statements are all gone leaves a slot that holds no text; the next new text on
// its way takes it (the proof's copies come and go by the same texts).
size_t StatementIndex::Find(std::string_view text, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t reusable = SIZE_MAX;
  size_t i = hash & mask;
  for (; slots_[i].text; i = (i + 1) & mask) {
    if (slots_[i].gone) {
      if (reusable == SIZE_MAX) reusable = i;
    } else if (slots_[i].hash == hash && texts_[slots_[i].text - 1].text == text) {
      return i;
    }
  }
  return reusable == SIZE_MAX ? i : reusable;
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

void StatementIndex::Add(Conclusion* statement) {
  if ((texts_.size() + 1) * 2 > slots_.size()) Grow();
  const uint32_t hash = Hash(statement->text);
  Slot& slot = slots_[Find(statement->text, hash)];
  if (!slot.text) {
    texts_.emplace_back();
    slot.text = static_cast<uint32_t>(texts_.size()) & 0x7fffffffu;
  }
  slot.hash = hash;
  slot.gone = 0;
  SameText& same = texts_[slot.text - 1];
  if (same.newest.statement) same.older.push_back(same.newest);
  same.newest = Held{++added_, statement};
  same.text = statement->text;
}

void StatementIndex::Remove(const Conclusion* statement) {
  if (slots_.empty()) return;
  Slot& slot = slots_[Find(statement->text, Hash(statement->text))];
  if (!slot.text || slot.gone) return;
  SameText& same = texts_[slot.text - 1];
  if (same.newest.statement == statement) {
    same.newest = same.older.empty() ? Held{0, nullptr} : same.older.back();
    if (!same.older.empty()) same.older.pop_back();
    same.text = same.newest.statement ? std::string_view(same.newest.statement->text) : std::string_view();
    slot.gone = same.newest.statement == nullptr;
    return;
  }
  // Mostly a newer one goes, so look from the back.
  auto found = std::find_if(same.older.rbegin(), same.older.rend(),
                            [statement](const Held& h) { return h.statement == statement; });
  if (found != same.older.rend()) same.older.erase(std::next(found).base());
}

Conclusion* StatementIndex::NewestEquivalent(std::string_view sentence) const {
  if (slots_.empty()) return nullptr;
  auto newest = [this](std::string_view text) -> const Held* {
    const Slot& slot = slots_[Find(text, Hash(text))];
    return slot.text && !slot.gone ? &texts_[slot.text - 1].newest : nullptr;
  };
  const Held* same = newest(sentence);
  const Held* converse = ConverseWordingInto(sentence, converse_) ? newest(converse_) : nullptr;
  if (same && converse) return (same->order > converse->order ? same : converse)->statement;
  if (same) return same->statement;
  return converse ? converse->statement : nullptr;
}

}  // namespace bew
