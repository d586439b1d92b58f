// In-process runs of the input dialogues: a scripted keyboard, recorded screen and protocol, and
// a journal in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deduktion/core/output.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/task_input.h"
#include "tests/support/harness.h"
#include "tests/support/scripted.h"

namespace input_testing {

class InputDialogue : public ::testing::Test {
 protected:
  void SetUp() override {
    Type({});
    session = std::make_unique<ded::Session>(*keyboard, screen, protocol, disk);
    session->journal.Open(dir.File("D-INTERN.MAT"), ded::WriteMode::kReplace);
  }

  void TearDown() override { session.reset(); }

  /// The lines the keyboard will type; the end of input follows them.
  void Type(std::vector<std::string> lines) {
    keyboard = std::make_unique<testing_support::ScriptedKeyboard>(std::move(lines));
    if (session) session->keyboard = keyboard.get();
  }

  /// Concepts 1..n with these names, as if typed before.
  void Concepts(const std::vector<std::string>& names) {
    ded::Task& task = session->task;
    for (const auto& name : names) task.NameConcept(task.AddConcepts(1), name);
  }

  /// Replays the given task file lines (already behind the leading lines).
  void Replay(const std::vector<std::string>& lines) {
    testing_support::WriteFile(dir.File("TASK.DED"), testing_support::CrLf(lines));
    ASSERT_TRUE(session->taskFile.Open(dir.File("TASK.DED")));
    session->replayActive = true;
  }

  /// The journal lines written so far.
  std::vector<std::string> Journal() {
    if (session->journal.IsOpen()) session->journal.Flush();
    std::string bytes = testing_support::ReadFile(dir.File("D-INTERN.MAT"));
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "journal line without CR LF";
    return lines;
  }

  /// How often a screen line occurs.
  int ScreenCount(const std::string& line) const {
    int n = 0;
    for (const auto& l : screen.Lines()) n += l == line;
    return n;
  }

  testing_support::TempDir dir;
  ded::RecordingOutput screen;
  ded::RecordingOutput protocol;
  std::unique_ptr<testing_support::ScriptedKeyboard> keyboard;
  platform::RealDisk disk;
  std::unique_ptr<ded::Session> session;
};

}  // namespace input_testing
