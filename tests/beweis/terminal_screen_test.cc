// beweis in-process on a terminal made of a pipe and a screen model, the program on a thread of
// its own while the test types and looks: browse, prove and leave; the arrow at every window size;
// a proof far longer than the window; the screen a pipe while the keys come from a terminal.
// What needs a real terminal (modes, the window's size asked of it, resize, Ctrl-Z, a slow link)
// stays in tests/e2e/*pty*.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "beweis/console.h"
#include "beweis/driver.h"
#include "platform/cp437.h"
#include "tests/beweis/premise_list.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/harness.h"

namespace {

using testing_support::FakeTerminal;
using testing_support::LiveTerminal;
using testing_support::ProtocolText;
using testing_support::ReadFile;
using testing_support::ScreenModel;
using testing_support::TempDir;
using testing_support::WriteFile;
using namespace testing_support::premise_list;

const std::string kDown = "\x1b[B", kUp = "\x1b[A", kPageDown = "\x1b[6~", kPageUp = "\x1b[5~", kHome = "\x1b[1~",
                  kEnd = "\x1b[4~", kEnter = "\r";
// A line read in the terminal's own line mode gets ENTER as a line feed (the terminal turns CR into LF).
const std::string kLineEnd = "\n";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The screen line that shows the arrow, and its statement as shown (maybe cut); 0 when none.
std::pair<int, std::string> Marked(const ScreenModel& screen, int lines) {
  for (int line = 1; line <= lines; ++line) {
    const std::string text = screen.Row(line);
    if (text.rfind("-> ", 0) == 0) return {line, text.substr(3)};
  }
  return {0, ""};
}

std::vector<std::string> Rows(const ScreenModel& screen, int from, int to) {
  std::vector<std::string> rows;
  for (int line = from; line <= to; ++line) rows.push_back(screen.Row(line));
  return rows;
}

// b-proto.mat without its date line, which tells the minute of the run.
std::string WithoutDate(const std::string& proofProtocol) {
  const size_t at = proofProtocol.find("DATUM UND UHRZEIT");
  if (at == std::string::npos) return proofProtocol;
  return proofProtocol.substr(0, at) + proofProtocol.substr(proofProtocol.find("\r\n", at));
}

int Beweis(platform::Terminal& terminal) {
  bew::TerminalConsole console(terminal);
  return bew::RunBeweis(console);
}

// beweis in `dir` on a live terminal, at the list with the arrow on the newest statement.
class OnTerminal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(inDir_.Entered()); }
  void TearDown() override {
    terminal_.reset();
    EXPECT_TRUE(inDir_.Leave());
  }

  LiveTerminal& StartAtList(FakeTerminal::Kind kind) {
    terminal_ = std::make_unique<LiveTerminal>(kind);
    terminal_->Start(Beweis);
    // Asked for before the window has its page: a narrow one wraps the question.
    EXPECT_TRUE(terminal_->WaitForSent("Name der Protokolldatei:"));
    terminal_->Type(kLineEnd);
    const int lines = kind.size.lines;
    EXPECT_TRUE(terminal_->WaitFor([lines](const ScreenModel& s) { return Marked(s, lines).first > 0; }))
        << terminal_->Screen().Text();
    return *terminal_;
  }

  TempDir dir_;
  testing_support::InDirectory inDir_{dir_.Path()};
  std::unique_ptr<LiveTerminal> terminal_;
};

TEST_F(OnTerminal, BrowseProveAndLeave) {
  WritePremises(dir_);
  LiveTerminal& t = StartAtList(FakeTerminal::kTerminal);
  auto row = [](int line, const std::string& text) { return [=](const ScreenModel& s) { return s.Row(line) == text; }; };
  ASSERT_TRUE(t.WaitFor(row(3, "-> Alle 'P30' sind 'Q'.")));
  ScreenModel page = t.Screen();
  EXPECT_TRUE(page.OnAlternatePage());
  EXPECT_EQ(page.Row(1), "LISTE DER KONKLUSIONEN");
  EXPECT_EQ(page.Row(22), "   Alle 'P11' sind 'Q'.");
  EXPECT_EQ(page.Row(24), kKeyLine);

  t.Type(kDown + kDown);
  ASSERT_TRUE(t.WaitFor(row(5, "-> Alle 'P28' sind 'Q'."))) << t.Screen().Text();
  EXPECT_EQ(t.Screen().Row(3), "   Alle 'P30' sind 'Q'.");
  t.Type(kUp + kPageDown);
  ASSERT_TRUE(t.WaitFor(row(3, "-> Alle 'P10' sind 'Q'."))) << t.Screen().Text();
  EXPECT_EQ(t.Screen().Row(12), "   Alle 'P1' sind 'Q'.");

  t.Type(kDown + kEnter);
  ASSERT_TRUE(t.WaitFor([](const ScreenModel& s) { return Has(s.Text(), "Weiter mit beliebiger Taste"); }))
      << t.Screen().Text();
  const std::string proof = t.Screen().Text();
  EXPECT_TRUE(Has(proof, "BEWEIS F\u00dcR:   Alle 'P9' sind 'Q'.")) << proof;
  EXPECT_TRUE(Has(proof, "Pr\u00e4misse")) << proof;

  t.Type(kDown);  // only ends the wait: the arrow stays where it was
  ASSERT_TRUE(t.WaitFor(row(4, "-> Alle 'P9' sind 'Q'."))) << t.Screen().Text();
  t.Type("\x1b");
  EXPECT_EQ(t.Finish(), 0);
  EXPECT_FALSE(t.Screen().OnAlternatePage());  // the screen as it was before
  EXPECT_FALSE(Has(t.Screen().Text(), "LISTE DER KONKLUSIONEN"));
  EXPECT_NE(ReadFile(dir_.File("b-proto.mat")).find("BEWEIS F\x9aR:   Alle 'P9' sind 'Q'.\r\n"), std::string::npos);
}

