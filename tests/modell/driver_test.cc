// A derived bit that does not follow is a fault of deduktion's rules: modell reports it on the
// screen, in m-proto.mat and on standard error, and ends with status 3.
#include <gtest/gtest.h>

#include <string>

#include "modell/driver.h"
#include "modell/replay.h"
#include "platform/terminal.h"
#include "tests/support/harness.h"

namespace {

using testing_support::InDirectory;
using testing_support::ReadFile;
using testing_support::TempDir;

// Runs modell::Decide on small hand-built replays and compares the exact German screen text, the
// JSON, the protocol and picture files, and the returned status. The fixture enters a temporary
// directory before each test and leaves it afterwards, so files named without a path, such as
// bild.svg, land there and are read back through dir_. Helper functions build the replays; each
// test then captures the output streams, calls Decide and searches what was captured.
class Driver : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(inDir_.Entered()); }
  void TearDown() override { EXPECT_TRUE(inDir_.Leave()); }

  TempDir dir_;
  // Must stay below dir_: members are initialised in declaration order, and this initialiser reads
  // dir_.Path(). Destruction runs the other way round, so the directory object outlives this one.
  InDirectory inDir_{dir_.Path()};
};

// Builds a replay whose matrix claims more than its one premise supports. The premise is only bit
// 16, "Einige 'A' sind 'B'", while the matrix holds 16 | 4 = 20. Bit 16 is therefore covered, and
// bit 4 is the surplus that the audit has to find.
modell::Replayed Unsound() {
  modell::Replayed replayed;
  replayed.complete = true;
  replayed.task.AddConcepts(2);
  replayed.task.NameConcept(1, "A");
  replayed.task.NameConcept(2, "B");
  replayed.task.AddPremise(1, 2, 16);
  replayed.matrix.AddRelation(1, 2, 16 | 4);  // "Alle 'A' sind 'B'" does not follow
  return replayed;
}

TEST_F(Driver, ADerivedBitThatDoesNotFollowIsReportedLoudly) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  platform::Terminal terminal;
  const int status = modell::Decide(modell::Options{}, Unsound(), "D-INTERN.MAT", terminal);
  const std::string screen = testing::internal::GetCapturedStdout();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, modell::kSoundnessFault);
  // Both cells of the one sentence.
  EXPECT_EQ(errors,
            "modell: FEHLER DER REGELN: abgeleitet, folgt aber nicht: Alle 'A' sind 'B'.\n"
            "modell: FEHLER DER REGELN: abgeleitet, folgt aber nicht: Alle 'A' sind 'B'.\n");
  // The heading, both cells and the countermodel are matched as one contiguous block. Element 1,
  // in 'A' but not in 'B', refutes the sentence; element 2, in both, keeps the premise true. The
  // countermodel stands under the first cell only, and the mirrored cell 2 1 2 follows it
  // directly.
  const std::string heading = "!!! FEHLER DER REGELN: abgeleitet, aber folgt nicht (mit Gegenmodell):\n"
                              "   1  2  4  Alle 'A' sind 'B'.\n"
                              "  Element 1:  in 'A'\n"
                              "              nicht in 'B'\n"
                              "  Element 2:  in 'A', 'B'\n"
                              "   2  1  2  Alle 'A' sind 'B'.\n";
  EXPECT_NE(screen.find("  abgeleitet, folgt aber nicht:        2\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find(heading), std::string::npos) << screen;
  EXPECT_NE(testing_support::Readable(ReadFile(dir_.File("m-proto.mat"))).find("!!! FEHLER DER REGELN"),
            std::string::npos);

  // GoogleTest allows one active capture per stream, so a new one may start only because both
  // earlier captures were fetched above.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  modell::Options json;
  json.json = true;
  // In JSON mode the fault still gives the same status and still reaches standard error; only the
  // form of standard output changes.
  EXPECT_EQ(modell::Decide(json, Unsound(), "D-INTERN.MAT", terminal), modell::kSoundnessFault);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("\"status\": \"unsound\""), std::string::npos);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("FEHLER DER REGELN"), std::string::npos);
}

