// Arguments beyond help and version: `deduktion NAME` replays a task file as the D answer with
// that name would, `beweis DATEI` opens that protocol without asking, and `beweis --liste`,
// `--beweis N` and `--format latex` give the list and the proofs without a keyboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "platform/cp437.h"
#include "tests/beweis/generated.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string Example(const std::string& name) { return ReadFile(std::string(SOURCE_DIR) + "/data/" + name + ".DED"); }

// The keys after the replay: confirmed, complete protocol, no fields, no matrix, nothing more,
// not saved.
const std::string kAfterReplay = "J\nJ\nN\nN\nN\nN\n";

struct Outcome {
  RunResult run;
  std::string protocol, journal;
};

Outcome Deduktion(const TempDir& dir, const std::string& keys, const std::vector<std::string>& arguments) {
  Outcome outcome{RunProgram(DEDUKTION_BIN, dir.Path(), keys, RunOptions{.arguments = arguments}), {}, {}};
  outcome.protocol = MaskDates(ReadFile(dir.File("D-PROTO.MAT")));
  outcome.journal = ReadFile(dir.File("D-INTERN.MAT"));
  return outcome;
}

TEST(TaskFileArgument, ReplaysAsTheAnswerDWithThatName) {
  struct Case {
    const char* what;
    std::string file;                    // the example's name in the working directory
    std::vector<std::string> arguments;  // how the command line names it
    std::string typed;                   // how the keyboard names it after D
  };
  const Case cases[] = {
      {"name without suffix", "BARBARA.DED", {"BARBARA"}, "BARBARA"},
      {"name in another letter case", "BARBARA.DED", {"barbara"}, "barbara"},
      {"after --, a name like an option", "-X.DED", {"--", "-X"}, "-X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir named, typed;
    WriteFile(named.File(c.file), Example("BARBARA"));
    WriteFile(typed.File(c.file), Example("BARBARA"));
    const Outcome byArgument = Deduktion(named, "j\n" + kAfterReplay, c.arguments);
    const Outcome byKeys = Deduktion(typed, "j\nD\n" + c.typed + "\n" + kAfterReplay, {});
    ASSERT_EQ(byArgument.run.status, 0) << byArgument.run.errors << byArgument.run.screen;
    EXPECT_EQ(MaskDates(byArgument.run.screen), MaskDates(byKeys.run.screen));
    EXPECT_EQ(byArgument.protocol, byKeys.protocol);
    EXPECT_EQ(byArgument.journal, byKeys.journal);
    EXPECT_NE(byArgument.run.screen.find("Alle 'Grieche' sind 'sterblich'.\nweil:  "), std::string::npos);
  }
}

// A path is taken as it stands; a file that cannot be opened shows the listing, and the
// keyboard names the file then, as after a name typed wrong.
TEST(TaskFileArgument, APathOrAFileNotFoundThenTyped) {
  TempDir work, elsewhere;
  WriteFile(elsewhere.File("SOKRATES.DED"), Example("SOKRATES"));
  const Outcome path = Deduktion(work, "j\n" + kAfterReplay, {elsewhere.File("SOKRATES.DED")});
  ASSERT_EQ(path.run.status, 0) << path.run.errors;
  EXPECT_NE(path.run.screen.find("? " + elsewhere.File("SOKRATES.DED") + "\n"), std::string::npos) << path.run.screen;
  EXPECT_NE(path.run.screen.find("Alle 'Sokrates' sind 'sterblich'.\nweil:  "), std::string::npos);

  TempDir missing;
  WriteFile(missing.File("DARII.DED"), Example("DARII"));
  const Outcome then = Deduktion(missing, "j\nDARII\n" + kAfterReplay, {"FEHLT"});
  ASSERT_EQ(then.run.status, 0) << then.run.errors;
  const std::string& screen = then.run.screen;
  const size_t notFound = screen.find("Datei nicht gefunden. Es gibt die folgenden:\n");
  ASSERT_NE(notFound, std::string::npos) << screen;
  EXPECT_LT(screen.find("? FEHLT\n"), notFound);
  EXPECT_GT(screen.find("? DARII\n"), notFound);
  EXPECT_NE(screen.find("Einige 'Haustier' sind 'Wirbeltier'.\nweil:  "), std::string::npos);
}

// ---- beweis -----------------------------------------------------------------------------------

struct Beweis {
  RunResult run;
  std::string proofs;  // b-proto.mat, dates masked
};

Beweis RunBeweis(const TempDir& dir, const std::string& keys, const std::vector<std::string>& arguments) {
  Beweis b{RunProgram(BEWEIS_BIN, dir.Path(), keys, RunOptions{.arguments = arguments}), {}};
  b.proofs = MaskDates(ReadFile(dir.File("b-proto.mat")));
  return b;
}

// A protocol of deduktion's own: the Sokrates example evaluated.
std::string SokratesProtocol() {
  TempDir dir;
  WriteFile(dir.File("SOKRATES.DED"), Example("SOKRATES"));
  const RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), "j\nd\nSOKRATES\n" + kAfterReplay);
  EXPECT_EQ(run.status, 0) << run.errors;
  return ReadFile(dir.File("D-PROTO.MAT"));
}

