#include "platform/console.h"

#include <cerrno>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/signals.h"
#include "platform/terminal.h"

namespace platform {
namespace {

std::string screenBuffer;
std::string openLine;  // UTF-8 since the last line end, for ReshowOpenLine and the line editor
constexpr size_t kScreenLimit = 1 << 15;
constexpr size_t kOpenLineLimit = 1 << 12;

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
  std::string read;
  if (!StandardKeyboard().ReadLine(read, kMaxInputLine)) return false;
  line = std::move(read);
  return true;
}

bool InputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

std::string_view ScreenOpenLine() { return openLine; }

void ScreenWrite(std::string_view cp437) {
  const std::string utf8 = Cp437ToUtf8(cp437);
  if (openLine.size() < kOpenLineLimit) openLine += utf8;
  screenBuffer += utf8;
  if (screenBuffer.size() >= kScreenLimit) ScreenFlush();
}

void ScreenEndLine() {
  openLine.clear();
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

void ReshowOpenLine() {
  screenBuffer += openLine;
  ScreenFlush();
}

void ErrorWrite(std::string_view cp437) {
  try {
    WriteAll(STDERR_FILENO, Cp437ToUtf8(cp437));
  } catch (const TerminalGone&) {
  }
}

}  // namespace platform
