#include "beweis/statement_index.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "beweis/lists.h"
#include "beweis/wording.h"

namespace bew {

// A text whose statements are all gone leaves a slot that holds no text; the next new text on
// its way takes it (the proof's copies come and go by the same texts).
size_t StatementIndex::Find(std::string_view text, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t reusable = SIZE_MAX;
  size_t i = hash & mask;
  for (; slots_[i].text; i = (i + 1) & mask) {
    const SameText& same = texts_[slots_[i].text - 1];
    if (!same.newest.statement) {
      if (reusable == SIZE_MAX) reusable = i;
    } else if (slots_[i].hash == hash && same.newest.statement->text == text) {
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
  const size_t hash = std::hash<std::string_view>{}(statement->text);
  Slot& slot = slots_[Find(statement->text, hash)];
  if (!slot.text) {
    texts_.emplace_back();
    slot.text = static_cast<uint32_t>(texts_.size());
  }
  slot.hash = hash;
  SameText& same = texts_[slot.text - 1];
  if (same.newest.statement) same.older.push_back(same.newest);
  same.newest = Held{++added_, statement};
}

void StatementIndex::Remove(const Conclusion* statement) {
  if (slots_.empty()) return;
  const Slot& slot = slots_[Find(statement->text, std::hash<std::string_view>{}(statement->text))];
  if (!slot.text || !texts_[slot.text - 1].newest.statement) return;
  SameText& same = texts_[slot.text - 1];
  if (same.newest.statement == statement) {
    same.newest = same.older.empty() ? Held{0, nullptr} : same.older.back();
    if (!same.older.empty()) same.older.pop_back();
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
    const Slot& slot = slots_[Find(text, std::hash<std::string_view>{}(text))];
    const Held* held = slot.text ? &texts_[slot.text - 1].newest : nullptr;
    return held && held->statement ? held : nullptr;
  };
  const Held* same = newest(sentence);
  const Held* converse = ConverseWordingInto(sentence, converse_) ? newest(converse_) : nullptr;
  if (same && converse) return (same->order > converse->order ? same : converse)->statement;
  if (same) return same->statement;
  return converse ? converse->statement : nullptr;
}

}  // namespace bew
