// What beweis needs of screen and keyboard: the terminal in the program, a recording in tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace bew {

/// The text screen (80 by 25 where the terminal has room) and the keyboard. Texts are CP437.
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
  /// kKeyRedraw and kKeyResize ask the screen that waits to be drawn again.
  virtual int ReadKey() = 0;
  /// One line of at most 199 characters; false at the end of input.
  virtual bool ReadLine(std::string& line) = 0;
  /// The screen's size now.
  virtual platform::TerminalSize Size() { return {80, 25}; }
  /// True when the screen cannot show a mark where it stands (a pipe, while the keys come from
  /// a terminal): the marked line is written once more as a line of its own.
  virtual bool MarksAsLines() { return false; }
  /// Sends what was written (a terminal's screen is buffered); throws TerminalGone.
  virtual void Flush() {}
  /// Gives the terminal back as it was found; safe at any time.
  virtual void Restore() noexcept {}
  /// Keys one by one without echo, from the first call with true to the last with false
  /// (nested); see SingleKeys.
  virtual void HoldSingleKeys(bool) {}
  /// The program's own screen page on or off; see OwnPage.
  virtual void HoldOwnPage(bool) {}

  /// The scrolling view of the next wait opens at the line written next (as far down as it
  /// goes), not at the top: what the user must read is in view. Clear forgets it.
  virtual void MarkViewStart() {}

  /// Waits for one keystroke and takes it whole, so no half of it reaches the next reader. The
  /// terminal's console draws what it shows again on a redraw and lets a screen too long for
  /// the window scroll.
  virtual void WaitForKey() {
    for (;;) {
      const int code = ReadKey();
      if (code == platform::kKeyRedraw || code == platform::kKeyResize) continue;
      if (code == platform::kKeyExtended) ReadKey();
      return;
    }
  }
};

/// Keys one by one without echo for the life of the object (a terminal only).
class SingleKeys {
 public:
  explicit SingleKeys(Console& console) : console_(console) { console_.HoldSingleKeys(true); }
  ~SingleKeys() { console_.HoldSingleKeys(false); }
  SingleKeys(const SingleKeys&) = delete;
  SingleKeys& operator=(const SingleKeys&) = delete;

 private:
  Console& console_;
};

/// The program's own screen page for the life of the object (a terminal only); the screen the
/// user had comes back at the end.
class OwnPage {
 public:
  explicit OwnPage(Console& console) : console_(console) { console_.HoldOwnPage(true); }
  ~OwnPage() { console_.HoldOwnPage(false); }
  OwnPage(const OwnPage&) = delete;
  OwnPage& operator=(const OwnPage&) = delete;

 private:
  Console& console_;
};

/// The program's console: a terminal, or plain text lines when the output is a pipe. It keeps
/// the lines written since the screen was last cleared, so that a wait can draw them again and
/// show them in a scrolling view when they do not fit the window.
class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(platform::Terminal& terminal) : terminal_(terminal) {}

  void Write(std::string_view text) override;
  void EndLine() override;
  void Clear() override;
  void MoveTo(int column, int line) override;
  void WriteAt(int column, int line, std::string_view text) override;
  int ReadKey() override;
  bool ReadLine(std::string& line) override;
  platform::TerminalSize Size() override;
  bool MarksAsLines() override;
  void MarkViewStart() override;
  void WaitForKey() override;
  void Flush() override;
  void Restore() noexcept override;
  void HoldSingleKeys(bool on) override;
  void HoldOwnPage(bool on) override;

 private:
  // The screen rows the first `lines` lines take at a width (a long line wraps), the open last
  // line included.
  std::vector<std::string> Rows(int columns, bool withOpenLine, size_t lines = SIZE_MAX) const;
  void Replay();

  size_t LineCount() const { return lineStarts_.size(); }
  std::string_view Line(size_t i) const {
    const size_t end = i + 1 < lineStarts_.size() ? lineStarts_[i + 1] : shown_.size();
    return std::string_view(shown_).substr(lineStarts_[i], end - lineStarts_[i]);
  }

  platform::Terminal& terminal_;
  // The lines in one piece, each beginning where the one before ends; the last is the open line.
  // Kept only for a terminal: a pipe keeps everything itself. A proof of 60,000 statements
  // (360,000 lines) took 40 MB with a string for each line.
  std::string shown_;
  std::vector<size_t> lineStarts_{0};
  size_t viewStart_ = 0;  // the line the scrolling view opens at
  bool placed_ = false;  // something was written at a cursor position: not a plain stream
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
