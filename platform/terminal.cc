#include "platform/terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/signals.h"

namespace platform {
namespace {

// How often a blocked wait for input looks for a termination signal.
constexpr int kSignalCheckMs = 200;
// The longest unknown escape sequence taken whole; a longer one is garbage and dropped too.
constexpr size_t kMaxSequence = 32;
constexpr unsigned char kCtrlL = 0x0c;

// The terminal of standard input and output while it lives: what the exit hook restores.
Terminal* registeredTerminal = nullptr;

void MakeRaw(termios& modes) {
  // Signals stay on, so that Ctrl-C still stops the program (and unwinds through here) and
  // Ctrl-Z reaches the job control of the keyboard.
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
}

void WriteAll(int fd, std::string_view bytes) {
  if (const int error = WriteFully(fd, bytes)) throw TerminalGone(error);
}

}  // namespace

int WriteFully(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // An output another program left non-blocking is full for now, not gone: wait till it takes.
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

// ---- Keyboard ---------------------------------------------------------------------------------

Keyboard::Filled Keyboard::Fill(int timeoutMs) {
  if (ended_) return Filled::kNone;
  char chunk[4096];
  for (;;) {
    ThrowIfInterrupted();
    if (timeoutMs < 0) {
      // Job control acts only in a blocking wait, where nothing half-read is at stake.
      if (TakeStopRequest()) {
        // In an orphaned process group the stop does not happen; no SIGCONT comes then.
        if (owner_ && owner_->LeaveForStop()) resume_ = true;
        StopProcess();
      }
      if (TakeContinued()) resume_ = true;
      if (resume_ && (!terminal_ || !owner_ || owner_->InForeground())) {
        resume_ = false;
        if (owner_) owner_->EnterAfterContinue();
        redraw_ = true;
      }
      if (TakeResized()) resize_ = true;
      if (redraw_ || resize_) return Filled::kEvent;
    }
    // A signal that comes just before a blocking read would not interrupt it: wait in slices
    // and look at the flags between them.
    pollfd p{fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, timeoutMs >= 0 ? timeoutMs : kSignalCheckMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      if (timeoutMs >= 0) return Filled::kNone;
      continue;
    }
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.erase(0, pos_);
      pos_ = 0;
      buffer_.append(chunk, static_cast<size_t>(n));
      lineEndFrom_ = std::string::npos;
      return Filled::kBytes;
    }
    if (n < 0 && errno == EINTR) continue;
    ended_ = true;  // end of file, or EIO from a terminal that is gone
    return Filled::kNone;
  }
}

size_t Keyboard::LineEnd() const {
  if (lineEndFrom_ != pos_) {
    const void* lf = std::memchr(buffer_.data() + pos_, '\n', buffer_.size() - pos_);
    lineEnd_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - buffer_.data()) : buffer_.size();
    lineEndFrom_ = pos_;
  }
  return lineEnd_;
}

bool Keyboard::LineReady() const { return pos_ < buffer_.size() && LineEnd() < buffer_.size(); }

int Keyboard::NextByte(int timeoutMs) {
  if (pos_ >= buffer_.size()) {
    switch (Fill(timeoutMs)) {
      case Filled::kBytes: break;
      case Filled::kNone: return kNoByte;
      case Filled::kEvent: return kEventByte;
    }
  }
  return static_cast<unsigned char>(buffer_[pos_++]);
}

