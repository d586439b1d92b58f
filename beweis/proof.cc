#include "beweis/proof.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "beweis/texts.h"
#include "beweis/wording.h"
#include "platform/signals.h"

namespace bew {

// ---- CollectProof -----------------------------------------------------------------------------

namespace {

// A copy stands for its statement: it needs no texts and links of its own.
ProofEntry* CopyOf(const Conclusion& of) { return new ProofEntry(of); }

bool Expandable(const Conclusion& entry) {
  const ReasonLink* first = entry.reasons().First();
  return first && first->target;
}

// Pushes beyond four for every copy in the list (and some) count as many: a statement pushed
// about once for each of its links takes about two.
constexpr uint64_t kPushesPerCopy = 4;
constexpr uint64_t kFewPushes = 64;
// Placing the list directly shows a dot for so many statements placed.
constexpr uint64_t kPlacedPerDot = 1024;
// The waves replayed on numbers show a dot for so many pushes: a few milliseconds of work.
constexpr uint64_t kPushesPerDot = uint64_t{1} << 20;
// The waves followed by their changes give way to the replay beyond one change for each
// statement and link, some more, and a 128th of the pushes the waves made so far: where the
// waves do not keep their order from one to the next but one, the changes grow as the pushes,
// and each costs as much as about twenty pushes replayed by class (113 ns against 5 ns), so the
// changes tried cost at most about a sixth of the replay that follows.
constexpr uint64_t kFreeChanges = uint64_t{1} << 15;

}  // namespace

namespace {

// The wave loop: every reason of every entry of a wave is pushed, and the copy of the same
// statement pushed before gives way. Stops (false) where the limit says; the list then holds what
// was gathered. `pushes` counts the pushes, the first copy's included.
bool ExpandWaves(ProofList& proof, ProofSearch& search, Console* progress, WaveLimit limit, uint64_t& pushes) {
  auto push = [&](const Conclusion& of) {
    ProofEntry* copy = CopyOf(of);
    proof.PushFront(copy);
    search.Pushed(copy);
    if (++pushes > limit.dotsShown && progress) progress->Write(texts::kProgressDot);
  };
  // A wave walks the copies pushed by the previous one: from the front as it stood when the
  // wave began, up to the first entry of the previous wave (none: the end of the list).
  ProofEntry* waveStart = proof.First();
  ProofEntry* waveEnd = nullptr;
  for (;;) {
    const uint64_t before = pushes;
    ProofEntry* next = waveStart;
    while (next != waveEnd) {
      platform::ThrowIfInterrupted();
      ProofEntry* entry = next;
      next = proof.Next(entry);
      if (!Expandable(entry->of)) continue;
      // An entry can be replaced by the copy of one of its own reasons (the same or the
      // converse wording); it leaves the list then, but lives until its links are walked.
      std::unique_ptr<ProofEntry> replaced;
      for (const ReasonLink* link = entry->reasons().First(); link; link = entry->reasons().Next(link)) {
        const Conclusion* target = link->target;
        if (!target) continue;
        if (limit.pushesPerCopy && pushes > limit.pushesPerCopy * (proof.Count() + kFewPushes)) return false;
        if (ProofEntry* same = search.FirstEquivalent(proof, target->text())) {
          // The marks move past the copy that goes.
          if (same == waveStart) waveStart = proof.Next(same);
          if (same == waveEnd) waveEnd = proof.Next(same);
          if (same == next) next = proof.Next(same);
          search.Removing(same);
          if (same == entry) {
            proof.Unlink(entry);
            replaced.reset(entry);
          } else {
            proof.Remove(same);
          }
        }
        push(*target);
      }
    }
    if (pushes == before) return true;
    waveEnd = waveStart;
    waveStart = proof.First();
  }
}

// Logical principles to the front; those further down end up further up.
void PrinciplesFirst(ProofList& proof) {
  for (ProofEntry* entry = proof.First(); entry;) {
    ProofEntry* after = proof.Next(entry);
    if (entry->reasons().Empty()) {
      proof.PushFront(CopyOf(entry->of));
      proof.Remove(entry);
    }
    entry = after;
  }
}

// The statements a proof can reach, each once, with the links the wave loop walks.
struct Reach {
  std::vector<const Conclusion*> statements;  // [0]: the chosen one
  std::vector<uint32_t> firstLink{0};         // per statement, and one more: where its links begin
  std::vector<uint32_t> linked;               // the statements linked, statement by statement, in order

