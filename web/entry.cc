// The page's way into the programs: a task as the answers typed to deduktion's dialogue, run
// whole in-process on a disk that keeps every write in memory; beweis's reader and proofs over
// the protocol that run wrote. Texts go out as UTF-8, files as their CP437 bytes in the virtual
// file system (/out/), results as JSON strings the caller frees.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE  // the native build only compiles this module
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "beweis/console.h"
#include "beweis/driver.h"
#include "beweis/lists.h"
#include "beweis/reader.h"
#include "beweis/texts.h"
#include "deduktion/core/output.h"
#include "deduktion/core/sentences.h"
#include "deduktion/core/texts.h"
#include "platform/disk.h"
#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/texts.h"
#include "modell/driver.h"
#include "modell/engine.h"
#include "modell/json.h"
#include "modell/replay.h"
#include "modell/report.h"
#include "modell/texts.h"
#include "modell/venn.h"
#include "platform/cp437.h"
#include "platform/textfile.h"
#include "platform/terminal.h"

namespace {

constexpr const char* kOutDir = "/out";
constexpr const char* kWorkDir = "/arbeit";

// ---- JSON -------------------------------------------------------------------------------------

void Quote(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

/// CP437 text as UTF-8, line by line: a line end stays a line end, not the glyph of its byte.
void Text(std::string& out, std::string_view cp437) {
  std::string utf8;
  size_t at = 0;
  for (;;) {
    const size_t end = cp437.find('\n', at);
    utf8 += platform::Cp437ToUtf8(cp437.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    utf8 += '\n';
    at = end + 1;
  }
  Quote(out, utf8);
}

char* Hand(const std::string& json) {
  char* copy = static_cast<char*>(std::malloc(json.size() + 1));
  std::memcpy(copy, json.c_str(), json.size() + 1);
  return copy;
}

/// CR LF lines as LF lines.
std::string Decoded(std::string_view bytes) {
  std::string lines;
  lines.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    lines += bytes[i];
  }
  return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    if (end == text.size() && at == end) break;
    lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// ---- deduktion --------------------------------------------------------------------------------

/// The question the dialogue waits for, told by its text: the steps the page answers itself.
const char* StopAt(std::string_view pending) {
  struct Known {
    std::string_view text;
    const char* name;
  };
  const Known known[] = {
      {ded::texts::kFieldQuestion, "felder"},
      {ded::texts::kAnotherField, "feld"},
      {ded::texts::kTranslationQuestion, "uebersetzung"},
      {ded::texts::kFollowUpQuestion, "weitere"},
      {ded::texts::kAdditionalConceptsQuestion, "zusaetzlich"},
      {ded::texts::kSaveTaskQuestion, "speichern"},
      {ded::texts::kSaveFileNamePrompt, "dateiname"},
      {ded::texts::kPremisesReallyRight, "wirklich"},
      {ded::texts::kAbortQuestion, "abbrechen"},
      {ded::texts::kMorePremises, "mehr"},
      {ded::texts::kPremisesRight, "stimmen"},
      {ded::texts::kEditingChoice, "aendern"},
      {ded::texts::kFullProtocolQuestionEnd, "protokoll"},
  };
  std::string_view tail = pending;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == ' ' || tail.back() == '?')) tail.remove_suffix(1);
  for (const Known& k : known) {
    std::string_view text = k.text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '?')) text.remove_suffix(1);
    if (tail.ends_with(text)) return k.name;
  }
  return "andere";
}

/// A question (by StopAt's name) and the answer given to it.
struct Reply {
  std::string stop, answer;
};

