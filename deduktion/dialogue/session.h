// One run of the dialogue: its files (through a Disk), the keyboard, the screen, the replay
// switch, the task, the engine and how far the run got.
#pragma once

#include <string>
#include <vector>

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"
#include "deduktion/core/task.h"
#include "deduktion/dialogue/disk.h"
#include "deduktion/dialogue/matrix_files.h"
#include "platform/line_editor.h"

namespace ded {

/// Where typed answers come from: the console, or a script in tests.
class LineSource {
 public:
  virtual ~LineSource() = default;
  /// The next typed line (CP437, no line end); false at the end of input.
  virtual bool ReadLine(std::string& line) = 0;
  /// True when the typed line already stands on the screen (a terminal echoes it).
  virtual bool EchoesInput() const = 0;
  /// True when the next ReadLine returns at once, its line read ahead (piped answers): nobody
  /// waits on the files then, and they are handed on at the next reading that may wait.
  virtual bool LineReady() const { return false; }
};

/// The keyboard of the console (terminal or pipe): on a terminal with line editing and the
/// answers of this run to go back to.
class ConsoleKeyboard : public LineSource {
 public:
  explicit ConsoleKeyboard(platform::Terminal& terminal) : terminal_(terminal), editor_(terminal) {}
  bool ReadLine(std::string& line) override;
  bool EchoesInput() const override;
  bool LineReady() const override;

 private:
  platform::Terminal& terminal_;
  platform::LineEditor editor_;
};

/// A screen that can show a long stretch of what it wrote once more, in a scrolling view, so that
/// nothing of it is lost above the window (the evaluation).
class StretchReview {
 public:
  virtual ~StretchReview() = default;
  /// Keeps the lines written from here on.
  virtual void BeginStretch() = 0;
  /// The line written next is where the view starts.
  virtual void MarkStretch() = 0;
  /// A line the terminal echoed as it was typed, and its line end: kept as the screen shows it.
  virtual void Echoed(std::string_view line) = 0;
  /// Shows the lines kept, from the mark, when they do not fit the window, until a key that is
  /// not the view's; stops keeping.
  virtual void ReviewStretch() = 0;
};

/// The screen of the console. On a terminal (keys and screen) a stretch that ran past the window
/// is shown again in the scrolling view; elsewhere the review does nothing.
class ConsoleScreen : public Output, public StretchReview {
 public:
  explicit ConsoleScreen(platform::Terminal& terminal) : terminal_(terminal) {}
  void Write(std::string_view text) override;
  void EndLine() override;
  void Line(std::string_view text) override;
  void WriteLines(const platform::FixedLines& lines) override;
  void Show() override;
  void BeginStretch() override;
  void MarkStretch() override;
  void Echoed(std::string_view line) override;
  void ReviewStretch() override;

 private:
  platform::Terminal& terminal_;
  bool keeping_ = false;
  std::vector<std::string> stretch_;  // CP437 lines, the last one open
  size_t mark_ = 0;
};

/// The protocol file: a stop request is taken up at the end of each of its lines. What is written
/// between two readings that wait reaches the file under an exclusive lock, which beweis waits for: it
/// reads the protocol as it stands at a reading, never in the middle of an evaluation.
class ProtocolFile final : public OutFile {
 public:
  using OutFile::OutFile;
  void EndLine() override;
  /// Ends the lock once the complete lines are handed on (before every reading that may wait).
  void LetReadersIn();

 private:
  bool locked_ = false;
};

/// The step of the dialogue a session is at.
enum class DialogueStep {
  kStart,         ///< the protocol, the banner and the date line
  kCodeText,      ///< "Beherrschen Sie unser Lexikon ?"
  kTaskSource,    ///< typing or replaying a task file
  kTaskText,      ///< the text of the task
  kConcepts,      ///< the number and the names of the concepts
  kDeclarations,  ///< links and individuals
  kPremises,      ///< the premises and their confirmation
  kEvaluation,    ///< the evaluation run and what is shown after it
  kFollowUp,      ///< what comes after the task
  kSaveTask,      ///< "Wollen Sie den Ablauf dieser Aufgabe abspeichern ?"
  kEnd,           ///< the end lines
};

class Session {
 public:
  /// The protocol goes to D-PROTO.MAT on the disk.
  Session(LineSource& keyboard, Output& screen, Disk& disk);
  /// The protocol goes to `protocol` (tests that look at it line by line).
  Session(LineSource& keyboard, Output& screen, Output& protocol, Disk& disk);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Output& Screen() const { return engine.Screen(); }
  Output& Protocol() const { return engine.Protocol(); }
  /// Hands every complete line written so far on (before every reading that may wait).
  void FlushFiles();
  /// Hands on the first complete lines of a file that took none yet (at a reading that does not
  /// wait): a file that takes no byte at all stops the dialogue before it goes on.
  void FlushFirstLines();

  LineSource* keyboard;  ///< may be exchanged between readings
  std::vector<std::string> typedAhead;  ///< integers typed on one line for the readings that follow
  Disk& disk;
  ProtocolFile protocolFile;  ///< D-PROTO.MAT
  OutFile journal;       ///< D-INTERN.MAT
  InFile taskFile;       ///< the task file being replayed
  bool replayActive = false;  ///< ReplayActive
  /// The task file named on the command line (CP437), answered for the source question; empty:
  /// the question is asked.
  std::string taskFileArgument;
  Task task;  ///< the task as the dialogue accepted it
  Engine engine;  ///< closes the matrix of `task`
  MatrixCopies matrices;  ///< the copies of the last evaluation run
  bool reachedSaveQuestion = false;  ///< the task was finished: the save question was asked
  bool reachedNormalEnd = false;     ///< " - ENDE - " was written
  DialogueStep step = DialogueStep::kStart;
  /// The reason line of the general error path goes to standard error; a caller that runs the
  /// dialogue in-process turns it off and reads `failure` instead.
  bool reportsFailures = true;
  std::string failure;  ///< "<file>: <reason>" or the reason, once the general error path ran
  StretchReview* review = nullptr;  ///< the screen's review of the evaluation, where it has one
};

/// The end of keyboard input: the dialogue ends at the step it is at.
class EndOfInput : public std::exception {
 public:
  const char* what() const noexcept override { return "end of input"; }
};

constexpr const char* kProtocolName = "D-PROTO.MAT";
constexpr const char* kJournalName = "D-INTERN.MAT";
constexpr const char* kCodeTextName = "CODE.TXT";

}  // namespace ded