TEST(ProtocolArgument, OpensThatProtocolWithoutAsking) {
  const std::string protocol = SokratesProtocol();
  TempDir named, typed;
  WriteFile(named.File("AUFGABE.MAT"), protocol);
  WriteFile(typed.File("AUFGABE.MAT"), protocol);
  // ENTER on the newest statement, any key, ESC.
  const Beweis byArgument = RunBeweis(named, "\rx\033", {"AUFGABE.MAT"});
  const Beweis byKeys = RunBeweis(typed, "aufgabe\n\rx\033", {});
  ASSERT_EQ(byArgument.run.status, 0) << byArgument.run.errors;
  EXPECT_EQ(byArgument.proofs, byKeys.proofs);
  EXPECT_NE(byArgument.proofs.find("BEWEIS F\x9aR:   Einige 'sterblich' sind 'sterblich'."), std::string::npos);
  EXPECT_NE(byArgument.run.screen.find("Name der Protokolldatei: AUFGABE.MAT\n"), std::string::npos);
  EXPECT_EQ(byArgument.run.screen.substr(byArgument.run.screen.find("Bei der Arbeit")),
            byKeys.run.screen.substr(byKeys.run.screen.find("Bei der Arbeit")));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The proof ENTER writes after the header of the start (banner, empty line, date line, empty
// line), as the screen shows it: UTF-8, LF.
std::string ProofAfterHeader(const std::string& proofs) {
  const size_t date = proofs.find("DATUM UND UHRZEIT");
  const size_t end = proofs.find("\r\n\r\n", date);
  std::string lf;
  for (const std::string& line : testing_support::SplitCrLf(proofs.substr(end + 4))) lf += platform::Cp437ToUtf8(line) + "\n";
  return lf;
}

// Every statement of a generated protocol: --beweis N leaves in b-proto.mat what the list
// screen leaves after N-1 moves down and ENTER, writes that proof to standard output, and
// proves the N-th statement of --liste.
TEST(ProofOptions, EveryProofIsTheOneEnterWrites) {
  const std::string protocol = testing_support::GeneratedProtocol(7, 40);
  TempDir listed;
  WriteFile(listed.File("D-PROTO.MAT"), protocol);
  const RunResult list = RunProgram(BEWEIS_BIN, listed.Path(), "", RunOptions{.arguments = {"--liste"}});
  ASSERT_EQ(list.status, 0) << list.errors;
  EXPECT_EQ(list.errors, "");
  EXPECT_FALSE(fs::exists(listed.File("b-proto.mat")));
  const std::vector<std::string> statements = Lines(list.screen);
  ASSERT_GT(statements.size(), 25u) << "more than one page";
  const size_t width = std::to_string(statements.size()).size();
  for (size_t n = 1; n <= statements.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string& line = statements[n - 1];
    const std::string number = std::to_string(n);
    ASSERT_EQ(line.substr(0, width + 2), std::string(width - number.size(), ' ') + number + "  ");
    const std::string statement = line.substr(width + 2);

    TempDir batch, keys;
    WriteFile(batch.File("D-PROTO.MAT"), protocol);
    WriteFile(keys.File("D-PROTO.MAT"), protocol);
    const Beweis proof = RunBeweis(batch, "", {"--beweis", number});
    // P is the code of the down key after the two-step reading.
    const Beweis entered = RunBeweis(keys, "\n" + std::string(n - 1, 'P') + "\rx\033", {});
    ASSERT_EQ(proof.run.status, 0) << proof.run.errors;
    EXPECT_EQ(proof.run.errors, "");
    EXPECT_EQ(proof.proofs, entered.proofs);
    EXPECT_EQ(proof.run.screen, ProofAfterHeader(ReadFile(batch.File("b-proto.mat"))));
    EXPECT_EQ(proof.run.screen.rfind("\nBEWEIS FÜR:   " + statement + "\n", 0), 0u) << proof.run.screen;
  }
}

bool HavePdflatex() { return std::system("command -v pdflatex >/dev/null 2>&1") == 0; }

// The LaTeX form of a proof compiles with a plain pdflatex, for the deepest proof of a
// generated protocol (names full of quotes and sentence pieces) and for deduktion's own.
TEST(ProofOptions, LatexCompilesWithPlainPdflatex) {
  ASSERT_TRUE(HavePdflatex()) << "pdflatex is missing: bash tools/setup.sh test";
  const std::string protocols[] = {testing_support::GeneratedProtocol(7, 40), SokratesProtocol()};
  for (const std::string& protocol : protocols) {
    TempDir dir;
    WriteFile(dir.File("D-PROTO.MAT"), protocol);
    // The statement with the longest proof.
    size_t deepest = 1, longest = 0;
    const size_t count = Lines(RunProgram(BEWEIS_BIN, dir.Path(), "", RunOptions{.arguments = {"-l"}}).screen).size();
    for (size_t n = 1; n <= count; ++n) {
      const RunResult text = RunProgram(BEWEIS_BIN, dir.Path(), "", RunOptions{.arguments = {"-b", std::to_string(n)}});
      if (text.screen.size() > longest) longest = text.screen.size(), deepest = n;
    }
    const RunResult latex =
        RunProgram(BEWEIS_BIN, dir.Path(), "", RunOptions{.arguments = {"--beweis=" + std::to_string(deepest), "--format", "latex"}});
    ASSERT_EQ(latex.status, 0) << latex.errors;
    WriteFile(dir.File("beweis.tex"), latex.screen);
    const std::string command = "cd " + testing_support::ShellQuoted(dir.Path()) + " && HOME=" +
                                testing_support::ShellQuoted(dir.Path()) + " TEXMFVAR=" + testing_support::ShellQuoted(dir.File("texmf")) +
                                " pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape beweis.tex >pdflatex.out 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFile(dir.File("pdflatex.out")) << latex.screen;
    EXPECT_TRUE(fs::exists(dir.File("beweis.pdf")));
  }
}

// Wrong uses of the options get one line on standard error and touch no file; a protocol that
// cannot be read is named with its reason.
TEST(ProofOptions, RefusalsAndFailures) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string error;  // the line on standard error, after "beweis: "
  };
  const Case cases[] = {
      {"no number", {"--beweis"}, 2, "'--beweis': ohne Wert (Hilfe: beweis --help)"},
      {"a value to an option without one", {"--liste=1"}, 2, "'--liste=1': nimmt keinen Wert (Hilfe: beweis --help)"},
      {"not a number", {"--beweis", "x"}, 2, "'--beweis x': N ist die Nummer einer Aussage, ab 1 (Hilfe: beweis --help)"},
      {"zero", {"-b", "0"}, 2, "'--beweis 0': N ist die Nummer einer Aussage, ab 1 (Hilfe: beweis --help)"},
      {"unknown format", {"-b", "1", "--format", "pdf"}, 2, "'--format pdf': text oder latex (Hilfe: beweis --help)"},
      {"format without a proof", {"--liste", "--format", "latex"}, 2, "'--format': nur mit --beweis N (Hilfe: beweis --help)"},
      {"list and proof", {"--liste", "-b", "1"}, 2, "'--beweis': nur eines von --liste und --beweis, einmal (Hilfe: beweis --help)"},
      {"two protocols", {"-l", "A.MAT", "B.MAT"}, 2, "'B.MAT': ein Argument zu viel (Hilfe: beweis --help)"},
      {"a number past the list", {"-b", "99"}, 2, "D-PROTO.MAT: keine Aussage Nr. 99 (der letzte Lauf hat 13)"},
      {"no such protocol", {"-l", "FEHLT"}, 1, "FEHLT.mat: Datei nicht gefunden (No such file or directory)"},
      {"no complete run", {"-l", "LEER.MAT"}, 1, "LEER.MAT: Kein Protokoll vorhanden oder aber Protokoll nicht vollständig!"},
      {"a broken protocol", {"-b", "1", "KAPUTT.MAT"}, 255, "KAPUTT.MAT: Fehler bei: Alle 'Q' sind 'R'."},
  };
  const std::string sokrates = SokratesProtocol();
  testing_support::ProtocolText broken;
  broken.Header().Premises({"Alle 'A' sind 'B'."}).Rule("Nach Regel 1.3", "Alle 'A' sind 'C'.", {"Alle 'Q' sind 'R'."});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFile(dir.File("D-PROTO.MAT"), sokrates);
    WriteFile(dir.File("LEER.MAT"), "");
    WriteFile(dir.File("KAPUTT.MAT"), broken.Bytes());
    const RunResult run = RunProgram(BEWEIS_BIN, dir.Path(), "", RunOptions{.arguments = c.arguments});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, "beweis: " + c.error + "\n");
    EXPECT_EQ(run.screen, "");
    EXPECT_FALSE(fs::exists(dir.File("b-proto.mat")));
  }
}

}  // namespace