TEST_F(Driver, PictureHoldsTheModelAndTheCountermodelOfEachQuestion) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  platform::Terminal terminal;
  modell::Options options;
  options.json = true;
  options.svgFile = "bild.svg";
  // The first question uses the mirrored cell: bit 2 at (2, 1) is the same sentence as bit 4 at
  // (1, 2), which is why the picture titles it "Alle 'A' sind 'B'".
  options.questions = {{2, 1, 2}, {1, 2, 16}};  // "Alle 'A' sind 'B'" does not follow, "Einige" does
  EXPECT_EQ(modell::Decide(options, Unsound(), "D-INTERN.MAT", terminal), modell::kSoundnessFault);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("\"questions\""), std::string::npos);
  // The text is dropped, but the call is needed: it ends the capture, and a later CaptureStderr in
  // this process would otherwise abort.
  testing::internal::GetCapturedStderr();
  const std::string svg = ReadFile(dir_.File("bild.svg"));
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  const size_t model = svg.find(">Modell der Pr\xc3\xa4missen, 1 Element(e)</text>");
  const size_t counter = svg.find(">Gegenmodell zu: Alle 'A' sind 'B'.</text>");
  const size_t follows = svg.find(">Folgt, kein Gegenmodell: Einige 'A' sind 'B'.</text>");
  ASSERT_NE(model, std::string::npos) << svg;
  ASSERT_NE(counter, std::string::npos);
  ASSERT_NE(follows, std::string::npos);
  // The order matters below as well, since the three positions cut the picture into sections by
  // subtraction; a wrong order would make the unsigned lengths wrap around.
  EXPECT_LT(model, counter);
  EXPECT_LT(counter, follows);
  // The model's one element is in both; the countermodel has one in 'A' alone besides.
  const std::string both = "<g class=\"region\" data-concepts=\"1 2\" data-empty=\"false\">";
  // The closing quote after the 1 keeps this from matching a region marked "1 2".
  const std::string onlyA = "<g class=\"region\" data-concepts=\"1\" data-empty=\"false\">";
  EXPECT_NE(svg.substr(model, counter - model).find(both), std::string::npos);
  EXPECT_EQ(svg.substr(model, counter - model).find(onlyA), std::string::npos);
  EXPECT_NE(svg.substr(counter, follows - counter).find(onlyA), std::string::npos);
  // A question that follows has no countermodel, so no region may be drawn after its title.
  EXPECT_EQ(svg.substr(follows).find("class=\"region\""), std::string::npos);
}

// Both premises also hold when M is empty, so "some S are P" follows only once M is given an
// element. The loop adds P before S, which fixes the numbering: "(1) Alle 'M' sind 'P'" and "(2)
// Alle 'M' sind 'S'" on the screen, 0 and 1 in the JSON.
modell::Replayed Darapti() {  // all M are P, all M are S
  modell::Replayed replayed;
  replayed.complete = true;
  replayed.task.AddConcepts(3);
  replayed.task.NameConcept(1, "S");
  replayed.task.NameConcept(2, "M");
  replayed.task.NameConcept(3, "P");
  for (int s : {3, 1}) {
    replayed.task.AddPremise(2, s, 4);
    replayed.matrix.AddRelation(2, s, 4);
  }
  return replayed;
}

