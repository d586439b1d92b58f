// The real beweis binary with a piped keyboard: the name prompt, the proof protocol's header,
// a proof, the refusals and exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/beweis/fixtures.h"
#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::MaskDates;
using testing_support::ProtocolText;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

// Compared only after MaskDates has replaced the date and time of the start, hence the
// placeholders DD.MM.YYYY and hh:mm. The bytes are code page 437, where \x81 is ü and \x9a is Ü.
// The blank banner line has 3 + 65 + 3 = 71 characters, the width of the asterisk rows.
const std::string kHeader = CrLf({
    std::string(71, '*'),
    "***                 der Arbeitsgruppe Begriffslogik                 ***",
    "***                 Neufassung f\x81r Linux-Terminals                  ***",
    "***" + std::string(65, ' ') + "***",
    "***                        Anwendungen einer                        ***",
    "***                            Kalvorik                             ***",
    "***        BEWEIS-PROGRAMM F\x9aR DEDUKTION        Fassung 31.12.1993  ***",
    std::string(71, '*'),
    "",
    "DATUM UND UHRZEIT" + std::string(36, ' ') + "DD.MM.YYYY   hh:mm",
    "",
});

// A protocol with one run whose conclusion comes last, which makes it the newest statement and the
// first on the list. The two reasons of the rule repeat the premises word for word, so that the
// proof can trace each back to its earlier statement.
std::string Syllogism() {
  ProtocolText p;
  p.Header().Naming(1, "A").Premises({"Alle 'A' sind 'B'.", "Alles an 'A' ist nicht an 'C'."});
  p.Rule("Syllogismus Nr. 1 nach Regel 1.2b", "Alles an 'B' ist nicht an 'C'.",
         {"Alle 'A' sind 'B'.", "Alles an 'A' ist nicht an 'C'."});
  return p.Bytes();
}

TEST(BeweisDriver, ReturnEnterKeyEscProvesTheNewestStatement) {
  TempDir dir;
  WriteFile(dir.File("D-PROTO.MAT"), Syllogism());
  // The keys in order: RETURN takes the default name D-PROTO.MAT, \r proves the statement under
  // the cursor, x ends the wait after the proof, ESC leaves the list.
  auto run = RunProgram(BEWEIS_BIN, dir.Path(), "\n\rx\x1b");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  // The proof runs from the grounds to the conclusion: first the premises, the second reason ahead
  // of the first, then the rule that joins them.
  EXPECT_EQ(MaskDates(ReadFile(dir.File("b-proto.mat"))),
            kHeader + CrLf({"", "BEWEIS F\x9aR:   Alles an 'B' ist nicht an 'C'.", std::string(53, 'X'), "",
                            "Alles an 'A' ist nicht an 'C'.", "Pr\x84misse", "", "", "Alle 'A' sind 'B'.", "Pr\x84misse",
                            "", "", "Syllogismus Nr. 1 nach Regel 1.2b", "", "Alles an 'B' ist nicht an 'C'.",
                            "weil: Alle 'A' sind 'B'.", "und:  Alles an 'A' ist nicht an 'C'.", "", "", ""}));
  // A pipe gets the text lines, no control sequences.
  EXPECT_EQ(run.screen.find('\x1b'), std::string::npos);
  // The screen gets UTF-8 and bare LF, while the proof protocol keeps code page 437 and CR LF.
  EXPECT_NE(run.screen.find("Name der Protokolldatei: \n\nBei der Arbeit....\nLISTE DER KONKLUSIONEN\n\n"
                            "   Alles an 'B' ist nicht an 'C'.\n"),
            std::string::npos);
  EXPECT_NE(run.screen.find("\n\u2191 \u2193 PgUp PgDn  Cursor bewegen    ENTER  Wahl    ESC  Programmende\n"),
            std::string::npos);
  // The key after the proof brings the list back, so the heading must follow the wait directly.
  EXPECT_NE(run.screen.find("Weiter mit beliebiger Taste\nLISTE DER KONKLUSIONEN"), std::string::npos);
}

TEST(BeweisDriver, EndeEndsAndEveryStartAddsItsHeader) {
  TempDir dir;
  // The last answer has no newline: end of input completes it too.
  for (const char* answer : {"ende\n", "ENDE\n", "Ende"}) {
    auto run = RunProgram(BEWEIS_BIN, dir.Path(), answer);
    EXPECT_EQ(run.status, 0) << answer;
    EXPECT_EQ(run.screen.find("Bei der Arbeit"), std::string::npos) << answer;
  }
  // All three starts share one directory, so three headers show that the file is appended to, and
  // that a start ended at the prompt still leaves its header.
  EXPECT_EQ(MaskDates(ReadFile(dir.File("b-proto.mat"))), kHeader + kHeader + kHeader);
}

