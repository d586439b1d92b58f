#include "beweis/reader.h"

#include <bit>
#include <cstring>
#include <memory>

#include "beweis/session.h"
#include "platform/cp437_literal.h"
#include "platform/signals.h"

namespace bew {
using namespace platform::literals;

// ---- ProtocolLines ----------------------------------------------------------------------------

namespace {

constexpr size_t kReadChunk = 1 << 16;
// Enough for the longest line plus CR LF: everything the line splitter looks at at once.
constexpr size_t kLookahead = kMaxLineLength + 2;

// The offset of the first LF among the first `size` bytes, or `size`. Lines are short, so
// eight bytes are looked at a time here rather than by a library call.
size_t LineEnd(const char* data, size_t size) {
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kLow = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, data + i, 8);
      const uint64_t x = word ^ (kLow * '\n');
      const uint64_t lf = ~(((x & ~kHigh) + ~kHigh) | x | ~kHigh);
      if (lf) return i + static_cast<size_t>(std::countr_zero(lf)) / 8;
    }
  }
  for (; i < size; ++i) {
    if (data[i] == '\n') return i;
  }
  return size;
}

}  // namespace

ProtocolLines::~ProtocolLines() { Close(); }

bool ProtocolLines::Open(const std::string& name) {
  Close();
  name_ = name;
  inMemory_ = false;
  return Reopen();
}

void ProtocolLines::OpenBytes(std::string bytes) {
  Close();
  inMemory_ = true;
  memory_ = std::move(bytes);
  Reopen();
}

bool ProtocolLines::Reopen() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  pos_ = size_ = 0;
  offset_ = 0;
  if (inMemory_) {
    data_ = memory_.data();
    size_ = memory_.size();
    return true;
  }
  data_ = buffer_.get();
  std::string path = platform::SystemPath(name_);
  // A directory opens fine for reading on some systems but holds no lines.
  if (!platform::FileExists(path)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  char probe;
  if (std::fread(&probe, 1, 0, file_) != 0 || std::ferror(file_)) {
    Close();
    return false;
  }
  return true;
}

void ProtocolLines::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  buffer_.reset();
  capacity_ = 0;
  data_ = inMemory_ ? memory_.data() : nullptr;
  pos_ = size_ = 0;
}

void ProtocolLines::Reserve(size_t bytes) {
  if (capacity_ >= bytes) return;
  std::unique_ptr<char[]> larger(new char[bytes]);  // not cleared: only read bytes are looked at
  if (size_ > pos_) std::memcpy(larger.get(), data_ + pos_, size_ - pos_);
  size_ -= pos_;
  pos_ = 0;
  buffer_ = std::move(larger);
  capacity_ = bytes;
  data_ = buffer_.get();
}

void ProtocolLines::Seek(uint64_t offset) {
  if (inMemory_) {
    pos_ = offset < memory_.size() ? static_cast<size_t>(offset) : memory_.size();
    offset_ = pos_;
    return;
  }
  pos_ = size_ = 0;
  offset_ = offset;
  if (file_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
    throw platform::FileError("cannot seek in " + name_);
  }
}

bool ProtocolLines::Refill() {
  if (!file_) return false;
  Reserve(kReadChunk + kLookahead);
  char* buffer = buffer_.get();
  if (pos_ > 0) {
    std::memmove(buffer, buffer + pos_, size_ - pos_);
    size_ -= pos_;
    pos_ = 0;
  }
  size_t got = std::fread(buffer + size_, 1, capacity_ - size_, file_);
  if (got == 0 && std::ferror(file_)) throw platform::FileError("cannot read " + name_);
  size_ += got;
  return got > 0;
}

