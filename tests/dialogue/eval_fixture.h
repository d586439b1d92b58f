// In-process runs of the evaluation dialogue: a session of their own, a scripted keyboard, recorded
// screen and protocol, and a temporary working directory for the journal and the matrix files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deduktion/core/output.h"
#include "deduktion/dialogue/session.h"
#include "tests/support/harness.h"
#include "tests/support/scripted.h"

namespace testing_support {

class DialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(inDir_.Entered());
    Type({});
    session = std::make_unique<ded::Session>(*keyboard_, screen_, protocol_, disk_);
    session->journal.Open(ded::kJournalName, ded::WriteMode::kReplace);
  }

  void TearDown() override {
    session.reset();
    EXPECT_TRUE(inDir_.Leave());
  }

  /// Concepts 1..n with these names.
  void Concepts(const std::vector<std::string>& names) {
    const int first = session->task.AddConcepts(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) session->task.NameConcept(first + static_cast<int>(i), names[i]);
  }

  /// The lines the user will type.
  void Type(std::vector<std::string> lines) {
    keyboard_ = std::make_unique<ScriptedKeyboard>(std::move(lines));
    if (session) session->keyboard = keyboard_.get();
  }
  /// True when every typed line was read.
  bool AllTyped() const { return keyboard_->Consumed() == typedCount(); }

  /// The journal's lines so far (closes it).
  std::vector<std::string> Journal() {
    session->journal.Close();
    return SplitLines(ReadFile(dir_.File(ded::kJournalName)));
  }

  std::string FileBytes(const std::string& name) const { return ReadFile(dir_.File(name)); }

  static std::vector<std::string> SplitLines(const std::string& crlfText) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < crlfText.size()) {
      size_t end = crlfText.find("\r\n", start);
      if (end == std::string::npos) end = crlfText.size();
      lines.push_back(crlfText.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  TempDir dir_;
  ded::RecordingOutput screen_;
  ded::RecordingOutput protocol_;
  platform::RealDisk disk_;
  std::unique_ptr<ded::Session> session;

 private:
  size_t typedCount() const {
    ScriptedKeyboard probe = *keyboard_;
    size_t n = probe.Consumed();
    std::string ignored;
    while (probe.ReadLine(ignored)) ++n;
    return n;
  }

  InDirectory inDir_{dir_.Path()};
  std::unique_ptr<ScriptedKeyboard> keyboard_;
};

}  // namespace testing_support
