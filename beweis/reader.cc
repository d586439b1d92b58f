#include "beweis/reader.h"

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
  Close();
  chunk_.clear();
  chunkPos_ = 0;
  offset_ = 0;
  if (inMemory_) {
    chunk_ = memory_;
    return true;
  }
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
}

void ProtocolLines::Seek(uint64_t offset) {
  if (inMemory_) {
    chunkPos_ = offset < chunk_.size() ? static_cast<size_t>(offset) : chunk_.size();
    offset_ = chunkPos_;
    return;
  }
  chunk_.clear();
  chunkPos_ = 0;
  offset_ = offset;
  if (file_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
    throw platform::FileError("cannot seek in " + name_);
  }
}

bool ProtocolLines::Refill() {
  if (!file_) return false;
  chunk_.erase(0, chunkPos_);
  chunkPos_ = 0;
  size_t had = chunk_.size();
  chunk_.resize(had + kReadChunk);
  size_t got = std::fread(chunk_.data() + had, 1, kReadChunk, file_);
  chunk_.resize(had + got);
  if (got == 0 && std::ferror(file_)) throw platform::FileError("cannot read " + name_);
  return got > 0;
}

bool ProtocolLines::Next(std::string& line) {
  while (chunk_.size() - chunkPos_ < kLookahead && Refill()) {
  }
  const size_t available = chunk_.size() - chunkPos_;
  if (available == 0) {
    line.clear();
    return false;
  }
  const char* view = chunk_.data() + chunkPos_;
  const size_t window = available < kLookahead ? available : kLookahead;
  const void* lf = std::memchr(view, '\n', window);
  size_t length, consumed;
  if (lf) {
    size_t end = static_cast<size_t>(static_cast<const char*>(lf) - view);
    length = end > 0 && view[end - 1] == '\r' ? end - 1 : end;
    consumed = end + 1;
    if (length > kMaxLineLength) length = consumed = kMaxLineLength;
  } else if (available > kMaxLineLength) {
    length = consumed = kMaxLineLength;
  } else {
    length = consumed = available;  // the last line of the file, without line end
  }
  line.assign(view, length);
  chunkPos_ += consumed;
  offset_ += consumed;
  return true;
}

// ---- ProtocolReader ---------------------------------------------------------------------------

