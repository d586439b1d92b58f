// An in-process beweis: the fake console, a proof protocol in a temporary directory, protocols
// read from bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beweis/driver.h"
#include "beweis/lists.h"
#include "beweis/proof.h"
#include "beweis/reader.h"
#include "beweis/session.h"
#include "tests/beweis/fake_console.h"
#include "tests/support/harness.h"

namespace testing_support {

class BeweisTest : public ::testing::Test {
 protected:
  void SetUp() override { session.Protocol().Open(dir.File("b-proto.mat"), platform::TextWriter::Mode::kReplace); }

  void Keys(std::vector<int> keys) { console = FakeConsole(std::move(keys)); }

  std::string ProofProtocol() {
    session.Protocol().Flush();
    return ReadFile(dir.File("b-proto.mat"));
  }

  bew::ReadOutcome Read(const std::string& bytes, bew::ConclusionList& list) {
    bew::ProtocolLines lines;
    lines.OpenBytes(bytes);
    return bew::ReadProtocol(session, lines, list);
  }

  TempDir dir;
  FakeConsole console;
  bew::Session session{console};
};

/// The texts of the list from the first on.
inline std::vector<std::string> Texts(const bew::ConclusionList& list) {
  std::vector<std::string> texts;
  for (auto* c = list.First(); c; c = list.Next(c)) texts.push_back(std::string(c->text()));
  return texts;
}

/// A statement as "rule | text | reason texts" ("-" for the premise mark), for comparing.
inline std::string Describe(const bew::Conclusion& c) {
  std::string out = std::string(c.rule()) + " | " + std::string(c.text()) + " |";
  for (auto* link = c.reasons().First(); link; link = c.reasons().Next(link)) {
    out += " [" + (link->target ? std::string(link->target->text()) : std::string("-")) + "]";
  }
  return out;
}

inline std::vector<std::string> DescribeAll(const bew::ConclusionList& list) {
  std::vector<std::string> all;
  for (auto* c = list.First(); c; c = list.Next(c)) all.push_back(Describe(*c));
  return all;
}

inline std::vector<std::string> DescribeAll(const bew::ProofList& list) {
  std::vector<std::string> all;
  for (auto* c = list.First(); c; c = list.Next(c)) all.push_back(Describe(c->of));
  return all;
}

/// The index of a statement in the list (0 = first), -1 for none: links compared by position.
inline int PositionOf(const bew::ConclusionList& list, const bew::Conclusion* target) {
  int i = 0;
  for (auto* c = list.First(); c; c = list.Next(c), ++i) {
    if (c == target) return i;
  }
  return -1;
}

}  // namespace testing_support
