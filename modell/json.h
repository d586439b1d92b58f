// The JSON document of modell's answers, the interface for scripts (UTF-8, one object):
//
//   {
//     "source":     "D-INTERN.MAT", "complete": true,       // only with a JsonRun
//     "existentialImport": true,                          // only with --existenz
//     "concepts":   [{"number": 1, "name": "A"}, ...],
//     "premises":   [{"number": 0, "kind": "relation", "I": 1, "K": 2, "B": 4, "text": "..."},
//                    {"number": 1, "kind": "vel", "A": 1, "B": 2, "C": 3, "text": "..."},   // C = A ∪ B
//                    {"number": 2, "kind": "et", "A": 1, "B": 2, "C": 4, "text": "..."},    // C = A ∩ B
//                    {"number": 3, "kind": "individual", "concept": 5, "text": "..."}],
//     "consistency": {"consistent": true, "model": [[1, 3], [2], []]}
//                  | {"consistent": false, "conflictSets": [[0, 2], ...], "complete": false,
//                     "onlyWithExistentialImport": true},
//     "summary":    {"derived": 120, "follows": 3, "doesNotFollow": 3077, "unsound": 0,    // with an audit
//                    "onlyWithExistentialImport": 2, "outdated": 2},  // "outdated" when not 0
//     "statements": [{"I": 1, "K": 2, "bit": 4, "status": "derived" | "follows" | "does-not-follow"
//                     | "unsound" | "outdated", "text": "...", "justification": [0, 2], "countermodel": [[1]],
//                     "deleted": [{"I": 1, "K": 2, "bit": 4, "text": "..."}]}],   // "deleted": outdated only
//     "questions":  [{"I": 1, "K": 2, "bit": 4, "follows": true, "text": "...",
//                     "justification": [0, 2]} | {..., "follows": false, "countermodel": [[1, 2]]}]
//   }
//
// A model is a list of elements, each the ascending list of the concept numbers it belongs to (it
// belongs to no other). Premises are referred to by number. "follows" in "statements" means
// follows but was not derived; "outdated" was derived in a round from a premise a later round
// deleted ("deleted": the deleted bits it needs). "text" keys appear only when a text callback is given. "complete"
// is false when the journal ended before the task did. Without an audit (a contradictory task:
// every statement follows) there is no "summary" and "statements" is empty. Under --existenz
// (every concept has at least one element) "existentialImport" is true, models and countermodels
// have an element in every concept, and "onlyWithExistentialImport": true marks a statement or
// question (and the summary counts the statements) that follows only under that reading, and a
// contradiction that only the reading makes; the key is absent otherwise. A justification of
// such a statement needs the reading; any other holds without it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modell/engine.h"

namespace modell {

/// Sentence texts in CP437; either may be empty.
struct JsonTexts {
  std::function<std::string(int premise)> premise;
  std::function<std::string(const Statement&)> statement;
};

/// Where the task came from.
struct JsonRun {
  std::string source;     ///< CP437 file name
  bool complete = true;   ///< the whole task (not an aborted journal)
};

/// The whole document; audit and run may be null, questions empty; `reading` as the engine's.
std::string WriteJson(const Task& task, const Consistency& consistency, const Audit* audit,
                      const std::vector<std::pair<Statement, Answer>>& questions, const JsonTexts& texts,
                      const JsonRun* run = nullptr, const Reading& reading = {});

}  // namespace modell