  std::span<const uint32_t> Links(uint32_t statement) const {
    return std::span<const uint32_t>(linked).subspan(firstLink[statement], firstLink[statement + 1] - firstLink[statement]);
  }
};

Reach Reachable(const Conclusion& chosen) {
  Reach reach;
  std::unordered_map<const Conclusion*, uint32_t> number;
  auto numberOf = [&](const Conclusion* c) {
    auto [at, fresh] = number.try_emplace(c, static_cast<uint32_t>(reach.statements.size()));
    if (fresh) reach.statements.push_back(c);
    return at->second;
  };
  numberOf(&chosen);
  for (size_t i = 0; i < reach.statements.size(); ++i) {
    platform::ThrowIfInterrupted();
    const Conclusion& c = *reach.statements[i];
    if (Expandable(c)) {
      for (const ReasonLink& link : c.reasons()) {
        if (link.target) reach.linked.push_back(numberOf(link.target));
      }
    }
    reach.firstLink.push_back(static_cast<uint32_t>(reach.linked.size()));
  }
  return reach;
}

// The statements' texts as numbers, and which of them the wave loop's search takes for each
// other: a reason's copy replaces the first copy of its sentence or of its sentence's converse
// wording, and only texts of statements reached can be in the list.
struct Wordings {
  static constexpr uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t> text;      // per statement
  std::vector<uint32_t> converse;  // per text: the text that is its converse wording, or kNone
  // Each statement a text of its own, none the converse wording of another: a copy replaces
  // only a copy of its own statement.
  bool apart = true;
};

Wordings NumberWordings(const Reach& reach) {
  Wordings w;
  std::unordered_map<std::string_view, uint32_t> number;
  number.reserve(reach.statements.size());
  std::vector<std::string_view> texts;
  w.text.reserve(reach.statements.size());
  for (const Conclusion* c : reach.statements) {
    auto [at, fresh] = number.try_emplace(c->text(), static_cast<uint32_t>(texts.size()));
    if (fresh) {
      texts.push_back(c->text());
    } else {
      w.apart = false;
    }
    w.text.push_back(at->second);
  }
  w.converse.assign(texts.size(), Wordings::kNone);
  std::string converse;
  for (uint32_t t = 0; t < texts.size(); ++t) {
    if (!ConverseWordingInto(texts[t], converse)) continue;
    auto found = number.find(converse);
    if (found == number.end() || found->second == t) continue;
    w.converse[t] = found->second;
    w.apart = false;
  }
  return w;
}

// The list the wave loop ends with, placed directly: each statement once, no search.
void Place(const Reach& reach, ProofList& proof, Console* progress) {
  const size_t n = reach.statements.size();
  // Where a copy replaces only a copy of its own statement, the one pushed last is left, and the
  // list is the statements by the time of their last push, newest first. A statement is last
  // pushed in the wave of its longest path from the chosen one; its parents in that wave are
  // those last pushed one wave before, walked newest first, so the order of each wave follows
  // from the order of the one before.
  std::vector<uint32_t> wave(n, 0);
  {
    // Longest paths: the statements in an order where each stands before its reasons (the
    // reverse of a depth-first finish order), walked without recursion: chains are long.
    std::vector<uint32_t> finished;
    finished.reserve(n);
    std::vector<uint8_t> state(n, 0);  // 0 new, 1 open, 2 finished
    std::vector<std::pair<uint32_t, uint32_t>> stack{{0, 0}};
    state[0] = 1;
    while (!stack.empty()) {
      auto& [node, nextLink] = stack.back();
      const std::span<const uint32_t> links = reach.Links(node);
      if (nextLink < links.size()) {
        const uint32_t child = links[nextLink++];
        if (state[child] == 0) {
          state[child] = 1;
          stack.emplace_back(child, 0);
        }
        continue;
      }
      state[node] = 2;
      finished.push_back(node);
      stack.pop_back();
    }
    for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
      for (uint32_t child : reach.Links(*it)) wave[child] = std::max(wave[child], wave[*it] + 1);
    }
  }
  uint32_t waves = 0;
  for (uint32_t w : wave) waves = std::max(waves, w);
  std::vector<std::vector<uint32_t>> byWave(waves + 1);  // each in the order of the last pushes
  byWave[0].push_back(0);
  std::vector<uint64_t> lastPush(n, 0);
  std::vector<std::pair<uint64_t, uint32_t>> pushed;
  uint64_t clock = 0;
  for (uint32_t w = 1; w <= waves; ++w) {
    pushed.clear();
    const std::vector<uint32_t>& walked = byWave[w - 1];
    for (auto it = walked.rbegin(); it != walked.rend(); ++it) {
      for (uint32_t child : reach.Links(*it)) {
        if (wave[child] != w) continue;  // pushed again later
        lastPush[child] = ++clock;
        pushed.emplace_back(clock, child);
      }
    }
    for (const auto& [at, child] : pushed) {
      if (lastPush[child] == at) byWave[w].push_back(child);
    }
  }
  uint64_t placed = 0;
  for (const std::vector<uint32_t>& statements : byWave) {
    platform::ThrowIfInterrupted();
    for (uint32_t s : statements) {
      proof.PushFront(CopyOf(*reach.statements[s]));
      if (progress && ++placed % kPlacedPerDot == 0) progress->Write(texts::kProgressDot);
    }
  }
  PrinciplesFirst(proof);
}

// The copies left when the waves end, in list order: the newest push first, then the principles
// moved to the front.
template <class Copy>
void WriteLeft(std::vector<Copy>& left, const Reach& reach, ProofList& proof) {
  std::sort(left.begin(), left.end(), [](const Copy& a, const Copy& b) { return a.number > b.number; });
  for (const Copy& copy : left) proof.Append(CopyOf(*reach.statements[copy.statement]));
  PrinciplesFirst(proof);
}

// The wave loop again, on numbers: a copy is its push's number and its statement, the copies of
// a text alive are a stack (the search always takes the newest of a text, the first in the
// list), and a wave is the run of numbers the wave before pushed. Every push is made as in the
// list, with no text compared and nothing allocated for a copy, so the list it ends with is the
// list's, also where copies of several statements replace each other.
class WaveReplay {
 public:
  WaveReplay(const Reach& reach, const Wordings& wordings, Console* progress)
      : reach_(reach), wordings_(wordings), progress_(progress), newest_(wordings.converse.size()) {}

