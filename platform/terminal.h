// Full-screen terminal: single keystrokes, screen control, and a terminal that is always put
// back as it was. When input or output is a pipe, everything still works as plain bytes, so the
// program can be scripted.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// ---- Key codes --------------------------------------------------------------------------------
// An extended key arrives as kKeyExtended followed by its code.
constexpr int kKeyExtended = 0;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyHome = 71;
constexpr int kKeyUp = 72;
constexpr int kKeyPageUp = 73;
constexpr int kKeyEnd = 79;
constexpr int kKeyDown = 80;
constexpr int kKeyPageDown = 81;
constexpr int kKeyLeft = 75;
constexpr int kKeyRight = 77;
constexpr int kKeyDelete = 83;
// Terminal events: codes no byte can give, on their own (no kKeyExtended before them).
/// Draw the screen again: Ctrl-L, and after the program was stopped and continued.
constexpr int kKeyRedraw = 0x101;
/// The window changed its size: ask TerminalSize and draw again.
constexpr int kKeyResize = 0x102;

/// How long the rest of an escape sequence (or of a UTF-8 character) may take to arrive before
/// a lone ESC is taken as the ESC key. Slow links (SSH under load) split a key's bytes by tens
/// of milliseconds; terminal programs commonly wait some hundred ms up to a second.
constexpr int kEscapeWaitMs = 300;

// ---- Keyboard ---------------------------------------------------------------------------------

/// Keystrokes and lines from one file descriptor: the one reading loop of both programs
/// (deduktion reads its lines through ReadConsoleLine, beweis its keys and the protocol's name
/// here). A terminal's escape sequences are decoded to
/// the key codes above; from a pipe every byte is one key code. ENTER is CR or LF (a CR LF pair
/// counts once). The end of input reads as ESC, so every loop that waits for keys ends.
/// Sequences it does not know are dropped whole. Job control is handled here: on Ctrl-Z the
/// terminal is given back as it was found before the process stops; on continue the program's
/// modes come back and ReadCode returns kKeyRedraw, ReadLine shows the open screen line again.
/// A process continued in the background leaves the terminal alone until it is in front again.
class Keyboard {
 public:
  Keyboard(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

  /// The next key code. Throws Interrupted when a termination signal arrives while waiting.
  int ReadCode();
  /// One whole keystroke (an extended key with its second code); returns its last code.
  int ReadKeystroke();
  /// One line without its line end, UTF-8 turned into CP437, cut to `maxLength` characters (of
  /// a longer line, at most kMaxInputLine bytes are kept). From a terminal, escape sequences
  /// and control bytes are left out; a pipe's bytes stay as they came. False at the end of
  /// input. After a
  /// continue, `redraw` draws the screen again (none: the open screen line is written again).
  bool ReadLine(std::string& line, size_t maxLength, const std::function<void()>& redraw = {});
  /// True when the input is a terminal (it echoes typed lines itself).
  bool IsTerminal() const { return terminal_; }
  /// True once the input has ended and every key of it was read (ReadCode then gives ESC).
  bool AtEnd() const { return ended_ && pos_ >= buffer_.size() && pending_.empty(); }

 private:
  enum class Filled { kBytes, kNone, kEvent };
  // kNone at the end of input or when nothing came within the timeout; a blocking wait
  // (timeout -1) also returns kEvent when the terminal asks for a redraw.
  Filled Fill(int timeoutMs);
  static constexpr int kNoByte = -1;
  static constexpr int kEventByte = -2;
  int NextByte(int timeoutMs);  // kNoByte when none, kEventByte from a blocking wait
  void DecodeEscape();
  void DecodeUtf8(unsigned char lead);

  int fd_;
  bool terminal_;
  bool ended_ = false;
  bool afterCr_ = false;
  bool resume_ = false;   // continued, but the terminal not yet taken back (in the background)
  bool redraw_ = false;
  bool resize_ = false;
  std::string buffer_;
  size_t pos_ = 0;
  std::deque<int> pending_;
};

/// The keyboard of standard input.
Keyboard& StandardKeyboard();

// ---- Terminal modes ---------------------------------------------------------------------------

/// Single-keystroke input (no line editing, no echo) for the life of the object; nested guards
/// are fine. The settings come back on every way out: the outermost guard's destructor, exit(),
/// and RestoreTerminal(). Termination signals unwind through the destructor (see signals.h).
/// Does nothing when standard input is not a terminal.
class RawMode {
 public:
  RawMode();
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
};

/// The program's own screen page for the life of the object; the previous screen content comes
/// back at the end. Does nothing when standard output is not a terminal.
class FullScreen {
 public:
  FullScreen();
  ~FullScreen();
  FullScreen(const FullScreen&) = delete;
  FullScreen& operator=(const FullScreen&) = delete;
};

/// Puts keyboard mode and screen page back as they were; safe at any time, also twice.
void RestoreTerminal() noexcept;

// ---- Screen control ---------------------------------------------------------------------------
// These send control sequences only to a terminal; a pipe gets none of them.

/// True when standard output is a terminal.
bool OutputIsTerminal();

struct TerminalSize {
  int columns;
  int lines;
};
/// The size of the terminal on standard output; 80 by 25 when it is no terminal or does not say.
TerminalSize CurrentTerminalSize();
/// Clears the screen and puts the cursor at column 1 of line 1.
void ClearScreen();
/// Puts the cursor at a column and line, both counted from 1.
void MoveCursor(int column, int line);

}  // namespace platform
