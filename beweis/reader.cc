#include "beweis/reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "beweis/texts.h"
#include "platform/signals.h"
#include "platform/textfile.h"

namespace bew {

// ---- ProtocolLines ----------------------------------------------------------------------------

namespace {

// The offset of the first LF among the first `window` of `available` bytes, or `window`. Sixteen
// bytes a step where SSE2 is at hand, else eight: for lines of some 30 bytes a call of memchr for
// each took a tenth of the reading of the benchmark's protocol.
size_t FindLineFeed(const char* bytes, size_t window, size_t available) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  for (; i < window && i + 16 <= available; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const unsigned marked = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeeds)));
    if (marked) return std::min(window, i + static_cast<size_t>(std::countr_zero(marked)));
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    constexpr uint64_t kLineFeeds = kOnes * '\n';
    for (; i < window && i + 8 <= available; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      const uint64_t x = word ^ kLineFeeds;
      // The lowest marked byte is the first LF; bytes behind it may be marked wrongly.
      const uint64_t marked = (x - kOnes) & ~x & kHigh;
      if (marked) return std::min(window, i + static_cast<size_t>(std::countr_zero(marked) / 8));
    }
  }
  for (; i < window; ++i) {
    if (bytes[i] == '\n') return i;
  }
  return window;
}

}  // namespace

bool ProtocolLines::Open(platform::Disk& disk, const std::string& name) {
  Close();
  name_ = name;
  // A regular file only: a FIFO is never waited on. The disk's shared lock lasts until the file
  // is read and closed.
  platform::Opened<platform::BlockReader> opened = disk.OpenWhole(platform::SystemPath(name_));
  file_ = std::move(opened.file);
  failure_ = std::move(opened.failure);
  if (!file_) return false;
  snapshot_ = file_->Size();
  atEnd_ = snapshot_ == 0;
  return true;
}

bool ProtocolLines::Open(const std::string& name) {
  platform::RealDisk disk;
  return Open(disk, name);
}

void ProtocolLines::OpenBytes(std::string bytes) {
  Close();
  buffer_ = std::move(bytes);
  snapshot_ = buffer_.size();
}

void ProtocolLines::Close() {
  file_.reset();
  watchedCount_ = 0;
  std::fill(std::begin(holds_), std::end(holds_), false);
  held_ = false;
  nextSighting_ = UINT64_MAX;
  std::string().swap(buffer_);
  start_ = 0;
  begin_ = 0;
  snapshot_ = 0;
  atEnd_ = true;
}

void ProtocolLines::FillAhead(size_t bytes) {
  if (atEnd_ || buffer_.size() - begin_ >= bytes) return;
  // What lies behind the offset is done with: the rest moves to the front.
  buffer_.erase(0, begin_);
  start_ += begin_;
  begin_ = 0;
  try {
    while (buffer_.size() < bytes && !atEnd_) {
      const size_t piece = static_cast<size_t>(std::min<uint64_t>(readChunk_, snapshot_ - start_ - buffer_.size()));
      const size_t had = buffer_.size();
      buffer_.resize(had + piece);
      const size_t got = file_->Read(buffer_.data() + had, piece);
      buffer_.resize(had + got);
      // Shorter than when it was opened: what there is.
      if (got == 0 || start_ + buffer_.size() >= snapshot_) atEnd_ = true;
    }
  } catch (const platform::FileError& failure) {
    throw platform::FileError(failure.Path(), failure.Error(), "cannot read " + name_);
  }
  Search();
}

void ProtocolLines::Watch(std::initializer_list<std::string_view> texts) {
  watchedCount_ = 0;
  for (std::string_view text : texts) {
    if (watchedCount_ < kWatched) watched_[watchedCount_++].text = text;
  }
  ForgetSightings();
}

void ProtocolLines::ForgetSightings() {
  for (size_t i = 0; i < watchedCount_; ++i) {
    watched_[i].searched = Offset();
    watched_[i].sightings.clear();
    watched_[i].next = 0;
    holds_[i] = false;
  }
  held_ = false;
  nextSighting_ = UINT64_MAX;
  Search();
}