  void Run(ProofList& proof) {
    Push(0);
    while (!pushed_.statements.empty()) {
      platform::ThrowIfInterrupted();
      std::swap(walked_, pushed_);
      pushed_.first = pushes_;
      pushed_.statements.clear();
      pushed_.gone.clear();
      // From the front: the newest copy first. A copy that goes while it is walked is walked on.
      for (size_t i = walked_.statements.size(); i-- > 0;) {
        if (walked_.gone[i] == Mark::kGone) continue;
        for (uint32_t child : reach_.Links(walked_.statements[i])) Push(child);
      }
    }
    std::vector<Copy> left;
    for (const Copy& copy : newest_) {
      if (copy.number != kNoCopy) left.push_back(copy);
    }
    for (const auto& [text, copies] : older_) left.insert(left.end(), copies.begin(), copies.end());
    WriteLeft(left, reach_, proof);
  }

 private:
  static constexpr uint64_t kNoCopy = UINT64_MAX;
  struct Copy {
    uint64_t number = kNoCopy;
    uint32_t statement = 0;
  };
  // Not a character type: a store of a mark may not alias everything else.
  enum class Mark : uint8_t { kAlive, kGone };
  // The wave being walked or pushed: its statements from its first number on, and which of
  // those copies are gone.
  struct Wave {
    uint64_t first = 0;
    std::vector<uint32_t> statements;
    std::vector<Mark> gone;
  };

  // Inlined into the walk: a push is a few loads and stores, and a call would double it.
  [[gnu::always_inline]] void Push(uint32_t statement) {
    const uint32_t text = wordings_.text[statement];
    const uint32_t converse = wordings_.converse[text];
    uint32_t same = newest_[text].number != kNoCopy ? text : Wordings::kNone;
    if (converse != Wordings::kNone && newest_[converse].number != kNoCopy &&
        (same == Wordings::kNone || newest_[converse].number > newest_[text].number)) {
      same = converse;
    }
    if (same != Wordings::kNone) {
      const uint64_t number = newest_[same].number;
      if (number >= pushed_.first) {
        pushed_.gone[number - pushed_.first] = Mark::kGone;
      } else if (number >= walked_.first) {
        walked_.gone[number - walked_.first] = Mark::kGone;
      }
      newest_[same] = Copy{};
      if (converse != Wordings::kNone) {  // else no text reached has an older copy alive
        if (auto kept = older_.find(same); kept != older_.end()) {
          newest_[same] = kept->second.back();
          kept->second.pop_back();
          if (kept->second.empty()) older_.erase(kept);
        }
      }
    }
    if (newest_[text].number != kNoCopy) older_[text].push_back(newest_[text]);
    newest_[text] = {pushes_, statement};
    pushed_.statements.push_back(statement);
    pushed_.gone.push_back(Mark::kAlive);
    if (++pushes_ % kPushesPerDot == 0) {
      platform::ThrowIfInterrupted();
      if (progress_) progress_->Write(texts::kProgressDot);
    }
  }

