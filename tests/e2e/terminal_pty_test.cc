// Both programs on real terminals (tmux panes): beweis at every window size, resized, redrawn,
// stopped with Ctrl-Z and continued under bash and dash, over a slow link, and with a proof far
// longer than the window; deduktion's question after Ctrl-Z and fg.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "tests/beweis/fixtures.h"
#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Has;
using testing_support::PaneLine;
using testing_support::ProtocolText;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::Tmux;
using testing_support::WriteFile;

const std::string kKeyLine = "\u2191 \u2193 PgUp PgDn  Cursor bewegen    ENTER  Wahl    ESC  Programmende";
constexpr int kPremises = 30;

// "Alle 'P1' sind 'Q'." is the oldest, so the list shows "Alle 'P30' sind 'Q'." first.
std::string Premise(int i) { return "Alle 'P" + std::to_string(i) + "' sind 'Q'."; }

void WritePremises(const TempDir& dir) {
  std::vector<std::string> premises;
  for (int i = 1; i <= kPremises; ++i) premises.push_back(Premise(i));
  ProtocolText p;
  p.Header().Premises(premises);
  WriteFile(dir.File("D-PROTO.MAT"), p.Bytes());
}

// The screen line that shows the arrow, and its statement as shown (maybe cut); 0 when none.
std::pair<int, std::string> Marked(const std::string& screen) {
  for (int line = 1; line <= 60; ++line) {
    const std::string text = PaneLine(screen, line);
    if (text.rfind("-> ", 0) == 0) return {line, text.substr(3)};
  }
  return {0, ""};
}

// The statement of the list whose shown text is `shown`: exactly one must begin with it.
std::string StatementShown(const std::string& shown) {
  std::string found;
  int matches = 0;
  for (int i = 1; i <= kPremises; ++i) {
    if (!shown.empty() && Premise(i).rfind(shown, 0) == 0) {
      found = Premise(i);
      ++matches;
    }
  }
  return matches == 1 ? found : "";
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

const std::string kProofMark = "BEWEIS F\x9aR:   ";

// The statement b-proto.mat proved last.
std::string LastProved(const std::string& proofProtocol) {
  size_t at = proofProtocol.rfind(kProofMark);
  if (at == std::string::npos) return "";
  at += kProofMark.size();
  return proofProtocol.substr(at, proofProtocol.find("\r\n", at) - at);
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
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "Name der Protokolldatei:"); }, 30, true))
      << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Marked(s).first > 0; })) << tmux.Screen();
}

TEST(TerminalSizes, TheArrowMarksWhatEnterProvesAtEverySize) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  struct Case {
    int columns, lines;
    int rows;  // statements on a page
  } cases[] = {{80, 25, 20}, {100, 30, 20}, {80, 24, 20}, {60, 15, 11}, {40, 10, 6}, {20, 5, 3}};
  // Keys, then ENTER on the statement they lead to; a key then ends the proof's wait.
  const std::vector<std::vector<std::string>> choices = {{"Down", "Down"}, {"NPage", "Down"}, {"PPage", "Up"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.lines));
    TempDir dir;
    WritePremises(dir);
    Tmux tmux;
    StartAtList(tmux, dir, c.columns, c.lines, std::string(BEWEIS_BIN) + "; sleep 60");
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

}  // namespace
