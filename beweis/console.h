// What beweis needs of screen and keyboard: the terminal in the program, a recording in tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace bew {

/// The 80 by 25 text screen and the keyboard. Texts are CP437.
class Console {
 public:
  virtual ~Console() = default;

  /// Writes at the cursor; the cursor moves on.
  virtual void Write(std::string_view text) = 0;
  /// Moves the cursor to column 1 of the next line.
  virtual void EndLine() = 0;
  /// Clears the screen; the cursor goes to column 1 of line 1.
  virtual void Clear() = 0;
  /// Puts the cursor at a column and a line, both counted from 1.
  virtual void MoveTo(int column, int line) = 0;
  /// Writes a text at a column and a line (the arrow of the list screen).
  virtual void WriteAt(int column, int line, std::string_view text) = 0;
  /// The next key code: an extended key arrives as 0 and then its code. ESC at the end of input.
  virtual int ReadKey() = 0;
  /// One line of at most 199 characters; false at the end of input.
  virtual bool ReadLine(std::string& line) = 0;

  /// Waits for one keystroke and takes it whole, so no half of it reaches the next reader.
  void WaitForKey() {
    if (ReadKey() == 0) ReadKey();
  }
};

/// The program's console: a terminal, or plain text lines when the output is a pipe.
class TerminalConsole : public Console {
 public:
  void Write(std::string_view text) override;
  void EndLine() override;
  void Clear() override;
  void MoveTo(int column, int line) override;
  void WriteAt(int column, int line, std::string_view text) override;
  int ReadKey() override;
  bool ReadLine(std::string& line) override;
};

/// A console that shows nothing and answers every key with ESC (benchmarks, fuzzing).
class NullConsole : public Console {
 public:
  void Write(std::string_view) override {}
  void EndLine() override {}
  void Clear() override {}
  void MoveTo(int, int) override {}
  void WriteAt(int, int, std::string_view) override {}
  int ReadKey() override { return platform::kKeyEscape; }
  bool ReadLine(std::string&) override { return false; }
};

}  // namespace bew
