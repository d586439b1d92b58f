#include "modell/driver.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <pthread.h>
#include <unistd.h>

#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/task_files.h"
#include "modell/engine.h"
#include "modell/json.h"
#include "modell/replay.h"
#include "modell/report.h"
#include "modell/texts.h"
#include "modell/venn.h"
#include "platform/arguments.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/error_reasons.h"
#include "platform/file_identity.h"
#include "platform/line_editor.h"
#include "platform/terminal.h"
#include "platform/signals.h"
#include "platform/textfile.h"

namespace modell {

namespace {

constexpr std::string_view kName = "modell";

using platform::Printable;

void Reason(const std::string& line) { platform::WriteErrorLine(std::string(kName) + ": " + line); }

int UsageError(const std::string& what) {
  Reason(what + " (Hilfe: " + std::string(kName) + " --help)");
  return kBadArguments;
}

std::string FileReason(const std::string& file, std::string_view what, int error) {
  std::string line = Printable(file) + ": " + std::string(what);
  if (error != 0) line += std::string(" (") + std::strerror(error) + ")";
  return line;
}

bool ParseNumber(std::string_view text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

/// "I,K,B" (or blanks between): each bit of B one statement; false when it is no question.
bool ParseQuestion(std::string_view text, std::vector<Statement>& out) {
  int numbers[3] = {};
  size_t count = 0, at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ',' || text[at] == ' ')) ++at;
    if (at == text.size()) break;
    size_t end = at;
    while (end < text.size() && text[end] != ',' && text[end] != ' ') ++end;
    if (count == 3 || !ParseNumber(text.substr(at, end - at), numbers[count])) return false;
    ++count;
    at = end;
  }
  if (count != 3 || numbers[0] < 1 || numbers[1] < 1 || numbers[2] < 1 || numbers[2] > 255) return false;
  for (int bit = 1; bit <= 128; bit <<= 1) {
    if (numbers[2] & bit) out.push_back({numbers[0], numbers[1], static_cast<std::uint8_t>(bit)});
  }
  return true;
}

/// The report's lines to the screen (UTF-8 through the glyph table).
void Show(platform::Terminal& screen, const Lines& lines) {
  for (const std::string& line : lines) {
    // A long report takes seconds on a slow terminal: a termination signal ends it between lines.
    platform::ThrowIfInterrupted();
    screen.Write(line);
    screen.EndLine();
  }
  screen.Flush();
}

/// m-proto.mat, appended to; every failure is a reason line and exit status 1.
class ReportFile {
 public:
  explicit ReportFile(platform::Disk& disk) : writer_(disk) {}
  void Open() {
    writer_.Open(std::string(texts::kReportName), platform::WriteMode::kAppend);
    // A report and each answer at the prompt one block under the file's lock: two modell
    // appending at once never mix their lines.
    writer_.WriteInBlocks();
  }
  void Append(const Lines& lines) {
    for (const std::string& line : lines) writer_.Line(line);
    writer_.Flush();
  }
  void Close() { writer_.Close(); }
  void Abandon() noexcept { writer_.Abandon(); }

 private:
  platform::DiskFile writer_;
};

/// Statements named by the user must name concepts of the task.
bool CheckQuestions(const std::vector<Statement>& questions, int n) {
  for (const Statement& q : questions) {
    if (q.s > n || q.p > n) {
      UsageError("Frage " + std::to_string(q.s) + "," + std::to_string(q.p) + ",...: die Aufgabe hat " +
                 std::to_string(n) + " Begriffe");
      return false;
    }
  }
  return true;
}

/// Questions at the prompt until an empty line or the end of input; each answer shown and appended.
/// Only on a terminal: the line editor, with the lines typed in this run to go back to.
void AskAtPrompt(platform::Terminal& terminal, Engine& engine, const Report& report, ReportFile& file,
                 std::atomic<bool>& leaving) {
  const int n = engine.task().ConceptCount();
  WaitingCalls waiting(engine, leaving);
  platform::LineEditor editor(terminal);
  for (;;) {
    terminal.Write(texts::kPrompt);
    terminal.Flush();
    std::string line;
    const bool read = editor.ReadLine(line);
    // A terminal that vanished ends the run as a failure, whatever was typed last.
    if (terminal.Keys().AtEnd()) throw platform::TerminalGone();
    if (!read) {
      // Ctrl-D leaves the cursor behind the prompt: the shell's prompt comes on a line of its own.
      try {
        terminal.EndLine();
        terminal.Flush();
      } catch (const platform::TerminalGone&) {
      }
      return;
    }
    if (line.find_first_not_of(' ') == std::string::npos) return;
    std::vector<Statement> asked;
    if (!ParseQuestion(line, asked) || asked.front().s > n || asked.front().p > n) {
      Show(terminal, {std::string(texts::kPromptHint) + std::to_string(n) + std::string(texts::kPromptHintEnd)});
      continue;
    }
    waiting.Wait();
    Lines lines;
    for (const Statement& st : asked) report.QuestionPart(lines, st, engine.Ask(st));
    Show(terminal, lines);
    file.Append(lines);
  }
}

