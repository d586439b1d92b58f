// The one keyboard of both programs: keys from a terminal's escape sequences and from a pipe's
// plain bytes, and lines as either program reads them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>

#include <string>
#include <thread>
#include <vector>

#include "platform/signals.h"
#include "platform/terminal.h"

namespace {

// The key codes of bytes that were typed and then the end of input.
std::vector<int> Codes(const std::string& bytes, bool terminal, size_t count) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  EXPECT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fds[1]);
  platform::Keyboard keyboard(fds[0], terminal);
  std::vector<int> codes;
  for (size_t i = 0; i < count; ++i) codes.push_back(keyboard.ReadCode());
  ::close(fds[0]);
  return codes;
}

TEST(Keyboard, TerminalSequencesBecomeKeyCodes) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> codes;
  } cases[] = {
      {"cursor keys", "\x1b[A\x1b[B\x1bOA\x1bOB", {0, 72, 0, 80, 0, 72, 0, 80}},
      {"pages", "\x1b[5~\x1b[6~", {0, 73, 0, 81}},
      {"editing keys: left, right, home, end, delete", "\x1b[D\x1b[C\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1b[3~",
       {0, 75, 0, 77, 0, 71, 0, 79, 0, 71, 0, 79, 0, 71, 0, 79, 0, 71, 0, 79, 0, 83}},
      {"enter as CR, LF, CR LF", "\r\n\r\n", {13, 13, 27}},
      {"ESC alone, then a key", "\x1bx\x1b", {27, 'x', 27, 27}},
      {"unknown sequences are dropped", "\x1b[15~\x1b[1;5Cq", {'q', 27}},
      {"unknown sequences are dropped whole", "\x1bOP\x1b[?1;2c\x1b[200~r", {'r', 27}},
      {"Home and End as terminals send them", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH\x1bOF", {0, 71, 0, 79, 0, 71, 0, 79, 0, 71, 0, 79}},
      {"Ctrl-L asks for a redraw", "\x0c", {platform::kKeyRedraw, 27}},
      {"a letter", "P", {'P', 27}},
      {"an umlaut", "\xc3\xa4", {0x84, 27}},
      {"the end of input reads as ESC", "", {27, 27, 27}},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(c.bytes, true, c.codes.size()), c.codes) << c.what;
}

// A slow link: the bytes of a key within the escape wait are one key, an ESC alone is ESC once
// the wait is over.
TEST(Keyboard, EscapeWaitJoinsSlowSequences) {
  // An attempt counts when the arrow key's bytes came apart by less than the wait, as the typist
  // meant them to; on a busy machine its pause can outlast the wait, and then it types again.
  using Clock = std::chrono::steady_clock;
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    Clock::duration apart{};
    std::thread typist([&] {
      const std::pair<const char*, int> pieces[] = {{"\x1b", 150}, {"[B", 0}, {"\x1b", platform::kEscapeWaitMs + 200}, {"x", 0}};
      const Clock::time_point start = Clock::now();
      for (auto [bytes, pauseMs] : pieces) {
        EXPECT_EQ(::write(fds[1], bytes, std::strlen(bytes)), static_cast<ssize_t>(std::strlen(bytes)));
        if (apart == Clock::duration{} && std::strcmp(bytes, "[B") == 0) apart = Clock::now() - start;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
      }
      ::close(fds[1]);
    });
    platform::Keyboard keyboard(fds[0], true);
    std::vector<int> codes;
    for (int i = 0; i < 4; ++i) codes.push_back(keyboard.ReadCode());
    typist.join();
    ::close(fds[0]);
    if (apart >= std::chrono::milliseconds(platform::kEscapeWaitMs)) continue;
    EXPECT_EQ(codes, (std::vector<int>{0, 80, 27, 'x'}));
    return;
  }
  FAIL() << "the arrow key never came within the escape wait";
}

// A window that changes its size wakes a waiting read with its own code.
TEST(Keyboard, ResizeArrivesAsAKeyCode) {
  platform::InstallTerminationHandlers();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  platform::Keyboard keyboard(fds[0], true);
  ASSERT_EQ(::raise(SIGWINCH), 0);
  EXPECT_EQ(keyboard.ReadCode(), platform::kKeyResize);
  ASSERT_EQ(::write(fds[1], "a", 1), 1);
  EXPECT_EQ(keyboard.ReadCode(), 'a');
  ::close(fds[1]);
  ::close(fds[0]);
}

TEST(Keyboard, PipeBytesArePlainKeys) {
  EXPECT_EQ(Codes(std::string("\x1b[A\r\n\n\0P", 8), false, 7), (std::vector<int>{27, '[', 'A', 13, 13, 0, 'P'}));
  EXPECT_EQ(Codes(std::string("\0H", 2), false, 3), (std::vector<int>{0, 'H', 27}));
}

