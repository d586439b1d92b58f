// Both programs on real terminals (tmux panes): beweis at the size the terminal tells, resized,
// redrawn, stopped with Ctrl-Z and continued under bash and dash, over a slow link, and with a
// proof far longer than the window resized; deduktion's question after Ctrl-Z and fg. What needs
// only keys and a screen is tested in-process (tests/beweis/terminal_screen_test.cc).
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal.h"
#include "tests/beweis/premise_list.h"
#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Count;
using testing_support::Has;
using testing_support::PaneLine;
using testing_support::ProtocolText;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::Tmux;
using testing_support::WriteFile;
using namespace testing_support::premise_list;

// The screen line that shows the arrow, and its statement as shown (maybe cut); 0 when none.
std::pair<int, std::string> Marked(const std::string& screen) {
  for (int line = 1; line <= 60; ++line) {
    const std::string text = PaneLine(screen, line);
    if (text.rfind("-> ", 0) == 0) return {line, text.substr(3)};
  }
  return {0, ""};
}

// Which statement the arrow is on after keys, for a page of `rows`: the list's own rules (a page
// forward, back, wrapping at both ends), counted in positions 0 (newest) to kPremises - 1.
struct Pager {
  int rows, current = 0, top = 0;
  void Key(const std::string& key) {
    if (key == "Down") {
      ++current;
      if (current == kPremises) current = top = 0;
      else if (current == top + rows) top = current;
    } else if (key == "Up") {
      --current;
      if (current < 0) current = kPremises - 1;
      if (current < top || current == kPremises - 1) top = std::max(0, current - rows + 1);
    } else if (key == "NPage") {
      current = top + rows < kPremises ? top + rows : 0;
      top = current;
    } else if (key == "PPage") {
      current = top > 0 ? top - 1 : kPremises - 1;
      top = std::max(0, current - rows + 1);
    }
  }
  std::string Statement() const { return Premise(kPremises - current); }
};

// beweis started in the pane, at the list with the arrow on the newest statement.
void StartAtList(Tmux& tmux, const TempDir& dir, int columns, int lines, const std::string& command) {
  tmux.Start(dir.Path(), columns, lines, command);
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "Name der Protokolldatei:"); }, 30,
                           Tmux::Capture::kJoined))
      << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Marked(s).first > 0; })) << tmux.Screen();
}

// The window's size as the real terminal tells it; what the list does at each size is tested
// in-process.
TEST(TerminalSizes, TheArrowMarksWhatEnterProvesAtTheSizeTheTerminalTells) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  struct Case {
    int columns, lines;
    int rows;  // statements on a page
  } cases[] = {{80, 25, 20}, {40, 10, 6}};  // every size in-process: tests/beweis/terminal_screen_test.cc
  // Keys, then ENTER on the statement they lead to; a key then ends the proof's wait.
  const std::vector<std::vector<std::string>> choices = {{"Down", "Down"}, {"NPage", "Down"}, {"PPage", "Up"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.lines));
    TempDir dir;
    WritePremises(dir);
    Tmux tmux;
    StartAtList(tmux, dir, c.columns, c.lines, testing_support::ShellQuoted(BEWEIS_BIN) + "; sleep 60");
    const std::string first = tmux.Screen();
    EXPECT_EQ(PaneLine(first, 1), std::string("LISTE DER KONKLUSIONEN").substr(0, c.columns - 1));
    std::string keyLine = kKeyLine.substr(0, std::min<size_t>(kKeyLine.size(), c.columns - 1 + 4));
    while (keyLine.back() == ' ') keyLine.pop_back();  // the pane drops trailing blanks
    EXPECT_EQ(PaneLine(first, c.lines >= 25 ? 24 : c.lines), keyLine) << first;
    if (c.columns >= 80 && c.lines >= 25) {
      // The screen of 80 by 25, whatever the window has beyond it.
      std::string expected = "LISTE DER KONKLUSIONEN\n\n";
      for (int i = kPremises; i > kPremises - 20; --i) expected += (i == kPremises ? "-> " : "   ") + Premise(i) + "\n";
      expected += "\n" + kKeyLine + "\n";
      expected += std::string(static_cast<size_t>(c.lines - 24), '\n');
      EXPECT_EQ(first, expected);
    }
    Pager pager{c.rows};
    int proofs = 0;
    for (const auto& keys : choices) {
      for (const std::string& key : keys) pager.Key(key);
      std::string all;
      for (const std::string& key : keys) all += key + " ";
      tmux.Keys(all);
      ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) {
        return StatementShown(Marked(s).second) == pager.Statement();
      })) << pager.Statement() << "\n" << tmux.Screen();
      const auto [line, shown] = Marked(tmux.Screen());
      EXPECT_GE(line, 2);
      EXPECT_LT(line, c.lines);
      tmux.Keys("Enter");
      ++proofs;
      ASSERT_TRUE(tmux.WaitFor([&](const std::string&) {
        return Count(ReadFile(dir.File("b-proto.mat")), kProofMark) == static_cast<size_t>(proofs);
      })) << tmux.Screen();
      EXPECT_EQ(LastProved(ReadFile(dir.File("b-proto.mat"))), StatementShown(shown));
      tmux.Keys("x");  // ends the proof's wait
      ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) {
        return PaneLine(s, 1).rfind("LISTE", 0) == 0 && StatementShown(Marked(s).second) == pager.Statement();
      })) << tmux.Screen();
    }
  }
}

