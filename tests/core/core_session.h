// In-process runs of the rule families: an engine of their own, recorded screen and protocol,
// and scripted answers to the warning questions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"

namespace core_testing {

/// An engine of its own with recorded outputs; every warning is answered from `answers`
/// (a missing answer fails the test and is taken as "N").
class CoreSession {
 public:
  explicit CoreSession(const std::vector<std::string>& names, std::string answers = {})
      : answers_(std::move(answers)) {
    task.AddConcepts(static_cast<int>(names.size()));
    for (size_t c = 0; c < names.size(); ++c) task.NameConcept(static_cast<int>(c) + 1, names[c]);
  }
  CoreSession(const CoreSession&) = delete;
  CoreSession& operator=(const CoreSession&) = delete;

  /// A premise as the premise input merges it.
  void Premise(int s, int p, ded::RelationCode code) { engine.AddRelation(s, p, code); }
  /// Sets every later answer.
  void Answers(std::string answers) {
    answers_ = std::move(answers);
    next_ = 0;
  }
  bool AllAnswersUsed() const { return next_ == answers_.size(); }

  ded::RecordingOutput screen;
  ded::RecordingOutput protocol;
  int questions = 0;

 private:
  std::string answers_;
  size_t next_ = 0;

 public:
  ded::Task task;
  ded::Engine engine{task, screen, protocol, [this](std::string_view letters) {
                       EXPECT_EQ(letters, "JN");
                       ++questions;
                       if (next_ >= answers_.size()) {
                         ADD_FAILURE() << "unexpected warning question";
                         return 'N';
                       }
                       return answers_[next_++];
                     }};
};

inline std::string X(size_t n) { return std::string(n, 'X'); }

}  // namespace core_testing