/// The one reason line for a standard output that takes no more (a full disk, /dev/full).
void StdoutNotWritable(int error) {
  std::string line(texts::kStdoutNotWritable);
  if (error != 0) line += std::string(" (") + std::strerror(error) + ")";
  Reason(line);
}

bool WriteStdout(const std::string& text) {
  errno = 0;
  const int error = std::fflush(stdout) == 0 ? platform::WriteFully(STDOUT_FILENO, text) : errno;
  if (error == 0) return true;
  StdoutNotWritable(error);
  return false;
}

/// The consistency model and the countermodel of each question as one picture, replacing the file.
bool WritePicture(platform::Disk& disk, const std::string& file, const Task& task, const Report& report,
                  const Consistency& consistency, const std::vector<std::pair<Statement, Answer>>& answered) {
  platform::DiskFile writer(disk);
  try {
    writer.Open(file, platform::WriteMode::kReplace);
    writer.Write(DrawSvg(task, PictureFigures(report, consistency, answered)));
    writer.Close();
  } catch (const platform::FileError& failure) {
    writer.Abandon();
    Reason(FileReason(file, texts::kNotWritable, failure.Error()));
    return false;
  }
  return true;
}

/// No concept was named: an empty journal, or one of a run that ended before the first name.
bool HoldsNoTask(const Task& task) { return task.ConceptCount() == 0 || task.Name(1).empty(); }

}  // namespace