bool ProtocolLines::Next(std::string_view& line) {
  while (size_ - pos_ < kLookahead && Refill()) {
  }
  const size_t available = size_ - pos_;
  if (available == 0) {
    line = std::string_view();
    return false;
  }
  const char* view = data_ + pos_;
  const size_t window = available < kLookahead ? available : kLookahead;
  const size_t end = LineEnd(view, window);
  size_t length, consumed;
  if (end < window) {
    length = end > 0 && view[end - 1] == '\r' ? end - 1 : end;
    consumed = end + 1;
    if (length > kMaxLineLength) length = consumed = kMaxLineLength;
  } else if (available > kMaxLineLength) {
    length = consumed = kMaxLineLength;
  } else {
    length = consumed = available;  // the last line of the file, without line end
  }
  line = std::string_view(view, length);
  pos_ += consumed;
  offset_ += consumed;
  return true;
}

bool ProtocolLines::Next(std::string& line) {
  std::string_view view;
  bool got = Next(view);
  line.assign(view);
  return got;
}

bool ProtocolLines::NextBlock(std::string_view& block) {
  if (pos_ == size_ && file_) {
    Reserve(blockSize_);
    pos_ = size_ = 0;
    size_ = std::fread(buffer_.get(), 1, blockSize_, file_);
    if (size_ == 0 && std::ferror(file_)) throw platform::FileError("cannot read " + name_);
  }
  const size_t available = size_ - pos_;
  const size_t length = available < blockSize_ ? available : blockSize_;
  block = std::string_view(data_ + pos_, length);
  pos_ += length;
  offset_ += length;
  return length > 0;
}

// ---- FindLastRun ------------------------------------------------------------------------------

namespace {

// One text the first pass looks for, and the line it was last seen in.
class MarkerScan {
 public:
  /// `anchor` is a character of the text that is rare in protocols; candidates are found by it.
  MarkerScan(std::string_view marker, char anchor) : marker_(marker), anchor_(marker.find(anchor)) {}

  /// Every occurrence in the block that begins at `blockStart`, in order, and then the line
  /// start behind the block. `onPiece` runs for each new line piece holding the text.
  template <class OnPiece>
  void Block(std::string_view block, uint64_t blockStart, OnPiece onPiece) {
    misses_ = 0;
    size_t cursor = 0;  // line ends before it are accounted for
    for (size_t at = Find(block, 0); at != std::string_view::npos; at = Find(block, at + 1)) {
      LineStartBefore(block, blockStart, cursor, at);
      if (Hit(blockStart + at)) onPiece();
    }
    LineStartBefore(block, blockStart, cursor, block.size());
  }

  /// An occurrence that begins in the bytes before a block and ends in it: no line end lies
  /// between its start and the block, so the line start is the one known.
  bool Hit(uint64_t at) {
    // A line is cut into pieces every kMaxLineLength characters from its start; the text
    // counts only inside one piece.
    const uint64_t piece = (at - lineStart_) / kMaxLineLength;
    if ((at + marker_.size() - 1 - lineStart_) / kMaxLineLength != piece) return false;
    const uint64_t pieceStart = lineStart_ + piece * kMaxLineLength;
    const bool newPiece = !found_ || pieceStart != lastPiece_;
    found_ = true;
    lastPiece_ = pieceStart;
    return newPiece;
  }

  std::string_view Marker() const { return marker_; }
  bool Found() const { return found_; }
  uint64_t LastPiece() const { return lastPiece_; }

 private:
  // The first occurrence from `from` on. Where the anchor turns out not to be rare, the rest
  // of the block is searched for the whole text.
  size_t Find(std::string_view block, size_t from) {
    const char* data = block.data();
    const size_t size = block.size();
    const size_t length = marker_.size();
    if (from + length > size) return std::string_view::npos;
    while (misses_ < kMissesBeforeWhole) {
      const void* found = std::memchr(data + from + anchor_, marker_[anchor_], size - length + 1 - from);
      const char* anchor = static_cast<const char*>(found);
      if (!anchor) return std::string_view::npos;
      const size_t at = static_cast<size_t>(anchor - data) - anchor_;
      if (std::memcmp(data + at, marker_.data(), length) == 0) return at;
      ++misses_;
      from = at + 1;
    }
    const void* at = ::memmem(data + from, size - from, marker_.data(), length);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - data) : std::string_view::npos;
  }