void ProtocolLines::Search() {
  const uint64_t end = start_ + buffer_.size();
  const std::string_view bytes(buffer_);
  for (size_t i = 0; i < watchedCount_; ++i) {
    Watched& w = watched_[i];
    if (w.text.empty()) continue;
    // What began before the buffer lies in lines already read.
    const uint64_t from = std::max(w.searched, start_);
    if (from + w.text.size() > end) continue;
    for (size_t at = bytes.find(w.text, static_cast<size_t>(from - start_)); at != std::string_view::npos;
         at = bytes.find(w.text, at + 1)) {
      w.sightings.push_back(start_ + at);
    }
    // A text that begins further on is not yet read whole.
    w.searched = end + 1 - w.text.size();
  }
  nextSighting_ = NextSighting();
}

void ProtocolLines::Mark(size_t from, size_t length, size_t consumed) {
  const uint64_t line = start_ + from;
  held_ = false;
  for (size_t i = 0; i < watchedCount_; ++i) {
    Watched& w = watched_[i];
    bool holds = false;
    // A text counts only within one line piece, not across its end or a cut.
    for (; w.next < w.sightings.size() && w.sightings[w.next] < line + consumed; ++w.next) {
      const uint64_t at = w.sightings[w.next];
      holds = holds || (at >= line && at + w.text.size() <= line + length);
    }
    if (w.next == w.sightings.size()) {
      w.sightings.clear();
      w.next = 0;
    }
    holds_[i] = holds;
    held_ = held_ || holds;
  }
  nextSighting_ = NextSighting();
}

uint64_t ProtocolLines::NextSighting() const {
  uint64_t next = UINT64_MAX;
  for (size_t i = 0; i < watchedCount_; ++i) {
    const Watched& w = watched_[i];
    if (w.next < w.sightings.size()) next = std::min(next, w.sightings[w.next]);
  }
  return next;
}

std::string_view ProtocolLines::Bytes() {
  Seek(0);
  FillAhead(static_cast<size_t>(snapshot_));
  return std::string_view(buffer_).substr(begin_);
}

void ProtocolLines::Seek(uint64_t offset) {
  offset = std::min(offset, snapshot_);
  if (offset >= start_ && offset - start_ <= buffer_.size()) {
    begin_ = static_cast<size_t>(offset - start_);
    ForgetSightings();
    return;
  }
  // Outside the buffer: only a file's bytes are read in blocks.
  try {
    file_->Seek(offset);
  } catch (const platform::FileError& failure) {
    throw platform::FileError(failure.Path(), failure.Error(), "cannot read " + name_);
  }
  buffer_.clear();
  start_ = offset;
  begin_ = 0;
  atEnd_ = offset >= snapshot_;
  ForgetSightings();
}

bool ProtocolLines::Next(std::string_view& line) {
  // Enough for the longest line plus CR LF: everything the line splitter looks at at once.
  constexpr size_t kWindow = kMaxLineLength + 2;
  // Most lines lie in the bytes read already: no call for them.
  if (!atEnd_ && buffer_.size() - begin_ < kWindow) FillAhead(kWindow);
  const size_t available = buffer_.size() - begin_;
  if (available == 0) {
    line = std::string_view();
    return false;
  }
  const char* view = buffer_.data() + begin_;
  const size_t window = std::min(available, kWindow);
  const size_t end = FindLineFeed(view, window, available);
  size_t length, consumed;
  if (end < window) {
    length = end > 0 && view[end - 1] == '\r' ? end - 1 : end;
    consumed = end + 1;
    if (length > kMaxLineLength) length = consumed = kMaxLineLength;
  } else {
    // A piece of a longer line, or the last line of the file without line end.
    length = consumed = std::min(available, kMaxLineLength);
  }
  line = std::string_view(view, length);
  if (start_ + begin_ + consumed > nextSighting_) {
    Mark(begin_, length, consumed);
  } else if (held_) {
    std::fill(std::begin(holds_), std::end(holds_), false);
    held_ = false;
  }
  begin_ += consumed;
  return true;
}

bool ProtocolLines::Next(std::string& line) {
  std::string_view view;
  bool got = Next(view);
  line.assign(view);
  return got;
}

// ---- FindLastRun ------------------------------------------------------------------------------

namespace {

// The watched texts of a protocol.
constexpr size_t kDateText = 0;
constexpr size_t kUnprotocolledText = 1;

void WatchRunTexts(ProtocolLines& file) { file.Watch({texts::kRunStart, texts::kUnprotocolled}); }

}  // namespace