void Keyboard::DecodeEscape() {
  int b = NextByte(kEscapeWaitMs);
  if (b != '[' && b != 'O') {
    pending_.push_back(kKeyEscape);
    if (b >= 0) --pos_;  // the byte after a lone ESC is a key of its own
    return;
  }
  // SS3 is followed by one final byte; CSI by parameter and intermediate bytes (0x20 to 0x3f)
  // and one final byte (0x40 to 0x7e). Whatever the sequence, it is read to its end.
  std::string params;
  int final = -1;
  for (size_t taken = 0; taken < kMaxSequence; ++taken) {
    int c = NextByte(kEscapeWaitMs);
    if (c < 0) return;  // a cut sequence is dropped
    if (b == 'O' || c < 0x20 || c > 0x3f) {
      final = c;
      break;
    }
    params.push_back(static_cast<char>(c));
  }
  int code = -1;
  if (params.empty() || params == "1") {
    if (final == 'A') code = kKeyUp;
    if (final == 'B') code = kKeyDown;
    if (final == 'C') code = kKeyRight;
    if (final == 'D') code = kKeyLeft;
    if (final == 'H') code = kKeyHome;
    if (final == 'F') code = kKeyEnd;
  }
  if (b == '[' && final == '~') {
    if (params == "5") code = kKeyPageUp;
    if (params == "6") code = kKeyPageDown;
    if (params == "1" || params == "7") code = kKeyHome;
    if (params == "4" || params == "8") code = kKeyEnd;
    if (params == "3") code = kKeyDelete;
  }
  if (code < 0) return;  // keys the program does not know are dropped whole
  pending_.push_back(kKeyExtended);
  pending_.push_back(code);
}

void Keyboard::DecodeUtf8(unsigned char lead) {
  size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  std::string bytes(1, static_cast<char>(lead));
  for (size_t i = 0; i < more; ++i) {
    int c = NextByte(kEscapeWaitMs);
    if (c < 0) break;
    bytes.push_back(static_cast<char>(c));
  }
  std::string cp437 = Utf8ToCp437(bytes);
  for (char c : cp437) pending_.push_back(static_cast<unsigned char>(c));
}

int Keyboard::ReadCode() {
  for (;;) {
    if (!pending_.empty()) {
      int code = pending_.front();
      pending_.pop_front();
      return code;
    }
    int b = NextByte(-1);
    if (b == kEventByte) {
      const int event = resize_ ? kKeyResize : kKeyRedraw;
      redraw_ = resize_ = false;
      return event;
    }
    if (b < 0) return kKeyEscape;
    const bool lfAfterCr = b == '\n' && afterCr_;
    afterCr_ = b == '\r';
    if (lfAfterCr) continue;
    if (b == '\r' || b == '\n') return kKeyEnter;
    if (!terminal_) return b;
    if (b == kCtrlL) return kKeyRedraw;
    if (b == 0x1b) {
      DecodeEscape();
    } else if (b >= 0xC0) {
      DecodeUtf8(static_cast<unsigned char>(b));
    } else {
      return b;
    }
  }
}

int Keyboard::ReadKeystroke() {
  int code = ReadCode();
  return code == kKeyExtended ? ReadCode() : code;
}