  const Reach& reach_;
  const Wordings& wordings_;
  Console* progress_;
  // The newest copy alive of each text, and the older ones: only a text with a converse wording
  // among the texts can have more than one, when a copy of the converse went in its place.
  std::vector<Copy> newest_;
  std::unordered_map<uint32_t, std::vector<Copy>> older_;
  Wave walked_, pushed_;
  uint64_t pushes_ = 0;
};


// The waves on numbers where each converse wording words back: a class of wordings has at most
// one copy alive, so a push replaces the newest copy of its class, with no stack of older ones.
// The two waves alive lie in one array, the copy walked first and the copies pushed after, a
// copy gone marked in its high bit: a push is a load of its class, a store of the mark and one
// of the copy.
class ClassReplay {
 public:
  static constexpr uint32_t kGone = uint32_t{1} << 31;

  ClassReplay(const Reach& reach, const std::vector<uint32_t>& classOf, uint32_t classes, Console* progress)
      : reach_(reach), progress_(progress), newest_(classes) {
    linkClass_.reserve(reach.linked.size());
    for (uint32_t s : reach.linked) linkClass_.push_back(classOf[s]);
    rootClass_ = classOf[0];
  }

  void Run(ProofList& proof) {
    // The numbers from 1: 0 is no copy, below every wave.
    waves_.push_back(0);
    newest_[rootClass_] = {1, 0};
    uint64_t first = 1;  // the number of waves_[0]
    uint64_t pushes = 1;
    size_t walked = 1;
    while (walked > 0) {
      platform::ThrowIfInterrupted();
      // From the front: the newest copy first. A copy that goes while it is walked is walked on.
      for (size_t i = walked; i-- > 0;) {
        const uint32_t statement = waves_[i];
        if (statement & kGone) continue;
        const uint32_t begin = reach_.firstLink[statement], end = reach_.firstLink[statement + 1];
        for (uint32_t l = begin; l < end; ++l) {
          Copy& newest = newest_[linkClass_[l]];
          // Only a copy of the two waves alive can still be walked.
          if (const uint64_t at = newest.number - first; at < waves_.size()) waves_[at] |= kGone;
          newest = {++pushes, reach_.linked[l]};
          waves_.push_back(reach_.linked[l]);
          if ((pushes & (kPushesPerDot - 1)) == 0) {
            platform::ThrowIfInterrupted();
            if (progress_) progress_->Write(texts::kProgressDot);
          }
        }
      }
      waves_.erase(waves_.begin(), waves_.begin() + static_cast<std::ptrdiff_t>(walked));
      first += walked;
      walked = waves_.size();
    }
    std::vector<Copy> left;
    for (const Copy& copy : newest_) {
      if (copy.number != 0) left.push_back(copy);
    }
    WriteLeft(left, reach_, proof);
  }

 private:
  struct Copy {
    uint64_t number = 0;
    uint32_t statement = 0;
  };

  const Reach& reach_;
  Console* progress_;
  std::vector<uint32_t> linkClass_;  // per link of reach_.linked: the class of its statement
  uint32_t rootClass_ = 0;
  std::vector<Copy> newest_;         // per class: its copy alive, number 0 for none
  std::vector<uint32_t> waves_;      // the wave walked, then the one pushed
};


// The wave loop once more, as the changes from each wave to the one two before: where a wave is
// the one two before with a few statements more or less (statements reached by paths of many
// lengths), only those are looked at. A wave's copies are the newest of each wording class pushed
// by the wave before, walked newest first; a copy is walked unless a copy walked before it pushed
// one of its class. So a wave is, per class, the last of the pushes into it, and it changes only
// where those pushes change. Each wave keeps its order in labels (the walk's order), the next
// wave's copies are ordered by the labels of the copies that pushed them, and a copy whose place
// among the others stays keeps its label, so what it pushed stays as it was.
class WaveChanges {
 public:
  WaveChanges(const Reach& reach, const std::vector<uint32_t>& classOf, uint32_t classes, Console* progress, uint64_t limit)
      : reach_(reach), classOf_(classOf), progress_(progress), limit_(limit), record_(classes) {
    for (Track& t : tracks_) t.Size(classes);
    tracks_[0].other = &tracks_[1];
    tracks_[1].other = &tracks_[0];
    touchedIn_.assign(classes, 0);
    doneIn_.assign(classes, 0);
    before_.resize(classes);
  }