std::vector<std::string> Lines(const std::string& screen, int from, int to) {
  std::vector<std::string> lines;
  for (int line = from; line <= to; ++line) lines.push_back(PaneLine(screen, line));
  return lines;
}

// Paging through the view is tested in-process (tests/beweis/terminal_screen_test.cc); here the
// view follows the real window as it is resized.
TEST(TerminalLongProof, TheViewFollowsTheWindow) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  WriteChain(dir);
  Tmux tmux;
  StartAtList(tmux, dir, 80, 24, testing_support::ShellQuoted(BEWEIS_BIN) + "; sleep 60");
  tmux.Keys("Enter");
  auto inView = [](const std::string& s) { return PaneLine(s, 24) == kScrollKeys; };
  ASSERT_TRUE(tmux.WaitFor(inView)) << tmux.Screen();
  const std::string home = tmux.Screen();
  EXPECT_EQ(PaneLine(home, 1).rfind("Bei der Arbeit.", 0), 0u) << home;
  // Smaller and back: the view follows the window and starts where it stood.
  tmux.Resize(60, 15);
  ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) {
    return PaneLine(s, 15) == "\u2191 \u2193 PgUp PgDn Home End  bl\u00e4ttern    andere Taste  weiter" &&
           Lines(s, 1, 14) == Lines(home, 1, 14);
  })) << tmux.Screen();
  tmux.Resize(80, 24);
  ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return s == home; })) << tmux.Screen();
  tmux.Keys("x");  // not a key of the view: back to the list
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "-> " + Link(kChain)); })) << tmux.Screen();
  tmux.Keys("Escape");
}

TEST(TerminalRedraw, ResizeAndCtrlLKeepTheArrowOnItsStatement) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  WritePremises(dir);
  Tmux tmux;
  StartAtList(tmux, dir, 80, 25, testing_support::ShellQuoted(BEWEIS_BIN) + "; sleep 60");
  for (int i = 0; i < 10; ++i) tmux.Keys("Down");
  auto marks = [](int line, const std::string& text) {
    return [=](const std::string& s) { return Marked(s) == std::make_pair(line, text); };
  };
  ASSERT_TRUE(tmux.WaitFor(marks(13, Premise(20)))) << tmux.Screen();
  struct Step {
    int columns, lines;
    int arrowLine;
    std::string title;
  } steps[] = {
      {40, 10, 8, "LISTE DER KONKLUSIONEN"},  // a page of 6 that ends with the arrow's statement
      {15, 10, 0, "Fenster zu kle"},        // too narrow: the message, cut
      {80, 25, 8, "LISTE DER KONKLUSIONEN"},  // the page begins where the small one did
  };
  for (const Step& step : steps) {
    tmux.Resize(step.columns, step.lines);
    ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) {
      return PaneLine(s, 1) == step.title && Marked(s).first == step.arrowLine;
    })) << step.columns << "x" << step.lines << "\n" << tmux.Screen();
    if (step.arrowLine > 0) {
      EXPECT_EQ(Marked(tmux.Screen()).second, Premise(20));
    }
  }
  EXPECT_EQ(PaneLine(tmux.Screen(), 24), kKeyLine);
  const std::string before = tmux.Screen();
  // Bytes past the program onto its screen, then Ctrl-L.
  std::system(("printf 'garbage\\033[2J' > " + testing_support::ShellQuoted(tmux.PaneTty())).c_str());
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return !Has(s, "LISTE"); })) << tmux.Screen();
  tmux.Keys("C-l");
  ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return s == before; })) << tmux.Screen();
  tmux.Keys("Down");  // the keys go on from there
  ASSERT_TRUE(tmux.WaitFor(marks(9, Premise(19)))) << tmux.Screen();
}

