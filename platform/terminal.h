// The terminal of a program run: keystrokes and lines, the screen (buffered, with the line still
// open), single-keystroke mode, the program's own screen page, and a terminal that is always put
// back as it was. Each program's main makes one Terminal and hands it to whatever shows or reads.
// When input or output is a pipe, everything still works as plain bytes, so the program can be
// scripted; tests build a Terminal over a pipe and a recording screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <termios.h>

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

/// Writes all of `bytes` to `fd`, waiting where it takes nothing for now (an output another
/// program left non-blocking); 0, or the error number of the write that failed.
int WriteFully(int fd, std::string_view bytes);

// ---- Keyboard ---------------------------------------------------------------------------------

class Terminal;

/// Longest line kept from the keyboard; the rest of a longer line is dropped.
constexpr size_t kMaxInputLine = 65535;

/// Keystrokes and lines from one file descriptor: the one reading loop of all programs. A
/// terminal's escape sequences are decoded to the key codes above; from a pipe every byte is one
/// key code. ENTER is CR or LF (a CR LF pair counts once). The end of input reads as ESC, so
/// every loop that waits for keys ends. Sequences it does not know are dropped whole. Job control
/// is handled here: on Ctrl-Z the owning terminal is given back as it was found before the
/// process stops; on continue the program's modes come back and ReadCode returns kKeyRedraw,
/// ReadLine shows the open screen line again. A process continued in the background leaves the
/// terminal alone until it is in front again.
class Keyboard {
 public:
  /// `owner`: the terminal whose modes and screen a stop and continue put right (none: a
  /// keyboard on its own, as in tests).
  Keyboard(int fd, bool terminal, Terminal* owner = nullptr) : fd_(fd), terminal_(terminal), owner_(owner) {}

  /// The next key code. Throws Interrupted when a termination signal arrives while waiting.
  int ReadCode();
  /// One whole keystroke (an extended key with its second code); returns its last code.
  int ReadKeystroke();
  /// One line without its line end, UTF-8 turned into CP437, cut to `maxLength` characters (of
  /// a longer line, at most kMaxInputLine bytes are kept). From a terminal, escape sequences
  /// and control bytes are left out; a pipe's bytes stay as they came. False at the end of
  /// input. After a continue, `redraw` draws the screen again (none: the open screen line is
  /// written again).
  bool ReadLine(std::string& line, size_t maxLength, const std::function<void()>& redraw = {});
  /// True when the input is a terminal (it echoes typed lines itself).
  bool IsTerminal() const { return terminal_; }
  /// True once the input has ended and every key of it was read (ReadCode then gives ESC).
  bool AtEnd() const { return ended_ && pos_ >= buffer_.size() && pending_.empty(); }
  /// True when a whole line was read ahead already: ReadLine gives it without waiting.
  bool LineReady() const;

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
  // Where the line at pos_ ends in buffer_ (its '\n', or the buffer's end while it has none):
  // looked for once, by LineReady, for the ReadLine after it.
  size_t LineEnd() const;

  int fd_;
  bool terminal_;
  Terminal* owner_;
  bool ended_ = false;
  bool afterCr_ = false;
  bool resume_ = false;   // continued, but the terminal not yet taken back (in the background)
  bool redraw_ = false;
  bool resize_ = false;
  std::string buffer_;
  size_t pos_ = 0;
  mutable size_t lineEndFrom_ = std::string::npos;  // the pos_ lineEnd_ was looked for from
  mutable size_t lineEnd_ = 0;
  std::deque<int> pending_;
};

// ---- Terminal ---------------------------------------------------------------------------------

struct TerminalSize {
  int columns;
  int lines;
};

/// Screen and keyboard of one program run. Screen text is CP437 and shown as UTF-8; it is
/// buffered and sent on Flush (and before every reading). Control sequences go only to a
/// terminal; a pipe gets none of them.
class Terminal {
 public:
  /// How a terminal that is not standard input and output is built (tests).
  struct Setup {
    int input = -1;                 ///< where keys come from (a pipe in tests)
    bool inputIsTerminal = false;   ///< decode escape sequences, drop control bytes from lines
    bool outputIsTerminal = false;  ///< send control sequences, edit lines
    TerminalSize size{80, 25};
    std::function<void(std::string_view)> screen;  ///< receives every byte of the screen
  };

  /// The terminal of standard input and output; it is the one the exit hook restores.
  Terminal();
  explicit Terminal(Setup setup);
  /// Flushes the screen and puts keyboard modes and screen page back.
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Keyboard
  Keyboard& Keys() { return keyboard_; }
  /// True when the input is a terminal.
  bool InputIsTerminal() const { return inputIsTerminal_; }
  /// One line (the terminal's own line editing applies), CP437, without its line end, after the
  /// screen is flushed (unless LineReady: nothing waits for it then). False at the end of input
  /// or when the terminal is gone. Throws Interrupted when a termination signal arrives while
  /// waiting.
  bool ReadLine(std::string& line);
  /// True when input that is no terminal holds a whole line read ahead: ReadLine returns it at
  /// once, without a wait.
  bool LineReady() const { return !inputIsTerminal_ && keyboard_.LineReady(); }