  // False (and nothing in the list) when the work passed the limit.
  bool Run(ProofList& proof) {
    Start();
    for (uint32_t wave = 1;; ++wave) {
      if (changed_.empty() && tracks_[0].walk.empty() && tracks_[1].walk.empty()) break;
      // A wave has copies only as far as a path from the chosen statement is long.
      if (wave > reach_.statements.size() + 1 || !Step(wave)) return false;
    }
    // Newest first: the later wave first, within a wave its walk's order.
    std::vector<std::pair<uint64_t, uint32_t>> order;
    for (uint32_t c = 0; c < record_.size(); ++c) {
      if (record_[c].node == kNone) continue;
      order.emplace_back((uint64_t{UINT32_MAX - record_[c].wave} << 32) | record_[c].rank, record_[c].node);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [key, node] : order) proof.Append(CopyOf(*reach_.statements[node]));
    PrinciplesFirst(proof);
    return true;
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr uint64_t kSpacing = uint64_t{1} << 32;
  static constexpr uint64_t kFirstLabel = uint64_t{1} << 63;

  struct Track;
  // A push of a walked copy: the copy's class in its track and the index of the link.
  struct Push {
    uint32_t from;
    uint32_t link;
  };
  // The pushes into a class in the order they are made: by the walk's order of their copies.
  struct PushOrder {
    const Track* track;
    bool operator()(const Push& a, const Push& b) const {
      const uint64_t la = track->entry[a.from].label, lb = track->entry[b.from].label;
      return la != lb ? la < lb : a.link < b.link;
    }
  };
  // A wave's walk: newest push first, the push's order being that of the copies in the wave before.
  struct WalkOrder {
    const Track* track;
    bool operator()(uint32_t a, uint32_t b) const {
      const Entry& ea = track->entry[a];
      const Entry& eb = track->entry[b];
      const uint64_t la = track->other->entry[ea.parent].label, lb = track->other->entry[eb.parent].label;
      return la != lb ? la > lb : ea.link > eb.link;
    }
  };
  // A class's copy in a wave.
  struct Entry {
    uint32_t node = kNone;  // the statement; kNone: the class has no copy in the wave
    uint32_t parent = kNone;  // the class of the copy that pushed it, in the wave before
    uint32_t link = 0;
    uint32_t version = 0;  // new whenever its place among the others may have changed
    uint64_t label = 0;
    bool visited = false;
    bool fresh = false;  // its pushes are still to be made
    std::set<uint32_t, WalkOrder>::iterator at;
  };
  // The waves of one parity: the one being made replaces the one two before.
  struct Track {
    Track* other = nullptr;
    std::vector<Entry> entry;                     // per class
    std::set<uint32_t, WalkOrder> walk{WalkOrder{this}};
    std::vector<std::set<Push, PushOrder>> into;  // per class: the pushes of walked copies into it
    uint64_t pushes = 0;                          // in all of them: what the wave's walk pushes
    void Size(uint32_t classes) {
      entry.resize(classes);
      into.assign(classes, std::set<Push, PushOrder>(PushOrder{this}));
    }
  };
  // Which push is the last into a class: what the next wave's copy of it rests on.
  struct Last {
    uint32_t from = kNone, version = 0, link = 0;
    bool operator==(const Last&) const = default;
  };
  // Where a class's copy stands in the list: the last wave that has it, its place in that wave.
  struct Record {
    uint32_t node = kNone, wave = 0, rank = 0;
  };
  // A copy that leaves for good (no later wave of its parity has its class), placed by its label.
  struct Final {
    uint64_t label;
    uint32_t cls, node;
    bool operator<(const Final& other) const { return label < other.label; }
  };
  // A copy that left its wave, for the copy of its class that takes its place: the same statement
  // keeps its label and version where the label still lies between the new neighbours.
  struct Was {
    uint32_t node;
    uint32_t version;
    uint64_t label;
  };

  Last LastInto(const Track& t, uint32_t c) const {
    if (t.into[c].empty()) return {};
    const Push& p = *t.into[c].rbegin();
    return {p.from, t.entry[p.from].version, p.link};
  }

  void Touch(Track& t, uint32_t c) {
    if (touchedIn_[c] == step_) return;
    touchedIn_[c] = step_;
    before_[c] = LastInto(t, c);
    touched_.push_back(c);
  }

  bool Count(uint64_t work = 1) {
    work_ += work;
    if (work_ / kWorkPerDot != (work_ - work) / kWorkPerDot) {
      platform::ThrowIfInterrupted();
      if (progress_) progress_->Write(texts::kProgressDot);
    }
    return WithinLimit();
  }

  // Beyond the free changes, a 128th of the pushes the waves made so far.
  bool WithinLimit() const { return work_ <= limit_ || work_ - limit_ <= replayed_ / kPushesPerChange; }

  // The pushes of a walked copy, made or taken back; the copies after it of the classes pushed
  // are looked at again.
  template <bool kMake>
  void Pushes(Track& t, uint32_t c, std::vector<uint32_t>* again) {
    Entry& e = t.entry[c];
    const std::span<const uint32_t> links = reach_.Links(e.node);
    Count(links.size());
    for (uint32_t l = 0; l < links.size(); ++l) {
      const uint32_t into = classOf_[links[l]];
      Touch(t, into);
      if constexpr (kMake) {
        t.into[into].insert(Push{c, l});
        ++t.pushes;
      } else {
        --t.pushes;
        t.into[into].erase(Push{c, l});
      }
      const Entry& later = t.entry[into];
      if (later.node == kNone) continue;
      if (again) {
        again->push_back(into);
      } else if (later.label > e.label && doneIn_[into] != step_) {
        heap_.emplace(later.label, into);
      }
    }
  }

  void Start() {
    Track& t = tracks_[0];
    const uint32_t c = classOf_[0];
    Entry& e = t.entry[c];
    e.node = 0;
    e.label = kFirstLabel;
    e.version = ++versions_;
    e.visited = true;
    e.at = t.walk.insert(c).first;
    step_ = 1;
    Pushes<true>(t, c, nullptr);
    changed_ = std::move(touched_);
    touched_.clear();
  }

  // Every label anew, in the walk's order; the copies whose labels were still open get new ones.
  void Relabel(Track& t) {
    uint64_t label = kFirstLabel;
    for (uint32_t c : t.walk) {
      Entry& e = t.entry[c];
      if (e.fresh && e.version == 0) e.version = ++versions_;
      e.label = label;
      label += kSpacing;
    }
    Count(t.walk.size());
  }

  bool Step(uint32_t wave) {
    Track& x = tracks_[wave & 1];
    const Track& y = *x.other;
    ++step_;
    std::vector<uint32_t> changed = std::move(changed_);
    changed_.clear();
    if (wave == 2) changed.push_back(classOf_[0]);  // the chosen statement's copy, pushed by none
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());

    // The copies of the classes whose last push changed leave; those no wave after has are final.
    was_.assign(changed.size(), Was{kNone, 0, 0});
    std::vector<uint32_t> again;
    finals_.clear();
    for (size_t i = 0; i < changed.size(); ++i) {
      const uint32_t c = changed[i];
      Entry& e = x.entry[c];
      if (e.node == kNone) continue;
      Count();
      if (e.visited) Pushes<false>(x, c, &again);
      x.walk.erase(e.at);
      was_[i] = {e.node, e.version, e.label};
      if (y.into[c].empty()) finals_.push_back({e.label, c, e.node});
      e = Entry{};
    }
    std::sort(finals_.begin(), finals_.end());
    for (uint32_t rank = 0; rank < finals_.size(); ++rank) record_[finals_[rank].cls] = {finals_[rank].node, wave - 2, rank};

    // Their new copies: the last push into each.
    inserted_.clear();
    for (size_t i = 0; i < changed.size(); ++i) {
      const uint32_t c = changed[i];
      if (y.into[c].empty()) continue;
      const Push& last = *y.into[c].rbegin();
      Entry& e = x.entry[c];
      e.node = reach_.Links(y.entry[last.from].node)[last.link];
      e.parent = last.from;
      e.link = last.link;
      e.fresh = true;
      e.at = x.walk.insert(c).first;
      inserted_.emplace_back(c, static_cast<uint32_t>(i));
      if (!Count()) return false;
    }
    std::sort(inserted_.begin(), inserted_.end(),
              [&](const auto& a, const auto& b) { return x.walk.key_comp()(a.first, b.first); });
    // Labels: a copy of the same statement whose old label still lies between its neighbours
    // keeps it (and its version); the others share the gap evenly.
    bool relabel = false;
    for (size_t i = 0; i < inserted_.size() && !relabel;) {
      size_t j = i;
      while (j + 1 < inserted_.size() && std::next(x.entry[inserted_[j].first].at) == x.entry[inserted_[j + 1].first].at) ++j;
      const auto first = x.entry[inserted_[i].first].at;
      const auto after = std::next(x.entry[inserted_[j].first].at);
      const uint64_t run = j - i + 1;
      uint64_t hi = after == x.walk.end() ? 0 : x.entry[*after].label;
      uint64_t lo = first == x.walk.begin() ? 0 : x.entry[*std::prev(first)].label;
      const bool hasLo = first != x.walk.begin(), hasHi = after != x.walk.end();
      if (!hasLo) lo = (hasHi ? hi : kFirstLabel) - std::min<uint64_t>(hasHi ? hi : kFirstLabel, (run + 1) * kSpacing);
      if (!hasHi) hi = lo > UINT64_MAX - (run + 1) * kSpacing ? lo : lo + (run + 1) * kSpacing;
      if (hi < lo || hi - lo <= run) {
        relabel = true;
        break;
      }
      for (size_t r = i; r <= j; ++r) {
        Entry& e = x.entry[inserted_[r].first];
        const Was& old = was_[inserted_[r].second];
        if (old.node == e.node && old.label > lo && old.label < hi && hi - old.label > j - r) {
          e.label = old.label;
          e.version = old.version;
        } else {
          e.label = lo + (hi - lo) / (j - r + 2);
          if (e.label <= lo) {
            relabel = true;
            break;
          }
          e.version = ++versions_;
        }
        lo = e.label;
      }
      i = j + 1;
    }
    if (relabel) Relabel(x);

    // Which copies are walked: in the walk's order, each after everything before it is settled.
    for (const auto& [c, at] : inserted_) heap_.emplace(x.entry[c].label, c);
    for (uint32_t c : again) {
      if (x.entry[c].node != kNone) heap_.emplace(x.entry[c].label, c);
    }
    while (!heap_.empty()) {
      const uint32_t c = heap_.top().second;
      heap_.pop();
      if (doneIn_[c] == step_) continue;
      doneIn_[c] = step_;
      Entry& e = x.entry[c];
      const bool walked = x.into[c].empty() || x.entry[x.into[c].begin()->from].label >= e.label;
      if (e.fresh) {
        e.fresh = false;
        e.visited = walked;
        if (walked) Pushes<true>(x, c, nullptr);
      } else if (walked != e.visited) {
        e.visited = walked;
        if (walked) {
          Pushes<true>(x, c, nullptr);
        } else {
          Pushes<false>(x, c, nullptr);
        }
      }
      if (!WithinLimit()) return false;
    }
    for (uint32_t c : touched_) {
      if (!(LastInto(x, c) == before_[c])) changed_.push_back(c);
    }
    touched_.clear();
    replayed_ += x.pushes;
    return WithinLimit();
  }