LastRun FindLastRun(ProtocolLines& file, const std::function<void()>& onDateLine) {
  file.Seek(0);
  WatchRunTexts(file);
  LastRun run;
  bool unprotocolled = false;
  std::string_view line;
  for (uint64_t start = file.Offset(); file.Next(line); start = file.Offset()) {
    platform::ThrowIfInterrupted();
    if (file.Holds(kDateText)) {
      run = LastRun{true, false, start};
      unprotocolled = false;
      onDateLine();
    }
    unprotocolled = unprotocolled || file.Holds(kUnprotocolledText);
  }
  run.complete = run.found && !unprotocolled;
  return run;
}

// ---- ProtocolReader ---------------------------------------------------------------------------

namespace {

enum class EntryKind { kOther, kNaming, kVelLink, kEtLink, kIndividual, kPremises, kFinding, kRule };

bool Has(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// The line from a zero-based offset on; empty when the line is shorter.
std::string_view From(std::string_view line, size_t offset) {
  return offset < line.size() ? line.substr(offset) : std::string_view();
}

// Every key told apart before the rules holds one of these characters; a line with none of them
// can only be a rule's (or nothing), and most lines looked at are rule lines: one look at each
// byte instead of a search for every key.
constexpr std::string_view kMarks = ":-I!'";

constexpr bool HoldsMark(std::string_view key) { return key.find_first_of(kMarks) != std::string_view::npos; }
constexpr bool AllHoldMark(std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    if (!HoldsMark(key)) return false;
  }
  return true;
}
static_assert(AllHoldMark({texts::kNamingKey, texts::kVelLinkKey, texts::kEtLinkKey, texts::kIndividualKey,
                           texts::kPremisesKey, texts::kFindingKeys[0], texts::kFindingKeys[1], texts::kFindingKeys[2],
                           texts::kRuleKeys[1], texts::kRuleKeys[2]}));
static_assert(std::size(texts::kFindingKeys) == 3 && std::size(texts::kRuleKeys) == 3);

struct MarkTable {
  bool marked[256] = {};
  constexpr MarkTable() {
    for (char c : kMarks) marked[static_cast<unsigned char>(c)] = true;
  }
};
constexpr MarkTable kMarkTable;

bool HasMark(std::string_view line) {
  size_t i = 0;
#ifdef __SSE2__
  static_assert(kMarks.size() == 5);
  // Sixteen bytes a step, the last step back to end with the line: the look at each byte in turn
  // was a twentieth of the reading of the benchmark's protocol.
  if (line.size() >= 16) {
    const __m128i marks[] = {_mm_set1_epi8(kMarks[0]), _mm_set1_epi8(kMarks[1]), _mm_set1_epi8(kMarks[2]),
                             _mm_set1_epi8(kMarks[3]), _mm_set1_epi8(kMarks[4])};
    for (size_t at = 0;; at += 16) {
      if (at + 16 > line.size()) at = line.size() - 16;
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
      __m128i found = _mm_cmpeq_epi8(bytes, marks[0]);
      for (size_t m = 1; m < 5; ++m) found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, marks[m]));
      if (_mm_movemask_epi8(found) != 0) return true;
      if (at + 16 == line.size()) return false;
    }
  }
#endif
  bool any = false;
  for (; i < line.size(); ++i) any |= kMarkTable.marked[static_cast<unsigned char>(line[i])];
  return any;
}

// The first kind that matches, in the order in which the entries are told apart.
EntryKind Classify(std::string_view line) {
  if (line.size() < 8) return EntryKind::kOther;  // the shortest key has eight characters
  if (!HasMark(line)) return Has(line, texts::kRuleKeys[0]) ? EntryKind::kRule : EntryKind::kOther;
  auto hasAny = [line](const auto& keys) {
    return std::any_of(std::begin(keys), std::end(keys), [line](std::string_view key) { return Has(line, key); });
  };
  if (Has(line, texts::kNamingKey)) return EntryKind::kNaming;
  if (Has(line, texts::kVelLinkKey)) return EntryKind::kVelLink;
  if (Has(line, texts::kEtLinkKey)) return EntryKind::kEtLink;
  if (Has(line, texts::kIndividualKey) && Has(line, texts::kConceptKey)) return EntryKind::kIndividual;
  if (Has(line, texts::kPremisesKey)) return EntryKind::kPremises;
  if (hasAny(texts::kFindingKeys)) return EntryKind::kFinding;
  if (hasAny(texts::kRuleKeys)) return EntryKind::kRule;
  return EntryKind::kOther;
}