  void LineStartBefore(std::string_view block, uint64_t blockStart, size_t& cursor, size_t at) {
    if (at > cursor) {
      if (const void* lf = ::memrchr(block.data() + cursor, '\n', at - cursor)) {
        lineStart_ = blockStart + static_cast<size_t>(static_cast<const char*>(lf) - block.data()) + 1;
      }
    }
    cursor = at;
  }

  static constexpr size_t kMissesBeforeWhole = 4096;

  std::string_view marker_;
  size_t anchor_;
  size_t misses_ = 0;
  uint64_t lineStart_ = 0;
  bool found_ = false;
  uint64_t lastPiece_ = 0;
};

}  // namespace

LastRun FindLastRun(ProtocolLines& file, void (*onDateLine)()) {
  MarkerScan date("Datum und Uhrzeit", 'U');
  MarkerScan unprotocolled("( unprotokolliert )", '(');
  constexpr size_t kSeam = 18;  // one less than the longer text: what may reach into a block
  static_assert(kSeam + 1 == std::string_view("( unprotokolliert )").size());
  std::string seam;  // the last kSeam bytes before the block, then the block's first ones
  uint64_t blockStart = 0;
  std::string_view block;
  while (file.NextBlock(block)) {
    platform::ThrowIfInterrupted();
    const size_t before = seam.size();
    seam.append(block.substr(0, kSeam));
    for (MarkerScan* scan : {&date, &unprotocolled}) {
      const std::string_view marker = scan->Marker();
      for (size_t at = seam.find(marker); at < before; at = seam.find(marker, at + 1)) {
        if (at + marker.size() > before && scan->Hit(blockStart - before + at) && scan == &date) onDateLine();
      }
    }
    date.Block(block, blockStart, onDateLine);
    unprotocolled.Block(block, blockStart, [] {});
    if (block.size() >= kSeam) {
      seam.assign(block.substr(block.size() - kSeam));
    } else {
      seam.resize(before);
      seam.append(block);
      if (seam.size() > kSeam) seam.erase(0, seam.size() - kSeam);
    }
    blockStart += block.size();
  }
  LastRun run;
  run.found = date.Found();
  run.dateLine = date.LastPiece();
  run.complete = run.found && !(unprotocolled.Found() && unprotocolled.LastPiece() >= run.dateLine);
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

// Characters the keys of the entries hold; a key is looked for only in a line that holds its
// characters. Most lines hold too few of them.
enum KeyChar : unsigned {
  kCharH = 1 << 0, kCharV = 1 << 1, kCharE = 1 << 2, kCharT = 1 << 3, kCharI = 1 << 4, kCharB = 1 << 5,
  kCharD = 1 << 6, kCharP = 1 << 7, kCharR = 1 << 8, kCharQuote = 1 << 9, kCharStop = 1 << 10,
};

struct KeyChars {
  constexpr KeyChars() {
    const char chars[] = {'H', 'V', 'E', 'T', 'I', 'B', 'D', 'P', 'R', '\'', '.'};
    for (unsigned i = 0; i < sizeof chars; ++i) bits[static_cast<unsigned char>(chars[i])] = uint16_t(1u << i);
  }
  /// The key characters the line holds.
  unsigned In(std::string_view line) const {
    unsigned held = 0, more = 0;  // two lanes, so that the bytes need not wait for each other
    size_t i = 0;
    for (; i + 1 < line.size(); i += 2) {
      held |= bits[static_cast<unsigned char>(line[i])];
      more |= bits[static_cast<unsigned char>(line[i + 1])];
    }
    if (i < line.size()) held |= bits[static_cast<unsigned char>(line[i])];
    return held | more;
  }
  uint16_t bits[256] = {};
};

constexpr KeyChars kKeyChars;

bool Holds(unsigned chars, unsigned wanted) { return (chars & wanted) == wanted; }

// The first kind that matches, in the order in which the entries are told apart.
EntryKind Classify(std::string_view line) {
  if (line.size() < 8) return EntryKind::kOther;  // the shortest key has eight characters
  const unsigned chars = kKeyChars.In(line);
  if (Holds(chars, kCharH) && Has(line, "HEISST: ")) return EntryKind::kNaming;
  if (Holds(chars, kCharV) && Has(line, "VEL-Eingabe Nr. ")) return EntryKind::kVelLink;
  if (Holds(chars, kCharE | kCharT) && Has(line, "ET-Eingabe Nr. ")) return EntryKind::kEtLink;
  if (Holds(chars, kCharI | kCharB) && Has(line, " ist ein Individuum") && Has(line, "Begriff ")) {
    return EntryKind::kIndividual;
  }
  if (Holds(chars, kCharD | kCharP) && Has(line, "Die PRÄMISSEN:"_cp)) return EntryKind::kPremises;
  if ((Holds(chars, kCharD | kCharB) && Has(line, "Die Begriffslage ist widersprüchlich !"_cp)) ||
      (Holds(chars, kCharQuote | kCharStop) && Has(line, "' sind totalidentisch.")) ||
      (Holds(chars, kCharQuote | kCharStop | kCharI) && Has(line, "' ist ein Individuum."))) {
    return EntryKind::kFinding;
  }
  if (Holds(chars, kCharR) &&
      (Has(line, "ach Regel ") || Has(line, "Nach VEL-Regel ") || Has(line, "Nach ET-Regel "))) {
    return EntryKind::kRule;
  }
  return EntryKind::kOther;
}

constexpr size_t kReasonPrefix = 7;  // "weil:  " and "und:   "
// The underline of a finding after its conclusion line is at least this long.
constexpr std::string_view kUnderline = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
static_assert(kUnderline.size() == 39);

// Lines are views into the file's buffer, valid until the next line is read: whatever an entry
// keeps of a line is copied before it reads on.
class RunReader {
 public:
  RunReader(ProtocolLines& file, ConclusionList& list) : file_(file), list_(list) {}

  void ReadEntries() {
    std::string_view line;
    while (file_.Next(line)) {
      platform::ThrowIfInterrupted();
      switch (Classify(line)) {
        case EntryKind::kNaming: ReadNaming(line); break;
        case EntryKind::kVelLink: ReadLink(line, " ist ein VEL-Begriff"); break;
        case EntryKind::kEtLink: ReadLink(line, " ist ein ET-Begriff"); break;
        case EntryKind::kIndividual: ReadIndividual(line); break;
        case EntryKind::kPremises: ReadPremises(); break;
        case EntryKind::kFinding: ReadFinding(line); break;
        case EntryKind::kRule: ReadRule(line); break;
        case EntryKind::kOther: break;
      }
    }
  }

 private:
  // After the end of the file: an empty line.
  std::string_view NextLine() {
    std::string_view line;
    file_.Next(line);
    return line;
  }

  // The texts joined in a buffer that keeps its memory.
  std::string_view Joined(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {},
                          std::string_view e = {}) {
    joined_.clear();
    joined_.append(a).append(b).append(c).append(d).append(e);
    return joined_;
  }

  Conclusion* PushPremise(std::string_view text) {
    auto* premise = new Conclusion(std::string_view(), text);
    premise->reasons.Append(new ReasonLink(nullptr));
    list_.Push(premise);
    return premise;
  }

  void PushResting(std::string_view rule, std::string_view text, const Conclusion* on) {
    auto* conclusion = new Conclusion(rule, text);
    conclusion->reasons.Append(new ReasonLink(on));
    list_.Push(conclusion);
  }

  void ReadNaming(std::string_view line) {
    Dot();
    std::string_view name = From(line, 8);
    list_.Push(new Conclusion(std::string_view(), Joined("Alle '", name, "' sind '", name, "'.")));
  }

  void ReadLink(std::string_view line, std::string_view kind) {
    Dot();
    // Without "heißt:" there is no name to take: the premise names the empty concept.
    size_t mark = line.find("heißt:"_cp);
    std::string_view name = mark == std::string_view::npos ? std::string_view() : From(line, mark + 7);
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
    PushResting("Nach Regel 6.1a", sentence, premise);
  }

  void ReadPremises() {
    Dot();
    NextLine();
    NextLine();
    for (std::string_view line = NextLine(); !line.empty(); line = NextLine()) {
      if (Has(line, "Diese Prämisse wurde zurückgenommen:"_cp)) continue;
      PushPremise(line);
    }
  }

  void ReadFinding(std::string_view line) {
    Dot();
    auto finding = std::make_unique<Conclusion>(std::string_view(), line);
    NextLine();
    for (std::string_view reason = NextLine(); !reason.empty(); reason = NextLine()) {
      // A reason of a finding without an earlier statement is dropped.
      if (const Conclusion* target = list_.FindConclusion(From(reason, kReasonPrefix))) {
        finding->reasons.Append(new ReasonLink(target));
      }
    }
    list_.Push(finding.release());
  }

  void ReadRule(std::string_view line) {
    Dot();
    rule_.assign(line);
    NextLine();
    std::string_view conclusion = NextLine();
    consequence_.clear();
    bool finding = false;
    for (std::string_view marker : {std::string_view("' ist inhaltsleer"), "' ist widersprüchlich"_cp}) {
      size_t at = conclusion.find(marker);
      if (at == std::string_view::npos) continue;
      size_t end = at + marker.size();
      consequence_.assign(From(conclusion, end + 11));
      conclusion = conclusion.substr(0, end);
      finding = true;
      break;
    }
    // Held aside until its reasons are found: they are looked up among the earlier statements.
    auto entry = std::make_unique<Conclusion>(rule_, conclusion);
    const uint32_t textHash = list_.Expect(conclusion);
    std::string_view reason = NextLine();
    if (Has(reason, kUnderline)) reason = NextLine();
    for (; !reason.empty(); reason = NextLine()) {
      std::string_view sentence = From(reason, kReasonPrefix);
      const Conclusion* target = list_.FindConclusion(sentence);
      if (!target) Fatal(sentence);
      entry->reasons.Append(new ReasonLink(target));
    }
    const Conclusion* pushed = entry.get();
    list_.Push(entry.release(), textHash);
    if (!finding) return;
    Dot();
    const Conclusion* found = list_.FindConclusion(pushed->text);
    if (!found) Fatal(pushed->text);
    PushResting("Nach Regel 4.2", consequence_, found);
  }

  void Dot() { Screen().Write("."); }

  [[noreturn]] void Fatal(std::string_view sentence) {
    WriteBothEnd();
    WriteBoth("Fehler bei: ");
    WriteBoth(sentence);
    WriteBothEnd();
    WriteBothEnd();
    WriteBothLine("Wenn Sie das untersuchte Protokoll nicht manipuliert haben, dann ist ein");
    WriteBothLine("ernster Fehler aufgetreten. Melden Sie sich bitte beim Programmautor !");
    WriteBothLine("Programmende <ENTER>");
    session.proofProtocol.Flush();
    Screen().WaitForKey();
    file_.Close();
    throw ProgramEnd{255};
  }

  ProtocolLines& file_;
  ConclusionList& list_;
  std::string rule_, consequence_, joined_;  // buffers that keep their memory
};

ReadOutcome Refuse(ProtocolLines& file) {
  Console& screen = Screen();
  screen.EndLine();
  screen.EndLine();
  screen.Write("Kein Protokoll vorhanden oder aber Protokoll nicht vollständig!"_cp);
  screen.EndLine();
  screen.EndLine();
  screen.Write("Weiter mit beliebiger Taste");
  screen.EndLine();
  screen.EndLine();
  screen.WaitForKey();
  file.Close();
  return ReadOutcome::kRefused;
}

}  // namespace

ReadOutcome ProtocolReader(ProtocolLines& file, ConclusionList& list) {
  Console& screen = Screen();
  screen.EndLine();
  screen.Write("Bei der Arbeit");
  const LastRun run = FindLastRun(file, [] { Screen().Write("."); });
  if (!run.complete || !file.Reopen()) return Refuse(file);
  // The run begins with the line after the date line.
  file.Seek(run.dateLine);
  std::string_view dateLine;
  file.Next(dateLine);
  RunReader(file, list).ReadEntries();
  screen.EndLine();
  file.Close();
  return ReadOutcome::kRead;
}

}  // namespace bew
