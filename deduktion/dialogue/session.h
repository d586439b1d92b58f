// The dialogue's side of the program state: the files, the keyboard and the replay switch.
#pragma once

#include <string>

#include "deduktion/core/output.h"
#include "platform/textfile.h"

namespace ded {

/// Where typed answers come from: the console, or a script in tests.
class LineSource {
 public:
  virtual ~LineSource() = default;
  /// The next typed line (CP437, no line end); false at the end of input.
  virtual bool ReadLine(std::string& line) = 0;
  /// True when the typed line already stands on the screen (a terminal echoes it).
  virtual bool EchoesInput() const = 0;
};

/// The keyboard of the console (terminal or pipe).
class ConsoleKeyboard : public LineSource {
 public:
  bool ReadLine(std::string& line) override;
  bool EchoesInput() const override;
};

/// The screen of the console.
class ConsoleScreen : public Output {
 public:
  void Write(std::string_view text) override;
  void EndLine() override;
};

/// An output into a text file (the protocol).
class FileOutput : public Output {
 public:
  explicit FileOutput(platform::TextWriter& file) : file_(file) {}
  void Write(std::string_view text) override;
  void EndLine() override;

 private:
  platform::TextWriter& file_;
};

struct DialogueState {
  LineSource* keyboard = nullptr;
  platform::TextWriter protocolFile;  ///< D-PROTO.MAT
  platform::TextWriter journal;       ///< D-INTERN.MAT
  platform::TextReader taskFile;      ///< the task file being replayed
  bool replayActive = false;          ///< ReplayActive
};

/// The one dialogue state.
extern DialogueState dialogue;

/// The end of keyboard input: the program ends through the general error path without waiting.
class EndOfInput : public std::exception {
 public:
  const char* what() const noexcept override { return "end of input"; }
};

/// Unwinds to the program's end with an exit status (normal end or general error path).
struct ProgramExit {
  int status;
};

/// Hands every complete line written so far to the system (before every reading).
void FlushFiles();

constexpr const char* kProtocolName = "D-PROTO.MAT";
constexpr const char* kJournalName = "D-INTERN.MAT";
constexpr const char* kCodeTextName = "CODE.TXT";

}  // namespace ded