// Ctrl-Z and fg under an interactive shell: while the program stands, the terminal is exactly
// as before the start (modes, main screen); after fg the program draws its screen again and
// takes keys at once, without echo.
TEST(TerminalJobControl, StopAndContinueUnderBashAndDash) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  enum class Where { kNamePrompt, kList, kProofView, kDeduktionQuestion };
  for (const char* shell : {"bash --norc --noprofile -i", "dash -i"}) {
    if (std::system(("command -v " + std::string(shell).substr(0, 4) + " >/dev/null 2>&1").c_str()) != 0) {
      ADD_FAILURE() << shell << " is not installed (tools/setup.sh)";
      continue;
    }
    for (Where where : {Where::kNamePrompt, Where::kList, Where::kProofView, Where::kDeduktionQuestion}) {
      SCOPED_TRACE(std::string(shell) + " " + std::to_string(static_cast<int>(where)));
      TempDir dir;
      if (where == Where::kProofView) WriteChain(dir); else WritePremises(dir);
      Tmux tmux;
      tmux.Start(dir.Path(), 80, 25, "env PS1=PROMPT: " + std::string(shell));
      auto typed = [&](const std::string& command, const std::string& mark) {
        tmux.Type(command + " && touch " + testing_support::ShellQuoted(mark));
        tmux.Keys("Enter");
        return tmux.WaitFor([&](const std::string&) { return testing_support::Exists(dir.File(mark)); });
      };
      ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "PROMPT:"); })) << tmux.Screen();
      ASSERT_TRUE(typed("stty -a > before.txt", "ok1")) << tmux.Screen();
      ASSERT_FALSE(tmux.Alternate());
      const bool beweis = where != Where::kDeduktionQuestion;
      tmux.Type(testing_support::ShellQuoted(beweis ? BEWEIS_BIN : DEDUKTION_BIN));
      tmux.Keys("Enter");
      std::function<bool(const std::string&)> shown;
      if (beweis) {
        shown = [](const std::string& s) { return Has(s, "Dieser Zusatz") && Has(s, "Name der Protokolldatei:"); };
        ASSERT_TRUE(tmux.WaitFor(shown));
        if (where != Where::kNamePrompt) {
          tmux.Keys("Enter");
          shown = [](const std::string& s) { return Marked(s).first == 3 && PaneLine(s, 1) == "LISTE DER KONKLUSIONEN"; };
          ASSERT_TRUE(tmux.WaitFor(shown)) << tmux.Screen();
        }
        if (where == Where::kProofView) {
          tmux.Keys("Enter");
          shown = [](const std::string& s) { return PaneLine(s, 25) == kScrollKeys && Has(s, "Bei der Arbeit"); };
          ASSERT_TRUE(tmux.WaitFor(shown)) << tmux.Screen();
        }
      } else {
        shown = [](const std::string& s) {
          const size_t at = s.rfind("(J/N)\n");
          return at != std::string::npos && s.find("?", at) != std::string::npos;
        };
        ASSERT_TRUE(tmux.WaitFor(shown)) << tmux.Screen();
      }

      tmux.Keys("C-z");
      ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return Has(s, "Stopped") && !tmux.Alternate(); }))
          << tmux.Screen();
      ASSERT_TRUE(typed("stty -a > stopped.txt", "ok2")) << tmux.Screen();
      EXPECT_EQ(ReadFile(dir.File("stopped.txt")), ReadFile(dir.File("before.txt")));
      if (where == Where::kList) {
        // Continued in the background, it leaves the terminal to the shell until fg.
        ASSERT_TRUE(typed("bg", "ok4")) << tmux.Screen();
        ASSERT_TRUE(typed("stty -a > background.txt", "ok5")) << tmux.Screen();
        EXPECT_EQ(ReadFile(dir.File("background.txt")), ReadFile(dir.File("before.txt")));
        EXPECT_FALSE(tmux.Alternate());
      }

      tmux.Type("fg");
      tmux.Keys("Enter");
      if (beweis) {
        ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return shown(s) && tmux.Alternate(); })) << tmux.Screen();
        const std::string again = tmux.Screen();
        if (where == Where::kNamePrompt) {
          tmux.Keys("Enter");  // the question still takes its answer
          ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Marked(s).first == 3; })) << tmux.Screen();
        } else if (where == Where::kList) {
          tmux.Keys("Down");  // acts at once: no line to end first
          ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Marked(s) == std::make_pair(4, Premise(29)); }))
              << tmux.Screen();
        } else {
          tmux.Keys("Down");
          ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return Lines(s, 1, 23) == Lines(again, 2, 24); }))
              << tmux.Screen();
        }
        EXPECT_FALSE(Has(tmux.Screen(), "^[")) << tmux.Screen();
        tmux.Keys(where == Where::kProofView ? "x Escape" : "Escape");
        // The shell's prompt on the last line: the program has ended and no key typed now is its.
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
          std::string rest = s;
          while (!rest.empty() && rest.back() == '\n') rest.pop_back();
          return rest.size() >= 8 && rest.substr(rest.size() - 8) == "\nPROMPT:";
        })) << tmux.Screen();
        ASSERT_TRUE(typed("stty -a > after.txt", "ok3")) << tmux.Screen();
        EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
      } else {
        // The shell wrote its lines; the question's open line "? " stands below them again.
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
          const size_t at = s.find("PROMPT:fg\n");
          return at != std::string::npos && s.find("\n?", at) != std::string::npos;
        })) << tmux.Screen();
        tmux.Type("j");
        tmux.Keys("Enter");
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "eingegeben werden"); })) << tmux.Screen();
      }
    }
  }
}