bool Keyboard::ReadLine(std::string& line, size_t maxLength, const std::function<void()>& redraw) {
  pending_.clear();
  afterCr_ = false;
  if (!terminal_ && pos_ < buffer_.size()) {
    // A whole piped line read ahead (the usual case): taken from the buffer at once.
    const char* start = buffer_.data() + pos_;
    if (const size_t end = LineEnd(); end < buffer_.size()) {
      size_t length = end - pos_;
      pos_ = end + 1;
      length = std::min(length, kMaxInputLine);
      if (length > 0 && start[length - 1] == '\r') --length;
      AssignUtf8AsCp437(line, std::string_view(start, length));
      if (line.size() > maxLength) line.resize(maxLength);
      return true;
    }
  }
  std::string raw;
  bool any = false;
  // A terminal's own line discipline passes the bytes of cursor keys and other control keys on
  // as typed: none of them is part of an answer. Where a sequence is in the line is followed
  // across bytes; a pipe's bytes are all kept.
  enum class Escape { kNone, kStart, kCsi, kSs3 } escape = Escape::kNone;
  auto keep = [&](unsigned char c) {
    if (!terminal_) return true;
    switch (escape) {
      case Escape::kStart:
        escape = c == '[' ? Escape::kCsi : c == 'O' ? Escape::kSs3 : Escape::kNone;
        return false;
      case Escape::kSs3:
        escape = Escape::kNone;
        return false;
      case Escape::kCsi:
        if (c >= 0x20 && c <= 0x3f) return false;  // parameter and intermediate bytes
        escape = Escape::kNone;
        if (c >= 0x40 && c <= 0x7e) return false;  // the final byte
        break;  // not a sequence after all: the byte stands for itself
      case Escape::kNone:
        break;
    }
    if (c == 0x1b) {
      escape = Escape::kStart;
      return false;
    }
    return c >= 0x20 && c != 0x7f;
  };
  for (;;) {
    if (!terminal_ && pos_ < buffer_.size()) {
      // A pipe's bytes are all kept: what was read ahead is taken up to the line end at once.
      const char* start = buffer_.data() + pos_;
      const size_t available = buffer_.size() - pos_;
      const void* lf = std::memchr(start, '\n', available);
      const size_t length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : available;
      raw.append(start, std::min(length, kMaxInputLine - std::min(raw.size(), kMaxInputLine)));
      any = true;
      pos_ += lf ? length + 1 : length;
      if (lf) break;
      continue;
    }
    int b = NextByte(-1);
    if (b == kEventByte) {
      // The terminal's own line editing holds what was typed; the prompt is shown again.
      if (redraw_) {
        if (redraw) {
          redraw();
          if (owner_) owner_->Flush();
        } else if (owner_) {
          owner_->ReshowOpenLine();
        }
      }
      redraw_ = resize_ = false;
      continue;
    }
    if (b < 0) {
      if (!any) {
        line.clear();
        return false;
      }
      break;  // a last line without line end still counts
    }
    any = true;
    if (b == '\n') break;
    if (keep(static_cast<unsigned char>(b)) && raw.size() < kMaxInputLine) raw.push_back(static_cast<char>(b));
  }
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  line = Utf8ToCp437(raw);
  if (line.size() > maxLength) line.resize(maxLength);
  return true;
}

// ---- Terminal ---------------------------------------------------------------------------------

namespace {
constexpr size_t kScreenLimit = 1 << 15;
constexpr size_t kScreenStart = 1 << 12;
constexpr size_t kScreenRoom = 1 << 13;  // behind the limit, for the text that reaches it
constexpr size_t kOpenLineLimit = 1 << 12;
constexpr uint64_t kOutputPage = 1 << 12;
}  // namespace

Terminal::Terminal()
    : input_(STDIN_FILENO),
      output_(STDOUT_FILENO),
      inputIsTerminal_(::isatty(STDIN_FILENO) == 1),
      outputIsTerminal_(::isatty(STDOUT_FILENO) == 1),
      keyboard_(STDIN_FILENO, inputIsTerminal_, this) {
  static const bool hookSet = std::atexit([] { RestoreTerminal(); }) == 0;
  (void)hookSet;
  registeredTerminal = this;
  registered_ = true;
}

Terminal::Terminal(Setup setup)
    : input_(setup.input),
      output_(-1),
      inputIsTerminal_(setup.inputIsTerminal),
      outputIsTerminal_(setup.outputIsTerminal),
      fixedSize_(setup.size),
      screen_(std::move(setup.screen)),
      keyboard_(setup.input, setup.inputIsTerminal, this) {}

Terminal::~Terminal() {
  try {
    Flush();
  } catch (...) {
  }
  Restore();
  if (registered_ && registeredTerminal == this) registeredTerminal = nullptr;
}

bool Terminal::ReadLine(std::string& line) {
  // Piped answers read ahead need no screen shown before them: one write where many were.
  if (!LineReady()) Flush();
  return keyboard_.ReadLine(line, kMaxInputLine);
}