WaitingCalls::WaitingCalls(Engine& engine, std::atomic<bool>& leaving) : leaving_(leaving) {
  // The signals the program handles stay with the main thread, whose read they must end; the
  // thread is made with them blocked, as it inherits the mask.
  sigset_t handled, before;
  sigemptyset(&handled);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE}) sigaddset(&handled, sig);
  pthread_sigmask(SIG_BLOCK, &handled, &before);
  try {
    thread_ = std::thread([this, &engine] {
      try {
        engine.MakeWaitingCalls();
      } catch (...) {
        failure_ = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

WaitingCalls::~WaitingCalls() {
  // Nothing asks the engine after the prompt: its calls would be made for nothing.
  leaving_.store(true);
  Join();
}

void WaitingCalls::Wait() {
  Join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void WaitingCalls::Join() {
  if (thread_.joinable()) thread_.join();
}

std::vector<Figure> PictureFigures(const Report& report, const Consistency& consistency,
                                   const std::vector<std::pair<Statement, Answer>>& answered) {
  std::vector<Figure> figures;
  if (consistency.consistent) {
    figures.push_back({std::string(texts::kSvgModel) + std::to_string(consistency.model.elements.size()) +
                           std::string(texts::kSvgElements),
                       consistency.model});
  } else {
    figures.push_back({std::string(texts::kSvgNoModel), std::nullopt});
  }
  for (const auto& [st, answer] : answered) {
    if (answer.follows) {
      figures.push_back({std::string(texts::kSvgFollows) + report.StatementText(st), std::nullopt});
    } else {
      figures.push_back({std::string(texts::kSvgCountermodel) + report.StatementText(st), answer.countermodel});
    }
  }
  return figures;
}

ParsedArguments ParseArguments(int argc, const char* const* argv) {
  Options options;
  bool operand = false;
  // The one task file: an empty argument or a second one is refused.
  const auto takeOperand = [&](std::string_view arg) -> std::optional<int> {
    if (arg.empty()) return UsageError("unbekanntes Argument ''");
    if (operand) return UsageError("'" + Printable(arg) + "': ein Argument zu viel");
    options.taskFile = std::string(arg);
    operand = true;
    return std::nullopt;
  };
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded) {
      if (const std::optional<int> refused = takeOperand(arg)) return {std::nullopt, *refused};
      continue;
    }
    if (arg == "--help" || arg == "-h" || arg == "--version" || arg == "-V") {
      const char* const answered[] = {argv[0], argv[i]};
      return {std::nullopt, *platform::AnswerArguments(2, answered, {kName, texts::kHelpText})};
    }
    if (arg == "--json") {
      options.json = true;
      continue;
    }
    if (arg == "--existenz") {
      options.existentialImport = true;
      continue;
    }
    if (arg == "--svg" || arg.rfind("--svg=", 0) == 0) {
      if (arg == "--svg" && i + 1 >= argc) return {std::nullopt, UsageError("'--svg' ohne Dateinamen")};
      options.svgFile = arg == "--svg" ? argv[++i] : std::string(arg.substr(6));
      if (options.svgFile.empty()) return {std::nullopt, UsageError("'--svg' ohne Dateinamen")};
      continue;
    }
    std::string_view question;
    bool isQuestion = false;
    if (arg == "-f" || arg == "--frage") {
      if (i + 1 >= argc) return {std::nullopt, UsageError("'" + std::string(arg) + "' ohne Frage I,K,B")};
      question = argv[++i];
      isQuestion = true;
    } else if (arg.rfind("--frage=", 0) == 0) {
      question = arg.substr(8);
      isQuestion = true;
    } else if (arg.size() > 2 && arg.rfind("-f", 0) == 0) {
      question = arg.substr(2);
      isQuestion = true;
    }
    if (isQuestion) {
      if (!ParseQuestion(question, options.questions))
        return {std::nullopt, UsageError("Frage '" + Printable(question) + "' ist nicht I,K,B (B von 1 bis 255)")};
      continue;
    }
    if (!arg.empty() && arg[0] == '-') return {std::nullopt, UsageError("unbekanntes Argument '" + Printable(arg) + "'")};
    if (const std::optional<int> refused = takeOperand(arg)) return {std::nullopt, *refused};
  }
  return {options, kDone};
}

std::string TaskFilePath(platform::Disk& disk, const std::string& typed) {
  const std::string name = ded::TaskFileName(typed);
  if (disk.Exists(name)) return name;
  // The directory part as typed; only the last part is matched apart from case.
  return disk.MatchName(name);
}

std::vector<std::string> ReadAnswers(platform::Disk& disk, const std::string& fileName) {
  // A directory is refused at the open (EISDIR), not at the first read.
  platform::Opened<platform::LineReader> reader = disk.OpenReader(fileName);
  if (!reader) {
    const int error = reader.failure->Error();
    throw InputError{fileName, error, error == ENOENT};
  }
  std::vector<std::string> lines;
  std::string line;
  try {
    while (reader.file->ReadLine(line)) lines.push_back(line);
  } catch (const platform::FileError& failure) {
    throw InputError{fileName, failure.Error(), false};
  }
  return lines;
}

std::vector<std::string> ReadAnswers(const std::string& fileName) {
  platform::RealDisk disk;
  return ReadAnswers(disk, fileName);
}

void ReportOutOfMemory() noexcept { platform::ReportOutOfMemory(kName); }

int Run(const Options& options, platform::Terminal& terminal, platform::Disk& disk) {
  const std::string source =
      options.taskFile.empty() ? std::string(texts::kJournalName) : TaskFilePath(disk, options.taskFile);
  // The picture replaces its file: never the task it is drawn from, nor a file of the programs.
  if (!options.svgFile.empty()) {
    std::string_view refused;
    if (disk.DenotesOneOf(options.svgFile, {source})) {
      refused = texts::kPictureOverTask;
    } else if (std::any_of(std::begin(platform::kOwnFiles), std::end(platform::kOwnFiles), [&](std::string_view own) {
                 return disk.DenotesOneOf(options.svgFile, {own});
               })) {
      refused = texts::kPictureOverOwnFile;
    }
    if (!refused.empty()) {
      Reason(FileReason(options.svgFile, refused, 0));
      return kFailure;
    }
  }
  std::vector<std::string> answers;
  try {
    answers = ReadAnswers(disk, source);
  } catch (const InputError& failure) {
    Reason(FileReason(failure.fileName, failure.missing ? texts::kNotFound : texts::kNotReadable, failure.error));
    return kFailure;
  }
  return Decide(options, ReplayAnswers(answers, disk), source, terminal, disk);
}

int Run(const Options& options, platform::Terminal& terminal) {
  platform::RealDisk disk;
  return Run(options, terminal, disk);
}

namespace {

int DecideTask(const Options& options, const Replayed& replayed, const std::string& source, platform::Terminal& terminal,
               platform::Disk& disk) {
  const Task& task = replayed.task;
  if (HoldsNoTask(task)) {
    const bool journal = source == texts::kJournalName;
    Reason(Printable(source) + ": " + std::string(journal ? texts::kNoTaskInJournal : texts::kNoTaskInFile));
    return kFailure;
  }
  if (!CheckQuestions(options.questions, task.ConceptCount())) return kBadArguments;
  platform::ThrowIfInterrupted();

  // A signal ends a solve under way, and so does leaving the prompt; the engine then throws Stopped.
  std::atomic<bool> leaving{false};
  EngineSetup setup;
  setup.stop = [&leaving] { return leaving.load(std::memory_order_relaxed) || platform::PendingSignal() != 0; };
  setup.reading.existentialImport = options.existentialImport;
  Engine engine(task, std::move(setup));
  const Consistency consistency = engine.CheckConsistency();
  platform::ThrowIfInterrupted();
  // Contradictory premises entail every statement: the audit would list all of them.
  std::optional<Audit> audit;
  if (consistency.consistent) {
    // Justifications for derived bits would triple the time (beweis proves those); a question
    // gives one for any statement.
    AuditOptions auditOptions;
    auditOptions.countermodels = options.json;
    // The questions that follow need every call of the audit made: made at once, they cost no
    // second solver.
    auditOptions.decideApart = options.questions.empty();
    audit = engine.AuditMatrix(replayed.matrix, auditOptions, &replayed.rounds);
  }
  platform::ThrowIfInterrupted();
  std::vector<std::pair<Statement, Answer>> answered;
  for (const Statement& q : options.questions) answered.emplace_back(q, engine.Ask(q));
  const bool unsound = audit && audit->unsound > 0;
  const Report report(task, engine.reading());

  if (unsound) {
    for (const AuditEntry& e : audit->entries) {
      if (e.status == AuditStatus::Unsound)
        Reason(std::string(texts::kUnsoundReason) + platform::Cp437ToUtf8(report.StatementText(e.statement)));
    }
  }
  // A link from m-proto.mat to deduktion's protocol (say) would append the report there; refused
  // before the picture is drawn, so a refused run leaves nothing.
  if (!options.json && disk.LeadsToAnotherOwnFile(std::string(texts::kReportName))) {
    Reason(FileReason(std::string(texts::kReportName), texts::kLeadsToOwnFile, 0));
    return kFailure;
  }
  if (!options.svgFile.empty() && !WritePicture(disk, options.svgFile, task, report, consistency, answered)) return kFailure;
  if (options.json) {
    JsonTexts jsonTexts;
    jsonTexts.premise = [&report](int premise) {
      std::string joined;
      for (const std::string& text : report.PremiseTexts(premise)) joined += (joined.empty() ? "" : " ") + text;
      return joined;
    };
    jsonTexts.statement = [&report](const Statement& st) { return report.StatementText(st); };
    const JsonRun run{platform::Utf8ToCp437(source), replayed.complete};
    if (!WriteStdout(WriteJson(task, consistency, audit ? &*audit : nullptr, answered, jsonTexts, &run, engine.reading())))
      return kFailure;
    return unsound ? kSoundnessFault : kDone;
  }

  Lines lines;
  report.Header(lines, ReportDateLine(), platform::Utf8ToCp437(source), replayed.complete);
  report.TaskPart(lines);
  report.ConsistencyPart(lines, consistency);
  report.AuditPart(lines, audit ? &*audit : nullptr);
  if (!answered.empty()) {
    lines.push_back(std::string(texts::kQuestionsHeading));
    for (const auto& [st, answer] : answered) report.QuestionPart(lines, st, answer);
  }
  ReportFile file(disk);
  try {
    file.Open();
    file.Append(lines);
  } catch (const platform::FileError& failure) {
    file.Abandon();
    Reason(FileReason(std::string(texts::kReportName), texts::kNotWritable, failure.Error()));
    return kFailure;
  }
  try {
    Show(terminal, lines);
    if (terminal.InputIsTerminal() && terminal.OutputIsTerminal()) AskAtPrompt(terminal, engine, report, file, leaving);
    file.Close();
  } catch (const platform::TerminalGone& gone) {
    // The report already stands in m-proto.mat; only the screen did not get it (or, with no
    // error number, the keyboard went away at the prompt).
    file.Abandon();
    if (gone.Error() != 0) StdoutNotWritable(gone.Error());
    return kFailure;
  } catch (const platform::FileError& failure) {
    file.Abandon();
    Reason(FileReason(std::string(texts::kReportName), texts::kNotWritable, failure.Error()));
    return kFailure;
  } catch (...) {
    file.Abandon();
    throw;
  }
  return unsound ? kSoundnessFault : kDone;
}

}  // namespace

int Decide(const Options& options, const Replayed& replayed, const std::string& source, platform::Terminal& terminal,
           platform::Disk& disk) {
  try {
    return DecideTask(options, replayed, source, terminal, disk);
  } catch (const Stopped&) {
    platform::ThrowIfInterrupted();
    throw;
  }
}

int Decide(const Options& options, const Replayed& replayed, const std::string& source, platform::Terminal& terminal) {
  platform::RealDisk disk;
  return Decide(options, replayed, source, terminal, disk);
}

}  // namespace modell