/// The answers, one a reading; once they are used up, the standing answers to the questions the
/// caller answers always alike; then the end of input. Where the screen stood at each reading.
class TypedAnswers : public ded::LineSource {
 public:
  TypedAnswers(std::vector<std::string> lines, std::vector<Reply> standing, const std::string& screen)
      : lines_(std::move(lines)), standing_(std::move(standing)), screen_(screen) {}
  bool ReadLine(std::string& line) override {
    previousRead_ = lastRead_;
    lastRead_ = screen_.size();
    if (next_ < lines_.size()) {
      line = lines_[next_++];
      lastWasStanding_ = false;
      return true;
    }
    const std::string_view stop = StopAt(Pending());
    // The same question asked again at once refused its standing answer (a save name of the
    // programs' own files): given again it would be refused for ever.
    if (lastWasStanding_ && !given_.empty() && given_.back().stop == stop) return false;
    for (const Reply& reply : standing_) {
      if (reply.stop != stop) continue;
      line = reply.answer;
      given_.push_back(reply);
      lastWasStanding_ = true;
      return true;
    }
    return false;
  }
  bool EchoesInput() const override { return false; }  // shown after its prompt, as a piped answer
  size_t Consumed() const { return next_; }
  /// The standing answers given, in order.
  const std::vector<Reply>& Given() const { return given_; }
  /// What the screen showed between the last two readings: the question the input ended at.
  std::string_view Pending() const {
    return std::string_view(screen_).substr(previousRead_, lastRead_ - previousRead_);
  }

 private:
  std::vector<std::string> lines_;
  std::vector<Reply> standing_;
  std::vector<Reply> given_;
  const std::string& screen_;
  size_t next_ = 0;
  bool lastWasStanding_ = false;  ///< the last reading was a standing answer
  size_t previousRead_ = 0;
  size_t lastRead_ = 0;
};