constexpr size_t kReasonPrefix = 7;  // "weil:  " and "und:   "
// The underline of a finding after its conclusion line is at least this long.
constexpr std::string_view kUnderline = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
static_assert(kUnderline.size() == 39);
constexpr std::string_view kMarksBegin = "' ist ";
static_assert(texts::kEmptyMark.starts_with(kMarksBegin) && texts::kContradictoryMark.starts_with(kMarksBegin));

// Lines are views into the file's buffer, valid until the next line is read: whatever an entry
// keeps of a line is copied before it reads on.
class RunReader {
 public:
  RunReader(ProtocolLines& file, ConclusionList& list, Console& progress)
      : file_(file), list_(list), progress_(progress) {}

  /// Reads the whole file; each date line starts the list over. An entry of a run that turns
  /// out incomplete, or that follows a reason without an earlier statement, is not read.
  void ReadRuns() {
    file_.Seek(0);
    WatchRunTexts(file_);
    std::string_view line;
    while (Take(line)) {
      platform::ThrowIfInterrupted();
      if (startOver_) StartOver();
      if (!found_ || unprotocolled_ || broken_ || line.empty()) continue;
      switch (Classify(line)) {
        case EntryKind::kNaming: ReadNaming(line); break;
        case EntryKind::kVelLink: ReadLink(line, texts::kVelConcept); break;
        case EntryKind::kEtLink: ReadLink(line, texts::kEtConcept); break;
        case EntryKind::kIndividual: ReadIndividual(line); break;
        case EntryKind::kPremises: ReadPremises(); break;
        case EntryKind::kFinding: ReadFinding(line); break;
        case EntryKind::kRule: ReadRule(line); break;
        case EntryKind::kOther: break;
      }
      if (startOver_) StartOver();
    }
  }

  bool Found() const { return found_; }
  bool Unprotocolled() const { return unprotocolled_; }
  std::optional<std::string>& BrokenAt() { return broken_; }
  /// The dots of the entries of the run read.
  uint64_t EntryDots() const { return entryDots_; }

 private:
  // The next line; a date line is a run's start and is no line of an entry: it comes as an
  // empty line, after which an entry reads nothing more.
  bool Take(std::string_view& line) {
    if (!file_.Next(line)) return false;
    if (file_.Holds(kDateText)) {
      progress_.Write(texts::kProgressDot);
      found_ = true;
      unprotocolled_ = false;
      startOver_ = true;
    }
    if (file_.Holds(kUnprotocolledText)) unprotocolled_ = true;
    if (startOver_) line = std::string_view();
    return true;
  }

  void StartOver() {
    list_.Clear();
    list_.Expect(file_.Size() - file_.Offset());
    broken_.reset();
    entryDots_ = 0;
    startOver_ = false;
  }

  // After the end of the file, or of the run: an empty line.
  std::string_view NextLine() {
    std::string_view line;
    if (!startOver_) Take(line);
    return line;
  }

  // The texts joined in a buffer that keeps its memory.
  std::string_view Joined(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {},
                          std::string_view e = {}) {
    joined_.clear();
    joined_.append(a).append(b).append(c).append(d).append(e);
    return joined_;
  }

  const Conclusion* PushPremise(std::string_view text) { return list_.Add(std::string_view(), text, {nullptr}); }

  void PushResting(std::string_view rule, std::string_view text, const Conclusion* on) { list_.Add(rule, text, {on}); }

  void ReadNaming(std::string_view line) {
    Dot();
    std::string_view name = From(line, 8);
    list_.Add(std::string_view(), Joined(texts::kNamingAll, name, texts::kNamingAre, name, texts::kNamingEnd), {});
  }

  void ReadLink(std::string_view line, std::string_view kind) {
    Dot();
    // Without "heißt:" there is no name to take: the premise names the empty concept.
    size_t mark = line.find(texts::kLinkName);
    std::string_view name = mark == std::string_view::npos ? std::string_view() : From(line, mark + texts::kLinkName.size() + 1);
    const Conclusion* premise = PushPremise(Joined(name, kind));
    PushResting(std::string_view(), NextLine(), premise);
    PushResting(std::string_view(), NextLine(), premise);
  }