namespace {

enum class EntryKind { kOther, kNaming, kVelLink, kEtLink, kIndividual, kPremises, kFinding, kRule };

bool Has(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// The line from a zero-based offset on; empty when the line is shorter.
std::string_view From(std::string_view line, size_t offset) {
  return offset < line.size() ? line.substr(offset) : std::string_view();
}

// The first kind that matches, in the order in which the entries are told apart. Most lines
// hold none of the texts: a few shorter texts that every key contains rule them out first.
EntryKind Classify(std::string_view line) {
  if (line.size() < 8) return EntryKind::kOther;  // the shortest key has eight characters
  const bool naming = Has(line, "HEISST: ");
  const bool input = !naming && Has(line, "Eingabe Nr. ");
  const bool individual = Has(line, " ist ein Individuum");
  const bool heading = Has(line, "Die ");
  const bool rule = Has(line, "Regel ");
  if (!naming && !input && !individual && !heading && !rule && !Has(line, "' sind totalidentisch.")) {
    return EntryKind::kOther;
  }
  if (naming) return EntryKind::kNaming;
  if (input && Has(line, "VEL-Eingabe Nr. ")) return EntryKind::kVelLink;
  if (input && Has(line, "ET-Eingabe Nr. ")) return EntryKind::kEtLink;
  if (individual && Has(line, "Begriff ")) return EntryKind::kIndividual;
  if (heading && Has(line, "Die PRÄMISSEN:"_cp)) return EntryKind::kPremises;
  if ((heading && Has(line, "Die Begriffslage ist widersprüchlich !"_cp)) || Has(line, "' sind totalidentisch.") ||
      (individual && Has(line, "' ist ein Individuum."))) {
    return EntryKind::kFinding;
  }
  if (rule && (Has(line, "ach Regel ") || Has(line, "Nach VEL-Regel ") || Has(line, "Nach ET-Regel "))) {
    return EntryKind::kRule;
  }
  return EntryKind::kOther;
}

constexpr size_t kReasonPrefix = 7;  // "weil:  " and "und:   "
// The underline of a finding after its conclusion line is at least this long.
constexpr std::string_view kUnderline = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
static_assert(kUnderline.size() == 39);

class RunReader {
 public:
  RunReader(ProtocolLines& file, ConclusionList& list) : file_(file), list_(list) {}

  void ReadEntries() {
    std::string line;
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
  std::string& NextLine(std::string& into) {
    file_.Next(into);
    return into;
  }
  void SkipLine() { file_.Next(skipped_); }

  Conclusion* PushStatement(std::string rule, std::string text) {
    auto* conclusion = new Conclusion(std::move(rule), std::move(text));
    list_.Push(conclusion);
    return conclusion;
  }

  Conclusion* PushPremise(std::string text) {
    auto* premise = new Conclusion(std::string(), std::move(text));
    premise->reasons.Append(new ReasonLink(nullptr));
    list_.Push(premise);
    return premise;
  }

  void PushResting(std::string rule, std::string text, const Conclusion* on) {
    auto* conclusion = new Conclusion(std::move(rule), std::move(text));
    conclusion->reasons.Append(new ReasonLink(on));
    list_.Push(conclusion);
  }

  void ReadNaming(const std::string& line) {
    Dot();
    std::string name(From(line, 8));
    PushStatement(std::string(), "Alle '" + name + "' sind '" + name + "'.");
  }

  void ReadLink(const std::string& line, std::string_view kind) {
    Dot();
    // Without "heißt:" there is no name to take: the premise names the empty concept.
    size_t mark = line.find("heißt:"_cp);
    std::string name(mark == std::string::npos ? std::string_view() : From(line, mark + 7));
    const Conclusion* premise = PushPremise(name + std::string(kind));
    PushResting(std::string(), NextLine(other_), premise);
    PushResting(std::string(), NextLine(other_), premise);
  }

  void ReadIndividual(const std::string& line) {
    Dot();
    const Conclusion* premise = PushPremise(std::string(From(line, 8)) + ".");
    const std::string& next = NextLine(other_);
    // Without a colon the line holds no sentence to take: the statement stays empty.
    size_t colon = next.find(':');
    PushResting("Nach Regel 6.1a", std::string(colon == std::string::npos ? std::string_view() : From(next, colon + 2)),
                premise);
  }

  void ReadPremises() {
    Dot();
    SkipLine();
    SkipLine();
    for (const std::string& line = NextLine(other_); !line.empty(); NextLine(other_)) {
      if (Has(line, "Diese Prämisse wurde zurückgenommen:"_cp)) continue;
      PushPremise(line);
    }
  }

  void ReadFinding(const std::string& line) {
    Dot();
    auto finding = std::make_unique<Conclusion>(std::string(), line);
    SkipLine();
    for (const std::string& reason = NextLine(other_); !reason.empty(); NextLine(other_)) {
      // A reason of a finding without an earlier statement is dropped.
      if (const Conclusion* target = list_.FindConclusion(From(reason, kReasonPrefix))) {
        finding->reasons.Append(new ReasonLink(target));
      }
    }
    list_.Push(finding.release());
  }

  void ReadRule(const std::string& line) {
    Dot();
    // Held aside until its reasons are found: they are looked up among the earlier statements.
    auto entry = std::make_unique<Conclusion>(line, std::string());
    SkipLine();
    std::string conclusion = NextLine(other_);
    std::string consequence;
    bool finding = false;
    for (std::string_view marker : {std::string_view("' ist inhaltsleer"), "' ist widersprüchlich"_cp}) {
      size_t at = conclusion.find(marker);
      if (at == std::string::npos) continue;
      size_t end = at + marker.size();
      consequence = From(conclusion, end + 11);
      conclusion.resize(end);
      finding = true;
      break;
    }
    entry->text = std::move(conclusion);
    const std::string& reason = NextLine(other_);
    if (Has(reason, kUnderline)) NextLine(other_);
    for (; !reason.empty(); NextLine(other_)) {
      std::string_view sentence = From(reason, kReasonPrefix);
      const Conclusion* target = list_.FindConclusion(sentence);
      if (!target) Fatal(std::string(sentence));
      entry->reasons.Append(new ReasonLink(target));
    }
    const std::string text = entry->text;
    list_.Push(entry.release());
    if (!finding) return;
    Dot();
    const Conclusion* found = list_.FindConclusion(text);
    if (!found) Fatal(text);
    PushResting("Nach Regel 4.2", consequence, found);
  }

  void Dot() { Screen().Write("."); }

  [[noreturn]] void Fatal(const std::string& sentence) {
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
  std::string other_, skipped_;  // line buffers that keep their memory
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
  bool found = false, complete = false;
  uint64_t runStart = 0;
  std::string line;
  while (file.Next(line)) {
    platform::ThrowIfInterrupted();
    if (Has(line, "Datum und Uhrzeit")) {
      screen.Write(".");
      runStart = file.Offset();
      found = complete = true;
    }
    if (Has(line, "( unprotokolliert )")) complete = false;
  }
  if (!found || !complete || !file.Reopen()) return Refuse(file);
  file.Seek(runStart);
  RunReader(file, list).ReadEntries();
  screen.EndLine();
  file.Close();
  return ReadOutcome::kRead;
}

}  // namespace bew