  static constexpr uint64_t kWorkPerDot = uint64_t{1} << 14;
  static constexpr uint64_t kPushesPerChange = 128;

  const Reach& reach_;
  const std::vector<uint32_t>& classOf_;
  Console* progress_;
  uint64_t limit_;
  uint64_t work_ = 0;
  uint64_t replayed_ = 0;  // the pushes of the waves so far
  uint32_t versions_ = 0;
  uint32_t step_ = 0;
  Track tracks_[2];
  std::vector<Record> record_;
  std::vector<uint32_t> changed_, touched_, touchedIn_, doneIn_;
  std::vector<Last> before_;
  std::vector<Final> finals_;
  std::vector<std::pair<uint32_t, uint32_t>> inserted_;  // a new copy's class, and its place in `changed`
  std::vector<Was> was_;
  std::priority_queue<std::pair<uint64_t, uint32_t>, std::vector<std::pair<uint64_t, uint32_t>>, std::greater<>> heap_;
};

// The wording classes of the statements reached, where each converse wording words back: a copy
// then replaces the one copy alive of its class. False where a converse wording's converse is a
// third sentence.
bool WordingClasses(const Wordings& w, std::vector<uint32_t>& classOf, uint32_t& classes) {
  std::vector<uint32_t> ofText(w.converse.size(), Wordings::kNone);
  classes = 0;
  for (uint32_t t = 0; t < w.converse.size(); ++t) {
    const uint32_t u = w.converse[t];
    if (u != Wordings::kNone && w.converse[u] != t) return false;
    if (ofText[t] != Wordings::kNone) continue;
    ofText[t] = classes;
    if (u != Wordings::kNone) ofText[u] = classes;
    ++classes;
  }
  classOf.clear();
  classOf.reserve(w.text.size());
  for (uint32_t t : w.text) classOf.push_back(ofText[t]);
  return true;
}

}  // namespace