// Which statement the arrow is on after keys, for a page of `rows`: the list's own rules (a page
// forward, back, wrapping at both ends), counted in positions 0 (newest) to kPremises - 1.
struct Pager {
  int rows, current = 0, top = 0;
  void Key(const std::string& key) {
    if (key == kDown) {
      ++current;
      if (current == kPremises) current = top = 0;
      else if (current == top + rows) top = current;
    } else if (key == kUp) {
      --current;
      if (current < 0) current = kPremises - 1;
      if (current < top || current == kPremises - 1) top = std::max(0, current - rows + 1);
    } else if (key == kPageDown) {
      current = top + rows < kPremises ? top + rows : 0;
      top = current;
    } else if (key == kPageUp) {
      current = top > 0 ? top - 1 : kPremises - 1;
      top = std::max(0, current - rows + 1);
    }
  }
  std::string Statement() const { return Premise(kPremises - current); }
};

struct SizeCase {
  int columns, lines;
  int rows;  // statements on a page
};

class AtEverySize : public OnTerminal, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(AtEverySize, TheArrowMarksWhatEnterProves) {
  const SizeCase c = GetParam();
  WritePremises(dir_);
  LiveTerminal& t = StartAtList({true, true, {c.columns, c.lines}});
  const ScreenModel first = t.Screen();
  EXPECT_EQ(first.Row(1), std::string("LISTE DER KONKLUSIONEN").substr(0, static_cast<size_t>(c.columns - 1)));
  std::string keyLine = kKeyLine.substr(0, std::min<size_t>(kKeyLine.size(), static_cast<size_t>(c.columns - 1 + 4)));
  while (keyLine.back() == ' ') keyLine.pop_back();
  EXPECT_EQ(first.Row(c.lines >= 25 ? 24 : c.lines), keyLine) << first.Text();
  if (c.columns >= 80 && c.lines >= 25) {
    // The screen of 80 by 25, whatever the window has beyond it.
    std::string expected = "LISTE DER KONKLUSIONEN\n\n";
    for (int i = kPremises; i > kPremises - 20; --i) expected += (i == kPremises ? "-> " : "   ") + Premise(i) + "\n";
    expected += "\n" + kKeyLine + "\n";
    EXPECT_EQ(first.Text(), expected);
  }
  // Keys, then ENTER on the statement they lead to; a key then ends the proof's wait.
  const std::vector<std::vector<std::string>> choices = {{kDown, kDown}, {kPageDown, kDown}, {kPageUp, kUp}};
  Pager pager{c.rows};
  size_t proofs = 0;
  for (const auto& keys : choices) {
    std::string all;
    for (const std::string& key : keys) {
      pager.Key(key);
      all += key;
    }
    t.Type(all);
    ASSERT_TRUE(t.WaitFor([&](const ScreenModel& s) { return StatementShown(Marked(s, c.lines).second) == pager.Statement(); }))
        << pager.Statement() << "\n" << t.Screen().Text();
    const auto [line, shown] = Marked(t.Screen(), c.lines);
    EXPECT_GE(line, 2);
    EXPECT_LT(line, c.lines);
    t.Type(kEnter);
    ++proofs;
    ASSERT_TRUE(t.WaitFor([&](const ScreenModel&) { return Count(ReadFile(dir_.File("b-proto.mat")), kProofMark) == proofs; }))
        << t.Screen().Text();
    EXPECT_EQ(LastProved(ReadFile(dir_.File("b-proto.mat"))), StatementShown(shown));
    t.Type("x");  // ends the proof's wait
    ASSERT_TRUE(t.WaitFor([&](const ScreenModel& s) {
      return s.Row(1).rfind("LISTE", 0) == 0 && StatementShown(Marked(s, c.lines).second) == pager.Statement();
    })) << t.Screen().Text();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AtEverySize,
                         ::testing::Values(SizeCase{80, 25, 20}, SizeCase{100, 30, 20}, SizeCase{80, 24, 20},
                                           SizeCase{60, 15, 11}, SizeCase{40, 10, 6}, SizeCase{20, 5, 3}),
                         [](const auto& size) {
                           return std::to_string(size.param.columns) + "x" + std::to_string(size.param.lines);
                         });

TEST_F(OnTerminal, EveryLineOfALongProofCanBeBroughtOntoTheScreen) {
  WriteChain(dir_);
  LiveTerminal& t = StartAtList({true, true, {80, 24}});
  t.Type(kEnter);
  auto inView = [](const ScreenModel& s) { return s.Row(24) == kScrollKeys; };
  ASSERT_TRUE(t.WaitFor(inView)) << t.Screen().Text();
  const ScreenModel home = t.Screen();
  EXPECT_EQ(home.Row(1).rfind("Bei der Arbeit.", 0), 0u) << home.Text();

  // Page by page to the end; End shows the same last page.
  std::set<std::string> seen;
  ScreenModel page = home;
  std::vector<std::string> last;
  for (int pages = 0; pages < 20; ++pages) {
    for (const std::string& line : Rows(page, 1, 23)) seen.insert(line);
    if (Rows(page, 1, 23) == last) break;
    last = Rows(page, 1, 23);
    t.Type(kPageDown);
    ASSERT_TRUE(t.WaitFor([&](const ScreenModel& s) {
      return inView(s) && (Rows(s, 1, 23) != last || Has(s.Text(), "Weiter mit beliebiger Taste"));
    })) << t.Screen().Text();
    page = t.Screen();
  }
  EXPECT_TRUE(Has(page.Text(), "Weiter mit beliebiger Taste")) << page.Text();
  t.Type(kHome + kEnd);
  ASSERT_TRUE(t.WaitFor([&](const ScreenModel& s) { return inView(s) && Has(s.Text(), "Weiter mit beliebiger Taste"); }));
  t.Type(kUp);  // one line back: what stood in the first line now stands in the second
  ASSERT_TRUE(t.WaitFor([&](const ScreenModel& s) { return Rows(s, 2, 23) == Rows(page, 1, 22); })) << t.Screen().Text();
  t.Type(kDown + kHome);
  ASSERT_TRUE(t.WaitFor([&](const ScreenModel& s) { return s.Text() == home.Text(); })) << t.Screen().Text();

  const std::string proofProtocol = ReadFile(dir_.File("b-proto.mat"));
  const std::vector<std::string> proof = testing_support::SplitCrLf(proofProtocol.substr(proofProtocol.find(kProofMark)));
  EXPECT_GE(proof.size(), 200u);
  for (const std::string& line : proof) EXPECT_TRUE(seen.count(platform::Cp437ToUtf8(line))) << line;

  t.Type("x");  // not a key of the view: back to the list
  ASSERT_TRUE(t.WaitFor([](const ScreenModel& s) { return Has(s.Text(), "-> " + Link(kChain)); })) << t.Screen().Text();
  t.Type("\x1b");
  EXPECT_EQ(t.Finish(), 0);
  // The same proof with screen and keyboard pipes: the file is the same byte for byte.
  TempDir piped;
  WriteChain(piped);
  EXPECT_EQ(testing_support::RunProgram(BEWEIS_BIN, piped.Path(), "\n\rx\x1b").status, 0);
  EXPECT_EQ(WithoutDate(ReadFile(dir_.File("b-proto.mat"))), WithoutDate(ReadFile(piped.File("b-proto.mat"))));
}

// The screen a pipe, the keys from the terminal: the marked statement is written again as a line
// after every move, so that the choice is never blind.
TEST_F(OnTerminal, WithAPipedScreenEveryMoveShowsTheMarkedStatement) {
  WritePremises(dir_);
  LiveTerminal t({true, false, {80, 25}});
  t.Start(Beweis);
  auto sent = [&](const std::string& text) { return t.WaitForSent(text); };
  ASSERT_TRUE(sent("Name der Protokolldatei:")) << t.Sent();
  t.Type(kLineEnd);
  ASSERT_TRUE(sent("-> " + Premise(30) + "\n")) << t.Sent();
  t.Type(kDown);
  ASSERT_TRUE(sent("-> " + Premise(29) + "\n")) << t.Sent();
  t.Type(kPageDown);
  ASSERT_TRUE(sent("-> " + Premise(10) + "\n")) << t.Sent();
  t.Type(kEnter);
  ASSERT_TRUE(t.WaitFor([&](const ScreenModel&) { return Has(ReadFile(dir_.File("b-proto.mat")), kProofMark); }));
  EXPECT_EQ(LastProved(ReadFile(dir_.File("b-proto.mat"))), Premise(10));
  t.Type("x\x1b");
  EXPECT_EQ(t.Finish(), 0);
  EXPECT_FALSE(Has(t.Sent(), "\x1b")) << "a pipe gets no control sequence";
}

}  // namespace