  // Screen
  /// True when the output is a terminal.
  bool OutputIsTerminal() const { return outputIsTerminal_; }
  /// The window's size now; 80 by 25 when the output is no terminal or does not say.
  TerminalSize Size() const;
  /// CP437 text; every byte goes through the glyph table.
  void Write(std::string_view cp437);
  /// Screen text already in the UTF-8 that shows it (CP437 converted ahead, as fixed lines are);
  /// each '\n' in it ends a line.
  void WriteShown(std::string_view utf8);
  /// Ends the screen line.
  void EndLine();
  /// Sends buffered screen output; throws TerminalGone when the terminal cannot take it.
  void Flush();
  /// Raw bytes after the pending screen text (control sequences of the screen layer).
  void WriteRaw(std::string_view bytes);
  /// The screen line still open: the text written since the last line end (UTF-8), such as a
  /// question's prompt; the line editor writes behind it. Each screen page has its own.
  std::string_view OpenLine() const;
  /// Writes the open screen line once more: after a stop and continue the shell stands there.
  void ReshowOpenLine();
  /// Clears the screen and puts the cursor at column 1 of line 1.
  void Clear();
  /// Puts the cursor at a column and line, both counted from 1.
  void MoveCursor(int column, int line);

  // Modes (through RawMode and FullScreen below)
  void EnterRaw();
  void LeaveRaw();
  void EnterFullScreen();
  void LeaveFullScreen() noexcept;
  /// Puts keyboard mode and screen page back as they were; safe at any time, also twice.
  void Restore() noexcept;

 private:
  friend class Keyboard;
  // Before a stop: the terminal exactly as the program found it. True when something was
  // changed back, which a continue has to undo.
  bool LeaveForStop() noexcept;
  // After a continue: the program's modes again, on top of the modes the terminal has now.
  void EnterAfterContinue();
  bool InForeground() const;
  void RestoreModes() noexcept;
  void Send(std::string_view bytes);
  // A full buffer's send, and the send of its first `size` bytes (the rest kept).
  void SendFilled();
  void SendFirst(size_t size);
  void SendDirect(std::string_view bytes) noexcept;
  // Room for `size` more bytes behind the screen bytes buffered.
  void MakeRoom(size_t size) {
    if (room_ - used_ < size) Grow(size);
  }
  void Grow(size_t size);
  // The open line's bytes in the buffer, taken into openLine_ (before they are sent, or when
  // asked for).
  void KeepOpenLine() const;

  int input_;
  int output_;
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool registered_ = false;
  TerminalSize fixedSize_{80, 25};
  std::function<void(std::string_view)> screen_;
  Keyboard keyboard_;
  // The screen bytes to send are buffer_[0, used_) of room_: the text is converted straight into
  // the room, which is kept from one send to the next and touched only where it is written.
  std::unique_ptr<char[]> buffer_;
  size_t room_ = 0;
  size_t used_ = 0;
  // Where the output stands (a file's offset, learnt at the first full send), so that a full
  // buffer's send ends on a page boundary; a pipe or a terminal has no pages to keep whole.
  uint64_t outputAt_ = 0;
  bool outputAtKnown_ = false;
  bool outputHasPages_ = false;
  // UTF-8 since the last line end, for ReshowOpenLine and the line editor: the part from
  // buffer_[openFrom_, used_) is taken into openLine_ only when it is needed.
  mutable std::string openLine_;
  mutable size_t openFrom_ = 0;
  std::string mainOpenLine_;  // the main page's, while the program's own page is shown
  termios savedModes_{};  // the modes found, while the program's are set
  bool modesSaved_ = false;
  int rawDepth_ = 0;
  bool fullScreenOn_ = false;
};

/// Single-keystroke input (no line editing, no echo) for the life of the object; nested guards
/// are fine. The settings come back on every way out: the outermost guard's destructor, the
/// terminal's destructor, exit(), and RestoreTerminal(). Termination signals unwind through the
/// destructor (see signals.h). Does nothing when the input is not a terminal.
class RawMode {
 public:
  explicit RawMode(Terminal& terminal) : terminal_(terminal) { terminal_.EnterRaw(); }
  ~RawMode() { terminal_.LeaveRaw(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

 private:
  Terminal& terminal_;
};

/// The program's own screen page for the life of the object; the previous screen content comes
/// back at the end. Does nothing when the output is not a terminal.
class FullScreen {
 public:
  explicit FullScreen(Terminal& terminal) : terminal_(terminal) { terminal_.EnterFullScreen(); }
  ~FullScreen() { terminal_.LeaveFullScreen(); }
  FullScreen(const FullScreen&) = delete;
  FullScreen& operator=(const FullScreen&) = delete;

 private:
  Terminal& terminal_;
};

// ---- The one global: the terminal to restore on the way out ------------------------------------
// exit() and a death by signal (FinishRun) skip the destructors. The Terminal of standard input
// and output registers itself while it lives, and an exit hook restores it; this pointer is the
// only terminal state at namespace scope. Everything else is reached through the object.

/// Restores the registered terminal (flush, keyboard modes, screen page), if one lives.
void RestoreTerminal() noexcept;

}  // namespace platform