// Bytes of an arrow key that come apart, as over a slow link, are still one key; ESC alone ends.
TEST(TerminalSlowLink, SplitArrowKeysMoveAndEscapeAloneEnds) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  // An attempt counts when both halves of each key came within the escape wait. Each send starts
  // a tmux client, which takes its time on a busy machine; a gap stretched past the wait is an
  // ESC alone, which ends the run, and the attempt is made again.
  using Clock = std::chrono::steady_clock;
  for (int attempt = 0;; ++attempt) {
    ASSERT_LT(attempt, 5) << "the halves of a key never came within the escape wait";
    TempDir dir;
    WritePremises(dir);
    WriteFile(dir.File("run.sh"), testing_support::ShellQuoted(BEWEIS_BIN) + "\necho $? > status.txt\nsleep 60\n");
    Tmux tmux;
    StartAtList(tmux, dir, 80, 25, "sh run.sh");
    int line = 3;
    bool counts = true;
    for (int gapMs : {60, 150}) {
      const Clock::time_point start = Clock::now();
      tmux.Keys("Escape");
      std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
      tmux.Type("[B");
      if (Clock::now() - start >= std::chrono::milliseconds(platform::kEscapeWaitMs)) {
        counts = false;
        break;
      }
      ++line;
      ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return Marked(s).first == line; })) << gapMs << "\n"
                                                                                             << tmux.Screen();
    }
    if (!counts) continue;
    tmux.Keys("Escape");
    ASSERT_TRUE(tmux.WaitFor([&](const std::string&) { return !ReadFile(dir.File("status.txt")).empty(); }))
        << tmux.Screen();
    EXPECT_EQ(ReadFile(dir.File("status.txt")), "0\n");
    return;
  }
}

}  // namespace