// A name without a dot gets the suffix, one ending in a dot stays without, and an empty answer
// means D-PROTO.MAT. Lower-case answers find upper-case files.
TEST(BeweisDriver, NamesOfTheProtocolFile) {
  const std::pair<std::string, std::string> cases[] = {
      {"proto", "PROTO.mat"}, {"proto.", "PROTO."}, {"x.txt", "X.TXT"}, {"", "D-PROTO.MAT"}};
  for (const auto& [answer, file] : cases) {
    // A new directory for each case, so that no file of an earlier case can answer for this one.
    TempDir dir;
    WriteFile(dir.File(file), Syllogism());
    auto run = RunProgram(BEWEIS_BIN, dir.Path(), answer + "\n\x1b");
    EXPECT_EQ(run.status, 0) << answer;
    EXPECT_NE(run.screen.find("LISTE DER KONKLUSIONEN"), std::string::npos) << answer;
  }
}

TEST(BeweisDriver, MissingFileShowsTheDirectory) {
  TempDir dir;
  WriteFile(dir.File("erste.ded"), "");
  std::filesystem::create_directory(dir.File("ordner"));
  auto run = RunProgram(BEWEIS_BIN, dir.Path(), "fehlt\n");
  EXPECT_EQ(run.status, 0);
  // b-proto.mat is listed because the program creates it before it asks for the name. Columns are
  // 13 wide here: the 8 characters of [ordner] get 5 blanks, the 11 of b-proto.mat get 2.
  EXPECT_NE(run.screen.find("\n\nDatei nicht gefunden! Es gibt die folgenden:\n\n[ordner]     b-proto.mat  erste.ded\n\n"
                            "Weiter mit beliebiger Taste\n"),
            std::string::npos)
      << run.screen;
}

TEST(BeweisDriver, ExitCodes) {
  ProtocolText fatal;
  // The reason 'X' sind 'Y' is stated nowhere before the rule, so its proof cannot be completed.
  fatal.Header().Rule("Nach Regel 0.3 oder 3.2", "Alle 'A' sind 'B'.", {"Alle 'X' sind 'Y'."});
  ProtocolText refused;
  refused.Header().Line("Nunmehr folgen ( unprotokolliert ) nach rein syllogistischen Regeln");
  struct Case {
    const char* what;
    std::string protocol;
    std::string keys;
    int status;
    std::string inProofProtocol;
  } cases[] = {
      {"reason without earlier statement", fatal.Bytes(), "\n\n", 255, "\r\nFehler bei: Alle 'X' sind 'Y'.\r\n"},
      {"refused protocol", refused.Bytes(), "\n\n", 0, ""},
      {"end of input at the prompt", Syllogism(), "", 0, ""},
      {"end of input on the list screen", Syllogism(), "\n", 0, ""},
      {"end of input while a proof waits", Syllogism(), "\n\r", 0, "BEWEIS F\x9aR:   "},
      {"an empty protocol file", "", "\n", 0, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.File("D-PROTO.MAT"), c.protocol);
    auto run = RunProgram(BEWEIS_BIN, dir.Path(), c.keys, 10);
    // Several cases run out of input while the program waits for a key; it must then end by
    // itself, not hang.
    ASSERT_FALSE(run.timedOut) << c.what;
    EXPECT_EQ(run.status, c.status) << c.what;
    std::string proofs = ReadFile(dir.File("b-proto.mat"));
    // Only the start is compared, as what follows the header differs from case to case.
    EXPECT_EQ(MaskDates(proofs).substr(0, kHeader.size()), kHeader) << c.what;
    EXPECT_NE(proofs.find(c.inProofProtocol), std::string::npos) << c.what;
  }
}

TEST(BeweisDriver, ProofProtocolThatCannotBeOpened) {
  TempDir dir;
  // A directory under that name makes opening fail even for root, whom permission bits would not
  // stop.
  std::filesystem::create_directory(dir.File("b-proto.mat"));
  auto run = RunProgram(BEWEIS_BIN, dir.Path(), "\n");
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.errors,
            "Die Protokolldatei 'b-proto.mat' konnte nicht ge\u00f6ffnet werden\n"
            "beweis: b-proto.mat: Ist ein Verzeichnis (Is a directory)\n");
  // Nothing on the screen: the program gives up before it prompts for a name.
  EXPECT_EQ(run.screen, "");
}

TEST(BeweisDriver, ManyRunsOnlyTheLastIsRead) {
  TempDir dir;
  ProtocolText p;
  for (int i = 0; i < 20000; ++i) p.Header().Premises({"Alle 'X' sind 'Y'."}).Line(" - ENDE - ");
  // The last run has no ENDE line, unlike the 20000 before it, and must still be read.
  p.Header().Premises({"Alle 'Z' sind 'Q'."});
  WriteFile(dir.File("D-PROTO.MAT"), p.Bytes());
  auto run = RunProgram(BEWEIS_BIN, dir.Path(), "\n\r\n\x1b");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(ReadFile(dir.File("b-proto.mat")).find(CrLf({"Alle 'Z' sind 'Q'.", "Pr\x84misse"})), std::string::npos);
}

}  // namespace
