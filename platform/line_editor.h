// Line editing of typed answers on a terminal: the keys of platform::Keyboard edit one line of
// CP437 text; the answers given earlier in the run come back with the up and down keys. The
// prompt and whatever else the program wrote on the line stay as written; the editor writes only
// behind them. A pipe is read as before, line by line, with no editor at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace platform {

// The keyboard's terminal events: draw the line again (Ctrl-L, and after a stop and continue),
// and a window of a new size.
constexpr int kRedrawCode = kKeyRedraw, kResizeCode = kKeyResize;

/// The state of one line being edited, without any terminal: what a keystroke does.
class EditedLine {
 public:
  enum class Outcome { kGoOn, kAccept, kEndOfInput, kRedraw };

  /// `history`: earlier answers, oldest first. At most `maxLength` characters are kept.
  EditedLine(const std::vector<std::string>& history, size_t maxLength);

  /// One keystroke: a key code of Keyboard, `extended` when it came after kKeyExtended.
  /// Printable CP437 characters are inserted; control bytes and unknown keys change nothing.
  Outcome Key(int code, bool extended);

  const std::string& Text() const { return lines_[index_]; }
  size_t Cursor() const { return cursor_; }

 private:
  std::string& Line() { return lines_[index_]; }
  void Recall(size_t index);

  // The earlier answers and, last, the line being typed: each may be changed while it is shown,
  // and the changes stay until the line is accepted (so the typed line survives a look upwards).
  std::vector<std::string> lines_;
  size_t index_;
  size_t cursor_ = 0;
  size_t maxLength_;
};

/// The bytes that show `text` (CP437) behind the open screen line `openLine` (UTF-8, the text
/// after the last line end, as the program wrote it) on a terminal `width` columns wide, with the
/// cursor at `cursor`. A line longer than the room behind the prompt scrolls sideways: `offset`
/// is the first character shown; it is moved as little as keeps the cursor in view. With
/// `withPrompt` the open line's last row is written again first (the screen was disturbed);
/// otherwise the cursor is only moved past it.
std::string RenderLine(std::string_view openLine, int width, std::string_view text, size_t cursor, size_t& offset,
                       bool withPrompt);

/// Reads the answers of one program run: on a terminal (input and output) with line editing and
/// a history of the answers of this run, else line by line as Terminal::ReadLine does.
class LineEditor {
 public:
  explicit LineEditor(Terminal& terminal) : terminal_(terminal) {}

  /// The next line, CP437, at most kMaxInputLine characters, no control byte in it. False at the
  /// end of input (Ctrl-D on an empty line, or the terminal gone). Throws Interrupted when a
  /// termination signal arrives while waiting (the terminal's modes come back on the way out).
  bool ReadLine(std::string& line);

 private:
  bool Edit(std::string& line);

  Terminal& terminal_;
  std::vector<std::string> history_;
};

}  // namespace platform