TEST(Keyboard, LinesAndKeysShareOneInput) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string typed = "proto\r\n\r" + std::string(300, 'n') + "\nx";
  ASSERT_EQ(::write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  ::close(fds[1]);
  platform::Keyboard keyboard(fds[0], false);
  std::string line;
  ASSERT_TRUE(keyboard.ReadLine(line, 199));
  EXPECT_EQ(line, "proto");
  EXPECT_EQ(keyboard.ReadKeystroke(), 13);
  ASSERT_TRUE(keyboard.ReadLine(line, 199));
  EXPECT_EQ(line, std::string(199, 'n'));
  EXPECT_EQ(keyboard.ReadKeystroke(), 'x');
  EXPECT_FALSE(keyboard.ReadLine(line, 199));
  ::close(fds[0]);
}

// Piped lines read ahead are given without a wait, and the screen before them waits with them:
// it goes out before a reading that may wait, whole and in order.
TEST(Keyboard, LinesReadAheadLeaveTheScreenToTheNextWait) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "a\nb\nc", 5), 5);
  std::string shown;
  platform::Terminal::Setup setup;
  setup.input = fds[0];
  setup.screen = [&shown](std::string_view bytes) { shown += std::string(bytes) + "|"; };
  platform::Terminal terminal(std::move(setup));
  std::string line;
  EXPECT_FALSE(terminal.LineReady());
  terminal.Write("1 ?");
  ASSERT_TRUE(terminal.ReadLine(line));
  EXPECT_EQ(line, "a");
  EXPECT_EQ(shown, "1 ?|");
  EXPECT_TRUE(terminal.LineReady());
  terminal.Write("2 ?");
  ASSERT_TRUE(terminal.ReadLine(line));
  EXPECT_EQ(line, "b");
  EXPECT_EQ(shown, "1 ?|") << "shown before a reading that does not wait";
  EXPECT_FALSE(terminal.LineReady()) << "a line without its end is not ready";
  terminal.Write("3 ?");
  ::close(fds[1]);
  ASSERT_TRUE(terminal.ReadLine(line));
  EXPECT_EQ(line, "c");
  EXPECT_EQ(shown, "1 ?|2 ?3 ?|");
  ::close(fds[0]);
}

// A terminal's line discipline hands on whatever keys were typed: cursor keys and control
// bytes never enter the line. A pipe's line is the bytes as they came.
TEST(Keyboard, LinesFromATerminalHoldNoControls) {
  struct Case {
    const char* what;
    bool terminal;
    std::string typed;
    std::string line;
  } cases[] = {
      {"cursor keys (CSI)", true, "Mesch\x1b[D\x1b[Dn\n", "Meschn"},
      {"cursor keys (SS3), a page key, a key with modifiers", true, "D-PR\x1bOAX\x1b[5~TO\x1b[1;5C\n", "D-PRXTO"},
      {"ESC and one byte, ESC at the line end", true, "a\x1bxb\x1b\n", "ab"},
      {"control bytes and DEL", true, std::string("\x01q\x7f\tr\0s\r\n", 9), "qrs"},
      {"an umlaut stays", true, "Gr\xc3\xb6\x1b[A\xc3\x9f" "e\n", "Gr\x94\xe1" "e"},
      {"a pipe keeps every byte", false, "Mesch\x1b[D\x1b[Dn\tx\r\n", "Mesch\x1b[D\x1b[Dn\tx"},
  };
  for (const Case& c : cases) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], c.typed.data(), c.typed.size()), static_cast<ssize_t>(c.typed.size()));
    ::close(fds[1]);
    platform::Keyboard keyboard(fds[0], c.terminal);
    std::string line;
    EXPECT_TRUE(keyboard.ReadLine(line, platform::kMaxInputLine)) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
    EXPECT_FALSE(keyboard.ReadLine(line, platform::kMaxInputLine)) << c.what;
    ::close(fds[0]);
  }
}

// Lines as deduktion reads them: no length of its own, the line end dropped, a last line
// without one still counted.
TEST(Keyboard, LinesOfAnyLengthUpToTheInputLimit) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string typed = "eins\r\n\nGr\xc3\xb6\xc3\x9f" "e\n" + std::string(70000, 'w') + "\nletzte";
  std::thread writer([&] {
    EXPECT_EQ(::write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    ::close(fds[1]);
  });
  platform::Keyboard keyboard(fds[0], false);
  std::vector<std::string> lines;
  for (std::string line; keyboard.ReadLine(line, platform::kMaxInputLine);) lines.push_back(line);
  writer.join();
  EXPECT_EQ(lines, (std::vector<std::string>{"eins", "", "Gr\x94\xe1" "e", std::string(platform::kMaxInputLine, 'w'),
                                             "letzte"}));
  ::close(fds[0]);
}

}  // namespace
