#include "platform/console.h"

#include <cerrno>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/signals.h"

namespace platform {
namespace {

std::string inputBuffer;
size_t inputPos = 0;
bool inputEnded = false;

std::string screenBuffer;
constexpr size_t kScreenLimit = 1 << 15;

// Refills the input buffer; false at the end of input.
bool FillInput() {
  if (inputEnded) return false;
  char chunk[4096];
  for (;;) {
    ThrowIfInterrupted();
    ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n > 0) {
      inputBuffer.erase(0, inputPos);
      inputPos = 0;
      inputBuffer.append(chunk, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    inputEnded = true;  // end of file, or EIO from a terminal that is gone
    return false;
  }
}

void WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw TerminalGone();
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

bool ReadConsoleLine(std::string& line) {
  ScreenFlush();
  std::string raw;
  bool any = false;
  for (;;) {
    if (inputPos >= inputBuffer.size() && !FillInput()) {
      if (!any) return false;
      break;  // a last line without line end still counts
    }
    any = true;
    size_t end = inputBuffer.find('\n', inputPos);
    size_t stop = end == std::string::npos ? inputBuffer.size() : end;
    size_t room = kMaxInputLine > raw.size() ? kMaxInputLine - raw.size() : 0;
    raw.append(inputBuffer, inputPos, std::min(room, stop - inputPos));
    if (end != std::string::npos) {
      inputPos = end + 1;
      break;
    }
    inputPos = inputBuffer.size();
  }
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  line = Utf8ToCp437(raw);
  return true;
}

bool InputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

void ScreenWrite(std::string_view cp437) {
  screenBuffer += Cp437ToUtf8(cp437);
  if (screenBuffer.size() >= kScreenLimit) ScreenFlush();
}

void ScreenEndLine() {
  screenBuffer.push_back('\n');
  if (screenBuffer.size() >= kScreenLimit) ScreenFlush();
}

void ScreenFlush() {
  if (screenBuffer.empty()) return;
  std::string pending;
  pending.swap(screenBuffer);
  WriteAll(STDOUT_FILENO, pending);
}

void ScreenWriteRaw(std::string_view bytes) {
  screenBuffer.append(bytes);
  if (screenBuffer.size() >= kScreenLimit) ScreenFlush();
}

void ErrorWrite(std::string_view cp437) {
  try {
    WriteAll(STDERR_FILENO, Cp437ToUtf8(cp437));
  } catch (const TerminalGone&) {
  }
}

}  // namespace platform