class ScreenText : public ded::Output {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  void EndLine() override { text_ += '\n'; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

/// The last lines of the screen since the last reading: the question as it stands.
std::string Question(std::string_view pending) {
  std::vector<std::string> lines = SplitLines(pending);
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
  size_t first = lines.size();
  // Back to the blank line above the question.
  while (first > 0 && lines[first - 1].find_first_not_of(' ') != std::string::npos && lines.size() - first < 8) --first;
  std::string text;
  for (size_t i = first; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? "\n" : "");
  return text;
}

void Links(std::string& out, const std::vector<ded::ConceptLink>& links) {
  out += '[';
  for (size_t i = 0; i < links.size(); ++i) {
    if (i) out += ',';
    out += "[" + std::to_string(links[i].At(1)) + "," + std::to_string(links[i].At(2)) + "," +
           std::to_string(links[i].At(3)) + "]";
  }
  out += ']';
}

/// The files of a run, as the programs would find them in their directory.
constexpr const char* kRunFiles[] = {ded::kProtocolName, ded::kJournalName, "A.MAT", "E.MAT", "D.MAT", "I.MAT"};

}  // namespace

extern "C" {

/// Runs deduktion's dialogue on the answers (UTF-8, one a line) in the working directory, whose
/// files it reads but never changes. `standing`: lines "question=answer" (the questions by
/// StopAt's names) answered so once the answers are used up. `saveAs`: the name of a task file
/// the run saves (its bytes land in /out/ beside the others).
EMSCRIPTEN_KEEPALIVE char* kv_run(const char* answersUtf8, const char* standingUtf8, const char* saveAs) {
  std::vector<std::string> answers;
  for (const std::string& line : SplitLines(answersUtf8)) answers.push_back(platform::Utf8ToCp437(line));
  std::vector<Reply> standing;
  for (const std::string& line : SplitLines(standingUtf8)) {
    const size_t is = line.find('=');
    if (is != std::string::npos) standing.push_back({line.substr(0, is), platform::Utf8ToCp437(line.substr(is + 1))});
  }
  ScreenText screen;
  TypedAnswers keyboard(std::move(answers), std::move(standing), screen.Text());
  platform::ReadOnlyDisk disk;
  ::mkdir(kOutDir, 0755);
  ::chdir(kWorkDir);
  int status = 0;
  std::string failure;
  {
    ded::Session session(keyboard, screen, disk);
    session.reportsFailures = false;
    const ded::DialogueEnd end = ded::RunDialogue(session);
    const bool inputEnded = end.kind == ded::DialogueEnd::Kind::kInputEnded;
    if (inputEnded) ded::ReportEndOfInput(session);
    status = end.status;
    failure = session.failure;

    std::string out = "{\"status\":" + std::to_string(status);
    out += ",\"ended\":";
    Quote(out, status == 0 ? "fertig" : inputEnded ? "eingabe" : "fehler");
    out += ",\"failure\":";
    Text(out, failure);
    out += ",\"consumed\":" + std::to_string(keyboard.Consumed());
    out += ",\"given\":[";
    for (size_t i = 0; i < keyboard.Given().size(); ++i) {
      out += i ? ",[" : "[";
      Quote(out, keyboard.Given()[i].stop);
      out += ',';
      Text(out, keyboard.Given()[i].answer);
      out += ']';
    }
    out += ']';
    const std::string_view pending = keyboard.Pending();
    out += ",\"stop\":";
    Quote(out, inputEnded ? StopAt(pending) : "");
    out += ",\"question\":";
    Text(out, inputEnded ? Question(pending) : std::string());

    const ded::Task& task = session.task;
    out += ",\"names\":[";
    for (int i = 1; i <= task.ConceptCount(); ++i) {
      if (i > 1) out += ',';
      Text(out, task.Name(i));
    }
    out += "],\"premises\":[";
    bool first = true;
    for (const ded::Premise& p : task.Premises()) {
      if (!first) out += ',';
      first = false;
      out += "[" + std::to_string(p.i) + "," + std::to_string(p.k) + "," + std::to_string(p.b) + "]";
    }
    out += "],\"vel\":";
    Links(out, task.VelLinks());
    out += ",\"et\":";
    Links(out, task.EtLinks());
    out += ",\"individuals\":[";
    for (size_t i = 0; i < task.Individuals().size(); ++i) out += (i ? "," : "") + std::to_string(task.Individuals()[i]);
    out += "],\"files\":[";
    // By the names on the disk, UTF-8 as the dialogue stores them (a task file's umlauts too).
    std::vector<std::string> names(std::begin(kRunFiles), std::end(kRunFiles));
    if (saveAs[0] != '\0') names.push_back(platform::SystemPath(platform::Utf8ToCp437(saveAs)));
    first = true;
    for (const std::string& name : names) {
      const std::string* bytes = disk.Written(name);
      if (!bytes) {
        std::remove((std::string(kOutDir) + "/" + name).c_str());
        continue;
      }
      WriteBytes(std::string(kOutDir) + "/" + name, *bytes);
      if (!first) out += ',';
      first = false;
      Quote(out, name);
    }
    const std::string* journal = disk.Written(ded::kJournalName);
    out += "],\"journal\":";
    Text(out, journal ? Decoded(*journal) : std::string());
    const std::string* protocol = disk.Written(ded::kProtocolName);
    out += ",\"protocol\":";
    Text(out, protocol ? Decoded(*protocol) : std::string());
    out += '}';
    // The proofs of an earlier protocol belong to it.
    std::remove((std::string(kOutDir) + "/b-proto.mat").c_str());
    return Hand(out);
  }
}

/// The sentence of each bit (1, 2, 4 ... 128) of a premise between two named concepts.
EMSCRIPTEN_KEEPALIVE char* kv_sentences(const char* subjectUtf8, const char* predicateUtf8, int sameConcept) {
  const std::string s = platform::Utf8ToCp437(subjectUtf8), p = platform::Utf8ToCp437(predicateUtf8);
  std::string out = "[";
  for (int bit = 1; bit <= 128; bit <<= 1) {
    if (bit > 1) out += ',';
    Text(out, ded::Sentence(s, p, sameConcept != 0, static_cast<ded::RelationCode>(bit)));
  }
  return Hand(out + "]");
}

/// True when the text has a CP437 spelling (the files' code page) that reads back the same.
EMSCRIPTEN_KEEPALIVE int kv_fits_cp437(const char* utf8) {
  return platform::Cp437ToUtf8(platform::Utf8ToCp437(utf8)) == utf8 ? 1 : 0;
}

}  // extern "C"

// ---- beweis -----------------------------------------------------------------------------------

namespace {

/// beweis's screen as text, its keyboard a script; ESC once the script is done.
class ScriptedConsole : public bew::Console {
 public:
  explicit ScriptedConsole(std::deque<int> keys) : keys_(std::move(keys)) {}
  void Write(std::string_view text) override { text_.append(text); }
  void EndLine() override { text_ += '\n'; }
  void Clear() override {}
  void MoveTo(int, int) override {}
  void WriteAt(int, int, std::string_view) override {}
  int ReadKey() override {
    if (keys_.empty()) return platform::kKeyEscape;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool ReadLine(std::string& line) override {
    line.clear();  // RETURN: the protocol by its usual name
    return true;
  }

 private:
  std::deque<int> keys_;
  std::string text_;
};

}  // namespace

extern "C" {

/// The last run of /out/D-PROTO.MAT as beweis reads it: the statements newest first, or why
/// the protocol is refused.
EMSCRIPTEN_KEEPALIVE char* kv_list() {
  bew::ProtocolLines file;
  file.OpenBytes(ReadBytes(std::string(kOutDir) + "/" + ded::kProtocolName));
  bew::ConclusionList list;
  bew::NullConsole progress;
  const bew::ReadResult result = bew::ProtocolReader(file, list, progress);
  std::string out = "{\"outcome\":";
  Quote(out, result.outcome == bew::ReadOutcome::kRead      ? "gelesen"
             : result.outcome == bew::ReadOutcome::kRefused ? "verweigert"
                                                            : "fehlerhaft");
  out += ",\"brokenAt\":";
  Text(out, result.brokenAt);
  out += ",\"statements\":[";
  bool first = true;
  for (const bew::Conclusion* c = list.First(); c; c = list.Next(c)) {
    if (!first) out += ',';
    first = false;
    Text(out, c->text());
  }
  return Hand(out + "]}");
}

/// beweis in /out/ on its D-PROTO.MAT: RETURN for the name, the arrow moved down to the
/// statement (0: the newest), ENTER, a key, ESC. Its b-proto.mat grows as beweis's does; the
/// text it appended is returned (UTF-8, LF lines).
EMSCRIPTEN_KEEPALIVE char* kv_prove(int statement) {
  ::chdir(kOutDir);
  const std::string before = ReadBytes("b-proto.mat");
  std::deque<int> keys;
  for (int i = 0; i < statement; ++i) {
    keys.push_back(platform::kKeyExtended);
    keys.push_back(platform::kKeyDown);
  }
  keys.push_back(platform::kKeyEnter);
  keys.push_back(' ');
  keys.push_back(platform::kKeyEscape);
  ScriptedConsole console(std::move(keys));
  const int status = bew::RunBeweis(console);
  const std::string after = ReadBytes("b-proto.mat");
  const std::string appended = Decoded(std::string_view(after).substr(before.size() <= after.size() ? before.size() : 0));
  std::string out = "{\"status\":" + std::to_string(status) + ",\"appended\":";
  Text(out, appended);
  // The proof itself, below the banner and date that every start of beweis writes first.
  const size_t proof = appended.find(bew::texts::kProofFor);
  out += ",\"proof\":";
  Text(out, proof == std::string::npos ? std::string() : appended.substr(proof));
  ::chdir(kWorkDir);
  return Hand(out + "}");
}

}  // extern "C"

// ---- modell -----------------------------------------------------------------------------------

extern "C" {

/// modell on a journal (UTF-8, one answer a line) as it reads D-INTERN.MAT, with the questions
/// ("I,K,B" a line): the document `modell --json` writes, and the report appended to
/// /out/m-proto.mat as modell appends it; existentialImport nonzero runs it as `modell --existenz`.
EMSCRIPTEN_KEEPALIVE char* kv_modell(const char* journalUtf8, const char* questionsUtf8, int existentialImport) {
  std::string out = "{";
  auto refuse = [&out](std::string_view reason) {
    out += "\"error\":";
    Text(out, reason);
    return Hand(out + "}");
  };
  // The questions as modell's command line takes them.
  std::vector<std::string> words = {"modell", "--json"};
  if (existentialImport != 0) words.push_back("--existenz");
  for (const std::string& question : SplitLines(questionsUtf8)) {
    if (question.find_first_not_of(' ') == std::string::npos) continue;
    words.push_back("-f");
    words.push_back(question);
  }
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  const modell::ParsedArguments parsed = modell::ParseArguments(static_cast<int>(argv.size()), argv.data());
  if (!parsed.options) return refuse("Eine Frage ist nicht I,K,B (B von 1 bis 255).");
  const modell::Options& options = *parsed.options;

  std::vector<std::string> answers;
  for (const std::string& line : SplitLines(journalUtf8)) answers.push_back(platform::Utf8ToCp437(line));
  ::mkdir(kOutDir, 0755);
  ::chdir(kWorkDir);
  const modell::Replayed replayed = modell::ReplayAnswers(answers);
  const modell::Task& task = replayed.task;
  if (task.ConceptCount() == 0 || task.Name(1).empty()) return refuse(modell::texts::kNoTaskInJournal);
  for (const modell::Statement& q : options.questions) {
    if (q.s > task.ConceptCount() || q.p > task.ConceptCount())
      return refuse("Die Aufgabe hat " + std::to_string(task.ConceptCount()) + " Begriffe.");
  }

  // The steps of modell's run, in its order.
  modell::EngineSetup setup;
  setup.reading.existentialImport = options.existentialImport;
  modell::Engine engine(task, std::move(setup));
  const modell::Consistency consistency = engine.CheckConsistency();
  std::optional<modell::Audit> audit;
  if (consistency.consistent) {
    modell::AuditOptions auditOptions;
    auditOptions.countermodels = true;
    audit = engine.AuditMatrix(replayed.matrix, auditOptions, &replayed.rounds);
  }
  std::vector<std::pair<modell::Statement, modell::Answer>> answered;
  for (const modell::Statement& q : options.questions) answered.emplace_back(q, engine.Ask(q));
  const modell::Report report(task, engine.reading());
  const std::string source(modell::texts::kJournalName);

  modell::JsonTexts jsonTexts;
  jsonTexts.premise = [&report](int premise) {
    std::string joined;
    for (const std::string& text : report.PremiseTexts(premise)) joined += (joined.empty() ? "" : " ") + text;
    return joined;
  };
  jsonTexts.statement = [&report](const modell::Statement& st) { return report.StatementText(st); };
  const modell::JsonRun run{source, replayed.complete};
  out += "\"document\":";
  Quote(out, modell::WriteJson(task, consistency, audit ? &*audit : nullptr, answered, jsonTexts, &run, engine.reading()));

  // The picture modell --svg draws: the model and each question's countermodel.
  out += ",\"svg\":";
  Quote(out, modell::DrawSvg(task, modell::PictureFigures(report, consistency, answered)));

  modell::Lines lines;
  report.Header(lines, modell::ReportDateLine(), source, replayed.complete);
  report.TaskPart(lines);
  report.ConsistencyPart(lines, consistency);
  report.AuditPart(lines, audit ? &*audit : nullptr);
  if (!answered.empty()) {
    lines.push_back(std::string(modell::texts::kQuestionsHeading));
    for (const auto& [st, answer] : answered) report.QuestionPart(lines, st, answer);
  }
  platform::TextWriter file;
  file.Open(std::string(kOutDir) + "/" + std::string(modell::texts::kReportName), platform::TextWriter::Mode::kAppend);
  std::string text;
  for (const std::string& line : lines) {
    file.Line(line);
    text += line + "\n";
  }
  file.Close();
  out += ",\"report\":";
  Text(out, text);
  return Hand(out + "}");
}

}  // extern "C"