bool PlaceProof(const Conclusion& chosen, ProofList& proof, Console* progress) {
  const Reach reach = Reachable(chosen);
  if (!NumberWordings(reach).apart) return false;
  Place(reach, proof, progress);
  return true;
}

void CollectProof(const Conclusion& chosen, ProofList& proof, ProofSearch& search, Console* progress) {
  // Where every statement is pushed about once the waves run as they are, a dot per push; where
  // statements are reached by paths of many lengths the pushes grow with the square of the
  // statements, and the waves give way to placing the list, or, where copies of several
  // statements replace each other, to the same waves on numbers.
  uint64_t pushes = 0;
  if (CollectProofInWaves(chosen, proof, search, progress, {kPushesPerCopy, 0}, &pushes)) return;
  for (ProofEntry* entry = proof.First(); entry; entry = proof.Next(entry)) search.Removing(entry);
  proof.Clear();
  const Reach reach = Reachable(chosen);
  const Wordings wordings = NumberWordings(reach);
  if (wordings.apart) return Place(reach, proof, progress);
  std::vector<uint32_t> classOf;
  uint32_t classes = 0;
  if (WordingClasses(wordings, classOf, classes)) {
    const uint64_t limit = kFreeChanges + reach.statements.size() + reach.linked.size();
    if (WaveChanges(reach, classOf, classes, progress, limit).Run(proof)) return;
    if (reach.statements.size() < ClassReplay::kGone) return ClassReplay(reach, classOf, classes, progress).Run(proof);
  }
  WaveReplay(reach, wordings, progress).Run(proof);
}

