// The screen side of the terminal: the bytes sent in order, and the open line (what the line
// editor writes behind, what a continue shows again) across sends, line ends and raw bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/signals.h"
#include "platform/terminal.h"

namespace {

using platform::Terminal;

// Stands in for the screen and notes what reaches it. The callback holds a reference to it, so
// each test declares the Recorded before the Terminal, which is then destroyed first.
struct Recorded {
  std::string sent;
  int sends = 0;
  std::vector<size_t> ends;  // where each send ended in what was sent
  bool failNext = false;
};

Terminal::Setup RecordingSetup(Recorded& out) {
  Terminal::Setup setup;
  setup.screen = [&out](std::string_view bytes) {
    // Fails once and resets itself, and throws before anything is noted: a failed send shows
    // neither in sent nor in sends.
    if (out.failNext) {
      out.failNext = false;
      throw platform::TerminalGone(5);
    }
    out.sent.append(bytes);
    ++out.sends;
    out.ends.push_back(out.sent.size());
  };
  return setup;
}

// Text for kWrite is CP437, text for kShown is UTF-8 with real line ends; kEndLine and kFlush
// ignore the step's text.
enum class Op { kWrite, kShown, kEndLine, kRaw, kFlush };
struct Step {
  Op op;
  std::string text;
};

TEST(TerminalScreen, OpenLineAndBytesSentAcrossSendsLineEndsAndRawBytes) {
  const std::string longLine(40000, 'x');  // past the point where the buffer is sent on its own
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::string sent;      // after a last flush
    std::string openLine;  // before it
  } cases[] = {
      {"a prompt", {{Op::kWrite, "Frage ? "}}, "Frage ? ", "Frage ? "},
      {"glyphs converted", {{Op::kWrite, "Pr\x8E" "missen ? "}}, "Pr\u00C4missen ? ", "Pr\u00C4missen ? "},
      {"sent between two writes", {{Op::kWrite, "A"}, {Op::kFlush, ""}, {Op::kWrite, "B"}}, "AB", "AB"},
      {"after a line end", {{Op::kWrite, "x"}, {Op::kEndLine, ""}, {Op::kWrite, "y"}}, "x\ny", "y"},
      {"an empty line", {{Op::kWrite, "x"}, {Op::kEndLine, ""}}, "x\n", ""},
      {"raw bytes are no part of it",
       {{Op::kWrite, "a"}, {Op::kRaw, "\x1b[K"}, {Op::kWrite, "b"}},
       "a\x1b[Kb",
       "ab"},
      {"raw bytes after a send",
       {{Op::kWrite, "a"}, {Op::kFlush, ""}, {Op::kRaw, "\r"}, {Op::kFlush, ""}, {Op::kWrite, "b"}},
       "a\rb",
       "ab"},
      {"a long line sent on its own, then the prompt",
       {{Op::kWrite, longLine}, {Op::kEndLine, ""}, {Op::kWrite, "Weiter \x81 ? "}},
       longLine + "\nWeiter \u00FC ? ",
       "Weiter \u00FC ? "},
      {"many lines, the last one open",
       {{Op::kWrite, longLine.substr(0, 30000)}, {Op::kEndLine, ""}, {Op::kWrite, longLine.substr(0, 30000)},
        {Op::kEndLine, ""}, {Op::kWrite, "J/N"}},
       longLine.substr(0, 30000) + "\n" + longLine.substr(0, 30000) + "\nJ/N",
       "J/N"},
      {"shown lines end the line open before them",
       {{Op::kWrite, "Frage ? "}, {Op::kShown, "J\n\nMehr Pr\u00E4missen\n"}},
       "Frage ? J\n\nMehr Pr\u00E4missen\n",
       ""},
      {"shown text without a line end stays open",
       {{Op::kShown, "x\n\u00C4"}, {Op::kWrite, " ? "}},
       "x\n\u00C4 ? ",
       "\u00C4 ? "},
      {"shown lines sent on their own, then the prompt",
       {{Op::kShown, longLine + "\n"}, {Op::kWrite, "J/N"}},
       longLine + "\nJ/N",
       "J/N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorded out;
    Terminal terminal(RecordingSetup(out));
    for (const Step& step : c.steps) {
      switch (step.op) {
        case Op::kWrite: terminal.Write(step.text); break;
        case Op::kShown: terminal.WriteShown(step.text); break;
        case Op::kEndLine: terminal.EndLine(); break;
        case Op::kRaw: terminal.WriteRaw(step.text); break;
        case Op::kFlush: terminal.Flush(); break;
      }
    }
    // Checked on both sides of the flush, because sending must neither close nor shorten the open
    // line.
    EXPECT_EQ(terminal.OpenLine(), c.openLine);
    terminal.Flush();
    EXPECT_EQ(out.sent, c.sent);
    EXPECT_EQ(terminal.OpenLine(), c.openLine);
  }
}

// The cuts must fall on multiples of 4096 counted over the whole stream, not within one send,
// which is why the recorded ends are running totals.
TEST(TerminalScreen, AFullBufferIsSentUpToAPageBoundaryAndTheRestFollows) {
  // Lines of 1,000 bytes to past a full buffer, then a prompt across the point where it was cut.
  const std::string line(1000, 'x');
  Recorded out;
  Terminal terminal(RecordingSetup(out));
  std::string expected;
  // Runs until the terminal sends by itself, so the test need not know the buffer's size. Each
  // round adds 1,001 bytes and closes its line, hence the empty open line afterwards.
  while (out.sends == 0) {
    terminal.Write(line);
    terminal.EndLine();
    expected += line + "\n";
  }
  ASSERT_EQ(out.sends, 1);
  EXPECT_EQ(out.ends[0] % 4096, 0u);
  EXPECT_LT(expected.size() - out.ends[0], 4096u);
  EXPECT_EQ(terminal.OpenLine(), "");
  // After a cut at a page boundary exactly expected.size() % 4096 bytes are still buffered. The
  // prompt adds 40000 less that number, plus 3 for " ? ", so 40003 bytes are pending wherever the
  // first cut fell, enough for one more send.
  const std::string prompt = std::string(40000 - expected.size() % 4096, 'y') + " ? ";
  terminal.Write(prompt);
  expected += prompt;
  EXPECT_EQ(out.sends, 2);
  EXPECT_EQ(out.ends[1] % 4096, 0u);
  // The front of the prompt is already sent and its tail still buffered, yet the open line must be
  // the whole prompt.
  EXPECT_EQ(terminal.OpenLine(), prompt);
  terminal.Write("J");
  terminal.EndLine();
  terminal.Flush();
  EXPECT_EQ(out.sent, expected + "J\n");
  EXPECT_EQ(terminal.OpenLine(), "");
}

TEST(TerminalScreen, AFailedFullSendDropsTheBytesKeptBehindItToo) {
  Recorded out;
  Terminal terminal(RecordingSetup(out));
  out.failNext = true;
  // Write itself throws, since 40000 bytes set off a send. The last page boundary is at 9 * 4096 =
  // 36864, which leaves 3136 bytes behind it; if those were kept, they would come out before
  // "neu".
  EXPECT_THROW(terminal.Write(std::string(40000, 'x')), platform::TerminalGone);
  terminal.Write("neu");
  terminal.Flush();
  EXPECT_EQ(out.sent, "neu");
}

TEST(TerminalScreen, AFailedSendDropsItsBytesAndTheNextTextGoesOut) {
  Recorded out;
  Terminal terminal(RecordingSetup(out));
  terminal.Write("verloren");
  terminal.EndLine();
  out.failNext = true;
  EXPECT_THROW(terminal.Flush(), platform::TerminalGone);
  terminal.Write("neu");
  terminal.Flush();
  terminal.Flush();  // nothing left: nothing sent
  EXPECT_EQ(out.sent, "neu");
  // The one send is "neu": the failed one threw before it was counted.
  EXPECT_EQ(out.sends, 1);
}

TEST(TerminalScreen, TheOpenLineIsShownAgainAndStaysOpen) {
  Recorded out;
  Terminal terminal(RecordingSetup(out));
  terminal.Write("Erste\nZeile");  // a line end inside a text is the text's own byte
  terminal.EndLine();
  terminal.Write("Name ? ");
  terminal.Flush();
  terminal.ReshowOpenLine();
  // Byte 0x0A inside a Write is drawn as its CP437 glyph, U+25D9; the line break comes from
  // EndLine. The second "Name ? " reaches the screen without a further Flush, and the open line
  // must not hold it twice.
  EXPECT_EQ(out.sent, "Erste\u25D9Zeile\nName ? Name ? ");
  EXPECT_EQ(terminal.OpenLine(), "Name ? ");
  terminal.Write("Hans");
  EXPECT_EQ(terminal.OpenLine(), "Name ? Hans");
}

}  // namespace