TerminalSize Terminal::Size() const {
  if (output_ < 0) return fixedSize_;
  winsize size{};
  if (!outputIsTerminal_ || ::ioctl(output_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {80, 25};
  }
  return {size.ws_col, size.ws_row};
}

void Terminal::Grow(size_t size) {
  // A small start, so that a program that writes little keeps its memory small (beweis meets a
  // low memory limit with its reserve); then at once the room of a whole send, which is touched
  // only where it is written: growing into it step by step touched new memory at every step.
  const size_t room = std::max({used_ + size, room_ == 0 ? kScreenStart : kScreenLimit + kScreenRoom, 2 * room_});
  auto bigger = std::make_unique_for_overwrite<char[]>(room);
  if (used_ > 0) std::memcpy(bigger.get(), buffer_.get(), used_);
  buffer_ = std::move(bigger);
  room_ = room;
}

void Terminal::Write(std::string_view cp437) {
  MakeRoom(Cp437AsUtf8Room(cp437.size()));
  used_ = static_cast<size_t>(Cp437AsUtf8Into(buffer_.get() + used_, cp437) - buffer_.get());
  if (used_ >= kScreenLimit) SendFilled();
}

void Terminal::WriteShown(std::string_view utf8) {
  if (utf8.empty()) return;
  MakeRoom(utf8.size());
  std::memcpy(buffer_.get() + used_, utf8.data(), utf8.size());
  const size_t lineEnd = utf8.rfind('\n');
  if (lineEnd != std::string_view::npos) {
    openFrom_ = used_ + lineEnd + 1;
    openLine_.clear();
  }
  used_ += utf8.size();
  if (used_ >= kScreenLimit) SendFilled();
}

void Terminal::EndLine() {
  MakeRoom(1);
  buffer_[used_++] = '\n';
  openFrom_ = used_;
  openLine_.clear();
  if (used_ >= kScreenLimit) SendFilled();
}

void Terminal::KeepOpenLine() const {
  if (openFrom_ >= used_) return;
  if (openLine_.size() < kOpenLineLimit) openLine_.append(buffer_.get() + openFrom_, used_ - openFrom_);
  openFrom_ = used_;
}

std::string_view Terminal::OpenLine() const {
  KeepOpenLine();
  return openLine_;
}

void Terminal::Flush() { SendFirst(used_); }

void Terminal::SendFilled() {
  // Up to a page boundary of the output, the rest kept for the next send: a file then takes whole
  // pages at each send, where a send ending inside a page had the next one begin there and the
  // system cut the pages around that point into many small pieces of its cache.
  if (!outputAtKnown_) {
    const off_t at = output_ >= 0 ? ::lseek(output_, 0, SEEK_CUR) : 0;
    outputHasPages_ = at >= 0;
    outputAt_ = at > 0 ? static_cast<uint64_t>(at) : 0;
    outputAtKnown_ = true;
  }
  // A terminal gets every send whole: a stop between two sends never leaves half a sequence.
  if (!outputHasPages_) return SendFirst(used_);
  const uint64_t end = (outputAt_ + used_) / kOutputPage * kOutputPage;
  SendFirst(end > outputAt_ ? static_cast<size_t>(end - outputAt_) : used_);
}

void Terminal::SendFirst(size_t size) {
  if (used_ == 0) return;
  KeepOpenLine();
  // The buffer is empty before the bytes go (a failing send drops them, and what was kept behind
  // them); its room comes back for the next screen, unless something was written into new room
  // meanwhile.
  std::unique_ptr<char[]> pending = std::move(buffer_);
  const size_t room = room_, total = used_;
  room_ = used_ = openFrom_ = 0;
  auto giveBack = [&] {
    if (!buffer_) {
      buffer_ = std::move(pending);
      room_ = room;
    }
  };
  try {
    Send(std::string_view(pending.get(), size));
  } catch (...) {
    giveBack();
    throw;
  }
  outputAt_ += size;
  const size_t kept = total - size;
  if (kept == 0) return giveBack();
  if (!buffer_) {
    giveBack();
    std::memmove(buffer_.get(), buffer_.get() + size, kept);
    used_ = openFrom_ = kept;  // an open line among them was taken into openLine_ already
    return;
  }
  // The bytes kept go before anything written meanwhile.
  const size_t written = used_;
  MakeRoom(kept);
  std::memmove(buffer_.get() + kept, buffer_.get(), written);
  std::memcpy(buffer_.get(), pending.get() + size, kept);
  used_ = written + kept;
  openFrom_ += kept;
}

void Terminal::WriteRaw(std::string_view bytes) {
  KeepOpenLine();  // raw bytes are no part of the open line
  MakeRoom(bytes.size());
  std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
  openFrom_ = used_;
  if (used_ >= kScreenLimit) SendFilled();
}

void Terminal::ReshowOpenLine() {
  KeepOpenLine();
  WriteRaw(openLine_);
  Flush();
}

void Terminal::Clear() {
  if (outputIsTerminal_) WriteRaw("\x1b[H\x1b[2J");
}

void Terminal::MoveCursor(int column, int line) {
  if (!outputIsTerminal_) return;
  char sequence[32];
  std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", line, column);
  WriteRaw(sequence);
}

void Terminal::Send(std::string_view bytes) {
  if (screen_) {
    screen_(bytes);
    return;
  }
  WriteAll(output_, bytes);
}

void Terminal::SendDirect(std::string_view bytes) noexcept {
  try {
    Send(bytes);
  } catch (...) {
  }
}

// A process group in the background that sets terminal modes is stopped by SIGTTOU (and would
// change the modes of whoever is in front once continued): look first.
bool Terminal::InForeground() const { return ::tcgetpgrp(input_) == ::getpgrp(); }

void Terminal::EnterRaw() {
  if (rawDepth_++ > 0 || !inputIsTerminal_) return;
  termios modes;
  if (::tcgetattr(input_, &modes) != 0) return;
  savedModes_ = modes;
  modesSaved_ = true;
  MakeRaw(modes);
  ::tcsetattr(input_, TCSANOW, &modes);
}

void Terminal::LeaveRaw() {
  if (--rawDepth_ == 0) RestoreModes();
}

void Terminal::RestoreModes() noexcept {
  if (!modesSaved_) return;
  ::tcsetattr(input_, TCSANOW, &savedModes_);
  modesSaved_ = false;
}

void Terminal::EnterFullScreen() {
  if (!outputIsTerminal_ || fullScreenOn_) return;
  WriteRaw("\x1b[?1049h");
  Flush();
  fullScreenOn_ = true;
  mainOpenLine_.swap(openLine_);
  openLine_.clear();
}

void Terminal::LeaveFullScreen() noexcept {
  if (!fullScreenOn_) return;
  fullScreenOn_ = false;
  try {
    Flush();
  } catch (...) {
  }
  SendDirect("\x1b[?1049l");
  openLine_.swap(mainOpenLine_);
  mainOpenLine_.clear();
}

void Terminal::Restore() noexcept {
  RestoreModes();
  LeaveFullScreen();
}

bool Terminal::LeaveForStop() noexcept {
  try {
    Flush();
  } catch (...) {
  }
  if (::isatty(input_) == 1 && !InForeground()) return false;
  bool changed = false;
  if (fullScreenOn_) {
    SendDirect("\x1b[?25h\x1b[?1049l");
    changed = true;
  }
  if (rawDepth_ > 0 && modesSaved_) {
    ::tcsetattr(input_, TCSADRAIN, &savedModes_);
    changed = true;
  }
  return changed;
}

void Terminal::EnterAfterContinue() {
  if (rawDepth_ > 0 && inputIsTerminal_) {
    termios modes;
    if (::tcgetattr(input_, &modes) == 0) {
      savedModes_ = modes;
      modesSaved_ = true;
      MakeRaw(modes);
      ::tcsetattr(input_, TCSADRAIN, &modes);
    }
  }
  // The program's page comes back empty, the cursor at its top: the program draws it again.
  if (fullScreenOn_) SendDirect("\x1b[?1049h\x1b[H");
}

void RestoreTerminal() noexcept {
  if (registeredTerminal) {
    try {
      registeredTerminal->Flush();
    } catch (...) {
    }
    registeredTerminal->Restore();
  }
}

}  // namespace platform