  void ReadIndividual(std::string_view line) {
    Dot();
    const Conclusion* premise = PushPremise(Joined(From(line, 8), "."));
    std::string_view next = NextLine();
    // Without a colon the line holds no sentence to take: the statement stays empty.
    size_t colon = next.find(':');
    std::string_view sentence = colon == std::string_view::npos ? std::string_view() : From(next, colon + 2);
    PushResting(texts::kIndividualRule, sentence, premise);
  }

  void ReadPremises() {
    Dot();
    NextLine();
    NextLine();
    for (std::string_view line = NextLine(); !line.empty(); line = NextLine()) {
      if (Has(line, texts::kWithdrawn)) continue;
      PushPremise(line);
    }
  }

  void ReadFinding(std::string_view line) {
    Dot();
    text_.assign(line);
    NextLine();
    reasons_.clear();
    for (std::string_view reason = NextLine(); !reason.empty(); reason = NextLine()) {
      // A reason of a finding without an earlier statement is dropped.
      if (const Conclusion* target = list_.FindConclusion(From(reason, kReasonPrefix))) reasons_.push_back(target);
    }
    list_.Add(std::string_view(), text_, reasons_);
  }

  void ReadRule(std::string_view line) {
    Dot();
    rule_.assign(line);
    NextLine();
    std::string_view conclusion = NextLine();
    consequence_.clear();
    bool finding = false;
    // Both marks begin alike: most conclusions are told to hold neither by one search.
    const bool marked = Has(conclusion, kMarksBegin);
    for (std::string_view marker : {texts::kEmptyMark, texts::kContradictoryMark}) {
      if (!marked) break;
      size_t at = conclusion.find(marker);
      if (at == std::string_view::npos) continue;
      size_t end = at + marker.size();
      consequence_.assign(From(conclusion, end + 11));
      conclusion = conclusion.substr(0, end);
      finding = true;
      break;
    }
    // Held aside until its reasons are found: they are looked up among the earlier statements.
    text_.assign(conclusion);
    list_.Foresee(text_);
    reasons_.clear();
    std::string_view reason = NextLine();
    if (reason.size() >= kUnderline.size() && Has(reason, kUnderline)) reason = NextLine();
    for (; !reason.empty(); reason = NextLine()) {
      std::string_view sentence = From(reason, kReasonPrefix);
      const Conclusion* target = list_.FindConclusion(sentence);
      if (!target) return Broken(sentence);
      reasons_.push_back(target);
    }
    const Conclusion* pushed = list_.Add(rule_, text_, reasons_);
    if (!finding) return;
    Dot();
    const Conclusion* found = list_.FindConclusion(pushed->text());
    if (!found) return Broken(pushed->text());
    PushResting(texts::kFindingRule, consequence_, found);
  }

  void Dot() { ++entryDots_; }

  void Broken(std::string_view sentence) { broken_.emplace(sentence); }

  ProtocolLines& file_;
  ConclusionList& list_;
  Console& progress_;
  bool found_ = false;          // a date line was read
  bool unprotocolled_ = false;  // the run read holds "( unprotokolliert )"
  bool startOver_ = false;      // a date line ended the entry being read
  uint64_t entryDots_ = 0;
  std::optional<std::string> broken_;
  std::string rule_, text_, consequence_, joined_;  // buffers that keep their memory
  std::vector<const Conclusion*> reasons_;
};

constexpr size_t kDotsAtOnce = 1024;
static_assert(texts::kProgressDot.size() == 1);

}  // namespace

ReadResult ProtocolReader(ProtocolLines& file, ConclusionList& list, Console& progress) {
  RunReader reader(file, list, progress);
  reader.ReadRuns();
  file.Close();
  if (!reader.Found() || reader.Unprotocolled()) {
    list.Clear();
    return ReadResult{ReadOutcome::kRefused, {}};
  }
  // Only now is the run known to be the last: its dots follow those of the date lines.
  // In runs of dots: one write for each would cost more than the reading of many an entry.
  const std::string dots(kDotsAtOnce, texts::kProgressDot[0]);
  for (uint64_t left = reader.EntryDots(); left > 0;) {
    const size_t now = static_cast<size_t>(std::min<uint64_t>(left, kDotsAtOnce));
    progress.Write(std::string_view(dots).substr(0, now));
    left -= now;
  }
  if (std::optional<std::string>& broken = reader.BrokenAt()) return ReadResult{ReadOutcome::kBroken, std::move(*broken)};
  return ReadResult{ReadOutcome::kRead, {}};
}

}  // namespace bew