TEST_F(Driver, ExistenzReadsEveryConceptAsNonEmptyAndSaysWhatFollowsOnlySo) {
  platform::Terminal terminal;
  modell::Options options;
  options.questions = {{1, 3, 16}};  // some S are P
  // Captures options by reference, so setting options.json further down changes what later calls
  // of run produce. Each call opens and closes its own pair of captures.
  const auto run = [&](bool existenz) {
    options.existentialImport = existenz;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(modell::Decide(options, Darapti(), "D-INTERN.MAT", terminal), modell::kDone);
    testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout();
  };
  const std::string plain = run(false);
  EXPECT_NE(plain.find("Frage:  1  3  16  Einige 'S' sind 'P'.\n  folgt nicht"), std::string::npos) << plain;
  // Without the reading, the option must not be mentioned anywhere in the output.
  EXPECT_EQ(plain.find("--existenz"), std::string::npos) << plain;

  const std::string traditional = run(true);
  const std::string onlySo = "    nur mit --existenz (jeder Begriff hat ein Element)\n";
  EXPECT_NE(traditional.find("Mit --existenz: jeder Begriff hat mindestens ein Element (Existenzannahme).\n"),
            std::string::npos) << traditional;
  EXPECT_NE(traditional.find("Frage:  1  3  16  Einige 'S' sind 'P'.\n  folgt.\n" + onlySo +
                             "    weil:  (1) Alle 'M' sind 'P'.\n    und:   (2) Alle 'M' sind 'S'.\n"),
            std::string::npos) << traditional;
  // In the audit: every "Einige" of the matrix needs the reading, the diagonal's with no premise.
  EXPECT_NE(traditional.find("   1  3  16  Einige 'S' sind 'P'.\n" + onlySo), std::string::npos) << traditional;
  EXPECT_NE(traditional.find("   2  2  16  Einige 'M' sind 'M'.\n" + onlySo +
                             "    weil:  jeder Begriff ein Element hat (ohne Prämisse)\n"),
            std::string::npos) << traditional;
  // Nine is every ordered pair of the three concepts, 3 * 3, diagonal included: an element of M
  // lies in S and P too, so bit 16 holds in each cell.
  EXPECT_NE(traditional.find("  davon nur mit --existenz:            9\n"), std::string::npos) << traditional;
  // Of the statements that follow: under their counts, before those that do not follow.
  const size_t ofThem = traditional.find("  davon nur mit --existenz:");
  // Stops here if the line is absent, because the position arithmetic below would be meaningless
  // with npos.
  ASSERT_NE(ofThem, std::string::npos);
  // ofThem - 1 is the newline ending the previous line, so the backward search starts one before
  // it and finds the newline in front of that line; adding 1 gives its first character.
  const size_t lineBefore = traditional.rfind('\n', ofThem - 2) + 1;
  // 31 is the length of the expected label, so the count printed after it plays no part.
  EXPECT_EQ(traditional.substr(lineBefore, 31), "  folgt, aber nicht abgeleitet:");
  // The consistency model has an element in every concept.
  EXPECT_NE(traditional.find("Widerspruchsfrei. Ein Modell mit "), std::string::npos) << traditional;

  options.json = true;
  const std::string json = run(true);
  EXPECT_NE(json.find("\n  \"existentialImport\": true,\n"), std::string::npos) << json;
  EXPECT_NE(json.find("\"follows\": true, \"justification\": [0, 1], \"onlyWithExistentialImport\": true}"),
            std::string::npos) << json;
  // Without the reading the key is left out altogether, not written as false.
  EXPECT_EQ(run(false).find("existentialImport"), std::string::npos);
}

TEST_F(Driver, AStatementThatAlwaysHoldsIsAnsweredInTheScreensLetters) {
  platform::Terminal terminal;
  modell::Options options;
  options.questions = {{1, 1, 4}};  // all S are S: no premise needed
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(modell::Decide(options, Darapti(), "D-INTERN.MAT", terminal), modell::kDone);
  testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("  folgt.\n    weil:  sie immer gilt (ohne Prämisse)\n"), std::string::npos) << out;
}

// All A are B and no A is B: A has no element in any model, B one in the consistency model.
TEST_F(Driver, AConceptEmptyInEveryModelIsNamed) {
  // Only the complete flag of this replay is kept. The task is replaced whole, because AddConcepts
  // adds to the concepts already there.
  modell::Replayed replayed = Unsound();
  replayed.task = modell::Task();
  replayed.task.AddConcepts(2);
  replayed.task.NameConcept(1, "A");
  replayed.task.NameConcept(2, "B");
  // 4 | 8 = 12 empties both the part of A outside B and the part inside it, which leaves A no
  // place for an element.
  replayed.task.AddPremise(1, 2, 4 | 8);
  // An empty matrix derives nothing, so no cell can be unsound and Decide ends with kDone.
  replayed.matrix = modell::Matrix();
  platform::Terminal terminal;
  modell::Options options;
  for (const bool json : {false, true}) {
    options.json = json;
    testing::internal::CaptureStdout();
    EXPECT_EQ(modell::Decide(options, replayed, "D-INTERN.MAT", terminal), modell::kDone);
    const std::string out = testing::internal::GetCapturedStdout();
    // Both forms state the same result: the model [[2]] is one element lying in concept 2, 'B',
    // and concept 1, 'A', is listed as empty in every model.
    EXPECT_NE(out.find(json ? "\"consistency\": {\"consistent\": true, \"model\": [[2]], \"emptyInEveryModel\": [1]}"
                            : "Widerspruchsfrei. Ein Modell mit 1 Element(e), keines entbehrlich:\n"
                              "  Element 1:  in 'B'\n"
                              "              nicht in 'A'\n"
                              "In jedem Modell leer (widersprüchlich): 'A'\n\n"),
              std::string::npos)
        << out;
  }
}

}  // namespace