namespace {

// Each new argument is named in the program's --help and in its man page.
TEST(ArgumentsDocumented, InHelpAndManPage) {
  struct Case {
    const char* program;
    std::vector<std::string> help, man;
  };
  const Case cases[] = {
      {DEDUKTION_BIN, {"[AUFGABE]", "  AUFGABE  "}, {".RI [ AUFGABE ]", ".I AUFGABE\n"}},
      {BEWEIS_BIN,
       {"[DATEI]", "-l, --liste", "-b, --beweis N", "-f, --format latex", "beweis --beweis N [--format text|latex] [DATEI]"},
       {".RI [ DATEI ]", "\\-\\-liste", "\\-\\-beweis", "\\-\\-format \" latex\""}},
  };
  for (const Case& c : cases) {
    const std::string name = fs::path(c.program).filename().string();
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string help = RunProgram(c.program, dir.Path(), "", RunOptions{.arguments = {"--help"}}).screen;
    for (const std::string& part : c.help) EXPECT_NE(help.find(part), std::string::npos) << part;
    EXPECT_LE(testing_support::LongestLine(help), 79u);
    const std::string page = ReadFile(std::string(SOURCE_DIR) + "/man/" + name + ".1");
    for (const std::string& part : c.man) EXPECT_NE(page.find(part), std::string::npos) << part;
  }
}

}  // namespace
