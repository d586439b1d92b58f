// What deduktion writes, beweis reads: every sentence form and every protocol entry shape made by
// deduktion's own code and handed to beweis's wording and reader, so that a change on either side
// fails here at once.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "beweis/driver.h"
#include "beweis/lists.h"
#include "beweis/reader.h"
#include "beweis/wording.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"
#include "deduktion/core/texts.h"
#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "platform/disk.h"
#include "tests/beweis/beweis_fixture.h"
#include "tests/support/harness.h"

namespace {

using testing_support::BeweisTest;

// ---- Sentences --------------------------------------------------------------------------------

// Each sentence deduktion writes for a bit of M(S, P) is known to beweis, and the sentence of the
// same fact read from M(P, S) finds it: a reason written either way links to the statement.
TEST(SentenceContract, BeweisFindsEverySentenceAndTheOneOfItsConverseCell) {
  struct Names {
    std::string s, p;
  } pairs[] = {{"Hund", "Tier"}, {"A", "B"}, {"Tier", "Hund"}, {"x1", "Xx1"}, {"\x8e" "hre", "Korn"}, {"Hund", "Hund"}};
  for (const Names& names : pairs) {
    const bool same = names.s == names.p;
    for (int bit = 1; bit <= 128; bit <<= 1) {
      const auto b = static_cast<ded::RelationCode>(bit);
      const std::string sentence = ded::Sentence(names.s, names.p, same, b);
      const std::string converseCell = ded::Sentence(names.p, names.s, same, ded::Converse(b));
      SCOPED_TRACE(testing_support::Readable(sentence) + " / " + testing_support::Readable(converseCell));
      const std::optional<std::string> converse = bew::ConverseWording(sentence);
      ASSERT_TRUE(converse.has_value());
      // The converse wording names the same fact: taken twice, it is the sentence again.
      EXPECT_EQ(bew::ConverseWording(*converse), sentence);
      bew::ConclusionList list;
      list.Add("", "Alle 'Stein' sind 'Stein'.", {});
      const bew::Conclusion* statement = list.Add("", sentence, {});
      list.Add("", "Einige 'Stein' sind 'Sand'.", {});
      EXPECT_EQ(list.FindConclusion(sentence), statement);
      EXPECT_EQ(list.FindConclusion(converseCell), statement);
      EXPECT_EQ(list.FindConclusion(*converse), statement);
    }
  }
}

// beweis's table of forms holds deduktion's wordings and no other: each form, and the converse
// form it gives, is a sentence deduktion writes for some bit.
TEST(SentenceContract, EveryFormOfBeweisIsAWordingOfDeduktion) {
  auto written = [](const std::string& sentence, const std::string& s, const std::string& p) {
    for (bool same : {false, true}) {
      for (int bit = 1; bit <= 128; bit <<= 1) {
        if (ded::Sentence(s, p, same, static_cast<ded::RelationCode>(bit)) == sentence) return true;
      }
    }
    return false;
  };
  for (const bew::WordingPair& form : bew::kWordingPairs) {
    const std::string sentence = std::string(form.prefix) + "X" + std::string(form.middle) + "Y'.";
    const std::string converse = std::string(form.conversePrefix) + "Y'" + std::string(form.converseMiddle) + "X'.";
    EXPECT_TRUE(written(sentence, "X", "Y")) << sentence;
    EXPECT_TRUE(written(converse, "Y", "X")) << converse;
    EXPECT_EQ(bew::ConverseWording(sentence), converse);
  }
}

// ---- Protocol entries -------------------------------------------------------------------------

// The keyboard of a run: the script, then N to every further question (go on after a warning, no
// single fields, no translation, no further run, the task not saved); it ends after that many.
class ScriptThenNo : public ded::LineSource {
 public:
  explicit ScriptThenNo(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool ReadLine(std::string& line) override {
    if (next_ < lines_.size()) {
      line = lines_[next_++];
      return true;
    }
    line = "N";
    return ++extra_ < 500;
  }
  bool EchoesInput() const override { return false; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  int extra_ = 0;
};

// A random task typed into the dialogue, with VEL and ET links and individuals now and then.
std::vector<std::string> RandomTask(std::mt19937& random) {
  auto pick = [&](int from, int to) { return from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1)); };
  const int n = pick(3, 6);
  std::vector<std::string> lines = {"J", "h", "N", std::to_string(n)};
  for (int c = 1; c <= n; ++c) lines.push_back("B" + std::to_string(c));
  for (int kind = 0; kind < 2; ++kind) {  // VEL, then ET
    if (random() % 3 != 0) {
      lines.push_back("N");
      continue;
    }
    lines.insert(lines.end(), {"J", "1"});
    for (int position = 0; position < 3; ++position) lines.push_back(std::to_string(pick(1, n)));
  }
  if (random() % 3 == 0) {
    lines.insert(lines.end(), {"J", "1", std::to_string(pick(1, n))});
  } else {
    lines.push_back("N");
  }
  const int premises = pick(2, 6);
  for (int k = 0; k < premises; ++k) {
    lines.push_back(std::to_string(pick(1, n)));
    lines.push_back(std::to_string(pick(1, n)));
    lines.push_back(std::to_string(1 << pick(0, 7) | (random() % 4 == 0 ? 1 << pick(0, 7) : 0)));
    lines.push_back(k + 1 < premises ? "J" : "N");
  }
  lines.insert(lines.end(), {"J", "J"});  // the premises are right; the full protocol
  return lines;
}

// The protocol of one in-process run of deduktion on a disk that keeps every write in memory.
std::string DeduktionProtocol(const std::vector<std::string>& script) {
  testing_support::TempDir dir;
  testing_support::InDirectory in(dir.Path());
  EXPECT_TRUE(in.Entered());
  ScriptThenNo keyboard(script);
  ded::RecordingOutput screen;
  platform::ReadOnlyDisk disk;
  ded::Session session(keyboard, screen, disk);
  session.reportsFailures = false;
  EXPECT_EQ(ded::RunDialogue(session).status, 0);
  const std::string* protocol = disk.Written(ded::kProtocolName);
  return protocol ? *protocol : std::string();
}

using ProtocolContract = BeweisTest;

// Random tasks until every family's entry has been written: each protocol is read by beweis's
// reader, every reason linked to an earlier statement, unless the run says it is incomplete.
TEST_F(ProtocolContract, BeweisReadsEveryEntryShapeDeduktionWrites) {
  struct Shape {
    std::string_view text;  // a line of the entry only it has
    bool seen = false;
  } shapes[] = {{ded::texts::kSyllogismOpening}, {ded::texts::kVelRule},    {ded::texts::kEtRule},
                // Peirce's three rules share one shape; 1.8 stands for them.
                {ded::texts::kRule18},           {ded::texts::kRule631a},   {ded::texts::kRule632a},
                {ded::texts::kRule03or32},       {ded::texts::kIdentityEnd}, {ded::texts::kIsIndividualEnd}};
  std::mt19937 random(17);
  int runs = 0;
  auto unseen = [&] {
    for (const Shape& shape : shapes) {
      if (!shape.seen) return true;
    }
    return false;
  };
  for (; runs < 3000 && unseen(); ++runs) {
    const std::vector<std::string> script = RandomTask(random);
    const std::string protocol = DeduktionProtocol(script);
    ASSERT_NE(protocol.find("Datum und Uhrzeit"), std::string::npos) << runs;
    bew::ConclusionList list;
    bew::ProtocolLines lines;
    lines.OpenBytes(protocol);
    const bew::ReadOutcome outcome = bew::ReadProtocol(session, lines, list);
    const bool incomplete = protocol.find("( unprotokolliert )") != std::string::npos;
    ASSERT_EQ(outcome, incomplete ? bew::ReadOutcome::kRefused : bew::ReadOutcome::kRead)
        << "run " << runs << "\n" << testing_support::Readable(protocol);
    if (incomplete) continue;
    for (Shape& shape : shapes) shape.seen = shape.seen || protocol.find(shape.text) != std::string::npos;
  }
  for (const Shape& shape : shapes) EXPECT_TRUE(shape.seen) << testing_support::Readable(std::string(shape.text));
}

}  // namespace
