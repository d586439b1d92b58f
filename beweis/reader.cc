#include "beweis/reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include "beweis/texts.h"
#include "platform/signals.h"
#include "platform/textfile.h"

namespace bew {

// ---- ProtocolLines ----------------------------------------------------------------------------

bool ProtocolLines::Open(platform::Disk& disk, const std::string& name) {
  Close();
  name_ = name;
  // A regular file only: a FIFO is never waited on. The disk's shared lock lasts until the file
  // is loaded.
  platform::Opened<platform::BlockReader> opened = disk.OpenWhole(platform::SystemPath(name_));
  file_ = std::move(opened.file);
  failure_ = std::move(opened.failure);
  if (!file_) return false;
  snapshot_ = file_->Size();
  return true;
}

bool ProtocolLines::Open(const std::string& name) {
  platform::RealDisk disk;
  return Open(disk, name);
}

void ProtocolLines::OpenBytes(std::string bytes) {
  Close();
  bytes_ = std::move(bytes);
}

void ProtocolLines::Close() {
  file_.reset();
  std::string().swap(bytes_);
  offset_ = 0;
}

void ProtocolLines::Load() {
  if (!file_) return;
  // Room for the whole file at once where its size is known: growing the buffer took a fifth
  // of the reading.
  bytes_.reserve(static_cast<size_t>(snapshot_));
  std::unique_ptr<platform::BlockReader> file = std::move(file_);
  try {
    for (size_t got = 1; got > 0 && bytes_.size() < snapshot_;) {
      const size_t had = bytes_.size();
      const size_t piece = static_cast<size_t>(std::min<uint64_t>(readChunk_, snapshot_ - had));
      bytes_.resize(had + piece);
      got = file->Read(bytes_.data() + had, piece);
      bytes_.resize(had + got);
    }
  } catch (const platform::FileError& failure) {
    throw platform::FileError(failure.Path(), failure.Error(), "cannot read " + name_);
  }
}

std::string_view ProtocolLines::Bytes() {
  Load();
  return bytes_;
}

void ProtocolLines::Seek(uint64_t offset) {
  Load();
  offset_ = offset < bytes_.size() ? static_cast<size_t>(offset) : bytes_.size();
}

bool ProtocolLines::Next(std::string_view& line) {
  if (file_) Load();
  const size_t available = bytes_.size() - offset_;
  if (available == 0) {
    line = std::string_view();
    return false;
  }
  const char* view = bytes_.data() + offset_;
  // Enough for the longest line plus CR LF: everything the line splitter looks at at once.
  const size_t window = std::min(available, kMaxLineLength + 2);
  const void* lf = std::memchr(view, '\n', window);
  size_t length, consumed;
  if (lf) {
    const size_t end = static_cast<size_t>(static_cast<const char*>(lf) - view);
    length = end > 0 && view[end - 1] == '\r' ? end - 1 : end;
    consumed = end + 1;
    if (length > kMaxLineLength) length = consumed = kMaxLineLength;
  } else {
    // A piece of a longer line, or the last line of the file without line end.
    length = consumed = std::min(available, kMaxLineLength);
  }
  line = std::string_view(view, length);
  offset_ += consumed;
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

// Where a text was last seen: the start of the line piece that held it.
struct Sighting {
  bool found = false;
  uint64_t piece = 0;
};

// Every line piece that holds the text, in order: `onPiece` runs once for each. The text is
// searched in the whole file, its line looked up only where it stands.
template <class OnPiece>
Sighting FindPieces(std::string_view bytes, std::string_view text, OnPiece onPiece) {
  Sighting seen;
  size_t lineStart = 0, looked = 0;  // line ends before `looked` are accounted for
  for (size_t at = bytes.find(text); at != std::string_view::npos; at = bytes.find(text, at + 1)) {
    platform::ThrowIfInterrupted();
    if (const void* lf = ::memrchr(bytes.data() + looked, '\n', at - looked)) {
      lineStart = static_cast<size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
    }
    looked = at;
    // A line is cut into pieces every kMaxLineLength characters from its start; the text counts
    // only inside one piece.
    const size_t piece = (at - lineStart) / kMaxLineLength;
    if ((at + text.size() - 1 - lineStart) / kMaxLineLength != piece) continue;
    const uint64_t pieceStart = lineStart + piece * kMaxLineLength;
    if (seen.found && seen.piece == pieceStart) continue;
    seen = Sighting{true, pieceStart};
    onPiece();
  }
  return seen;
}

}  // namespace

LastRun FindLastRun(ProtocolLines& file, const std::function<void()>& onDateLine) {
  const std::string_view bytes = file.Bytes();
  const Sighting date = FindPieces(bytes, texts::kRunStart, onDateLine);
  const Sighting unprotocolled = FindPieces(bytes, texts::kUnprotocolled, [] {});
  LastRun run;
  run.found = date.found;
  run.dateLine = date.piece;
  run.complete = run.found && !(unprotocolled.found && unprotocolled.piece >= run.dateLine);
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

// The first kind that matches, in the order in which the entries are told apart.
EntryKind Classify(std::string_view line) {
  if (line.size() < 8) return EntryKind::kOther;  // the shortest key has eight characters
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

// Lines are views into the file's buffer, valid until the next line is read: whatever an entry
// keeps of a line is copied before it reads on.
class RunReader {
 public:
  RunReader(ProtocolLines& file, ConclusionList& list, Console& progress)
      : file_(file), list_(list), progress_(progress) {}

  /// Reads to the end of the file, or to the first reason without an earlier statement: its
  /// sentence then.
  std::optional<std::string> ReadEntries() {
    std::string_view line;
    while (!broken_ && file_.Next(line)) {
      platform::ThrowIfInterrupted();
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
    }
    return std::move(broken_);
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
    premise->reasons.Append(nullptr);
    list_.Push(premise);
    return premise;
  }

  void PushResting(std::string_view rule, std::string_view text, const Conclusion* on) {
    auto* conclusion = new Conclusion(rule, text);
    conclusion->reasons.Append(on);
    list_.Push(conclusion);
  }

  void ReadNaming(std::string_view line) {
    Dot();
    std::string_view name = From(line, 8);
    list_.Push(new Conclusion(std::string_view(), Joined(texts::kNamingAll, name, texts::kNamingAre, name, texts::kNamingEnd)));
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
    auto finding = std::make_unique<Conclusion>(std::string_view(), line);
    NextLine();
    for (std::string_view reason = NextLine(); !reason.empty(); reason = NextLine()) {
      // A reason of a finding without an earlier statement is dropped.
      if (const Conclusion* target = list_.FindConclusion(From(reason, kReasonPrefix))) {
        finding->reasons.Append(target);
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
    for (std::string_view marker : {texts::kEmptyMark, texts::kContradictoryMark}) {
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
    std::string_view reason = NextLine();
    if (Has(reason, kUnderline)) reason = NextLine();
    for (; !reason.empty(); reason = NextLine()) {
      std::string_view sentence = From(reason, kReasonPrefix);
      const Conclusion* target = list_.FindConclusion(sentence);
      if (!target) return Broken(sentence);
      entry->reasons.Append(target);
    }
    const Conclusion* pushed = entry.get();
    list_.Push(entry.release());
    if (!finding) return;
    Dot();
    const Conclusion* found = list_.FindConclusion(pushed->text);
    if (!found) return Broken(pushed->text);
    PushResting(texts::kFindingRule, consequence_, found);
  }

  void Dot() { progress_.Write(texts::kProgressDot); }

  void Broken(std::string_view sentence) { broken_.emplace(sentence); }

  ProtocolLines& file_;
  ConclusionList& list_;
  Console& progress_;
  std::optional<std::string> broken_;
  std::string rule_, consequence_, joined_;  // buffers that keep their memory
};

}  // namespace

ReadResult ProtocolReader(ProtocolLines& file, ConclusionList& list, Console& progress) {
  const LastRun run = FindLastRun(file, [&progress] { progress.Write(texts::kProgressDot); });
  if (!run.complete) {
    file.Close();
    return ReadResult{ReadOutcome::kRefused, {}};
  }
  // The run begins with the line after the date line.
  file.Seek(run.dateLine);
  std::string_view dateLine;
  file.Next(dateLine);
  std::optional<std::string> broken = RunReader(file, list, progress).ReadEntries();
  file.Close();
  if (broken) return ReadResult{ReadOutcome::kBroken, std::move(*broken)};
  return ReadResult{ReadOutcome::kRead, {}};
}

}  // namespace bew
