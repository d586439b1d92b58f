// The report of modell as CP437 lines: the task, its consistency, the audit of the end matrix
// and the answers to questions, in the programs' own wording.
#pragma once

#include <string>
#include <vector>

#include "modell/engine.h"

namespace modell {

using Lines = std::vector<std::string>;

class Report {
 public:
  explicit Report(const Task& task, const Reading& reading = {}) : task_(task), reading_(reading) {}

  /// The sentence of one bit, names in quotes as deduktion writes them.
  std::string StatementText(const Statement& statement) const;
  /// " I  K  B  " and the sentence, as a question is typed.
  std::string StatementLine(const Statement& statement) const;
  /// A premise's sentences (one per bit of a relation code, 128 first) or its declaration line.
  Lines PremiseTexts(int premise) const;

  /// Title, date line, where the task came from, and the line of an incomplete journal.
  void Header(Lines& out, const std::string& dateLine, const std::string& source, bool complete) const;
  /// The concepts and the premises, numbered from 1.
  void TaskPart(Lines& out) const;
  void ConsistencyPart(Lines& out, const Consistency& consistency) const;
  /// `audit` is null for a contradictory task.
  void AuditPart(Lines& out, const Audit* audit) const;
  void QuestionPart(Lines& out, const Statement& statement, const Answer& answer) const;

 private:
  std::string Quoted(int c) const;
  void PremiseList(Lines& out, const std::vector<int>& premises, std::string_view first, std::string_view next) const;
  void ModelLines(Lines& out, const Model& model) const;

  const Task& task_;
  Reading reading_;
};

/// "DATUM UND UHRZEIT" and the local date and time, like the header of beweis's proofs.
std::string ReportDateLine();

}  // namespace modell