bool FollowProofWaves(const Conclusion& chosen, ProofList& proof, Console* progress) {
  const Reach reach = Reachable(chosen);
  std::vector<uint32_t> classOf;
  uint32_t classes = 0;
  if (!WordingClasses(NumberWordings(reach), classOf, classes)) return false;
  return WaveChanges(reach, classOf, classes, progress, UINT64_MAX).Run(proof);
}

void ReplayProofWaves(const Conclusion& chosen, ProofList& proof, Console* progress) {
  const Reach reach = Reachable(chosen);
  const Wordings wordings = NumberWordings(reach);
  std::vector<uint32_t> classOf;
  uint32_t classes = 0;
  if (WordingClasses(wordings, classOf, classes) && reach.statements.size() < ClassReplay::kGone) {
    return ClassReplay(reach, classOf, classes, progress).Run(proof);
  }
  WaveReplay(reach, wordings, progress).Run(proof);
}

bool CollectProofInWaves(const Conclusion& chosen, ProofList& proof, ProofSearch& search, Console* progress,
                         WaveLimit limit, uint64_t* pushes) {
  uint64_t counted = 1;
  ProofEntry* copy = CopyOf(chosen);
  proof.PushFront(copy);
  search.Pushed(copy);
  if (progress && limit.dotsShown == 0) progress->Write(texts::kProgressDot);
  const bool whole = ExpandWaves(proof, search, progress, limit, counted);
  if (pushes) *pushes = counted;
  if (!whole) return false;
  PrinciplesFirst(proof);
  return true;
}

// ---- Output -----------------------------------------------------------------------------------

void PrintConclusion(Session& out, const Conclusion& conclusion) {
  if (!conclusion.rule().empty()) {
    out.WriteBothLine(conclusion.rule());
    out.WriteBothEnd();
  }
  out.WriteBothLine(conclusion.text());
  const ReasonList& reasons = conclusion.reasons();
  const ReasonLink* first = reasons.First();
  if (!first) {
    out.WriteBothLine(texts::kPrinciple);
    out.WriteBothEnd();
    return;
  }
  if (!first->target) {
    out.WriteBothLine(texts::kPremise);
    out.WriteBothEnd();
    return;
  }
  for (const ReasonLink* link = first; link; link = reasons.Next(link)) {
    out.WriteBoth(link == first ? texts::kFirstReason : texts::kFurtherReason);
    if (link->target) out.WriteBoth(link->target->text());
    out.WriteBothEnd();
  }
  out.WriteBothEnd();
}

void PrintProofEntries(Session& out, const ProofList& proof) {
  for (const ProofEntry* entry = proof.First(); entry; entry = proof.Next(entry)) {
    PrintConclusion(out, entry->of);
    out.WriteBothEnd();
  }
  out.WriteBothEnd();
}

void PrintProof(Session& out, const Conclusion& chosen, const ProofList& proof) {
  out.WriteBothEnd();
  out.WriteBoth(texts::kProofFor);
  out.WriteBothLine(chosen.text());
  out.WriteBothLine(std::string(texts::kProofUnderlineLength, texts::kProofUnderline));
  out.WriteBothEnd();
  PrintProofEntries(out, proof);
}

void BuildProof(Session& session, const Conclusion& chosen) {
  Console& screen = session.Screen();
  screen.Clear();
  screen.Write(texts::kWorking);
  ProofList proof;
  session.proofUnderConstruction = &proof;
  struct Forget {
    Session& session;
    ~Forget() { session.proofUnderConstruction = nullptr; }
  } forget{session};
  IndexedProofSearch search;
  CollectProof(chosen, proof, search, &screen);

  screen.EndLine();
  screen.EndLine();
  PrintProof(session, chosen, proof);
  session.Protocol().Flush();
  screen.Write(texts::kAnyKey);
  screen.EndLine();
  screen.WaitForKey();
}

}  // namespace bew
