/*
 * Shows the matrix of concepts on screen and protocol, saves it before and after the evaluation,
 * and answers questions about single cells. SaveStartMatrix must run before the passes change the
 * engine and SaveEndMatrices after them, because the difference is taken between the two copies in
 * session.matrices. The field queries and the translation read the engine itself, not those
 * copies. Rows and columns count from 1 to the task's concept count.
 */
#include "deduktion/dialogue/matrix_files.h"

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"
#include "deduktion/core/sentences.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/journal.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/texts.h"

namespace ded {

namespace {

constexpr size_t kFrameWidth = 77;

/// The value right-aligned in `width` characters.
std::string RightAligned(int value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// Four characters for numbers up to 999, such as "  7.", so a label is as wide as a matrix cell
// and the header lines up with the rows.
std::string Label(int number) { return RightAligned(number, 3) + "."; }

void BothLines(Session& session, std::string_view text) {
  session.Screen().Line(text);
  session.Protocol().Line(text);
}

void BothEmpty(Session& session) { BothLines(session, {}); }

// Only the cells in use are copied; the rest of the target keeps what it held, so readers must
// stay within the same concept count.
void TakeMatrix(Session& session, MatrixValues& copy) {
  for (int r = 1; r <= session.task.ConceptCount(); ++r) {
    for (int c = 1; c <= session.task.ConceptCount(); ++c) copy[r][c] = session.engine.M(r, c);
  }
}

bool InRange(Session& session, int number) { return number >= 1 && number <= session.task.ConceptCount(); }

/// Reads a row or column number until it names a concept.
int ReadFieldNumber(Session& session, std::string_view refusal, int readingsLeft) {
  // A refused number is asked for again with the same readingsLeft: 2 while the row is read, 1 for
  // the column.
  for (;;) {
    int number = ReadIntegerInRow(session, Source::kKeyboardOnly, readingsLeft);
    if (InRange(session, number)) return number;
    session.Screen().EmptyLine();
    session.Screen().Line(refusal);
    session.Screen().EmptyLine();
  }
}

std::string FieldLine(int row, int column) {
  return std::string(texts::kFieldOpening) + NumberItem(row) + "," + NumberItem(column) + std::string(texts::kFieldContains);
}

}  // namespace

void ShowMatrix(Session& session) {
  const int n = session.task.ConceptCount();
  BothLines(session, std::string(kFrameWidth, '*'));
  BothEmpty(session);
  // Four blanks, the width of a row label, put the first column's number above its cells.
  std::string header(4, ' ');
  for (int c = 1; c <= n; ++c) header += Label(c);
  BothLines(session, header);
  for (int r = 1; r <= n; ++r) {
    BothEmpty(session);
    std::string row = Label(r);
    // A zero shows as four blanks, a value of 85 as "  85". A value of more than four digits would
    // push the rest of its row to the right.
    for (int c = 1; c <= n; ++c) row += session.engine.M(r, c) == 0 ? std::string(4, ' ') : RightAligned(session.engine.M(r, c), 4);
    BothLines(session, row);
  }
  BothEmpty(session);
  BothLines(session, std::string(kFrameWidth, '*'));
  BothEmpty(session);
}

void WriteMatrixFile(Session& session, std::string_view fileName, const MatrixValues& matrix) {
  const int n = session.task.ConceptCount();
  // A link made to another file of the programs since the start is refused here too.
  platform::RefuseLinkToAnotherOwnFile(session.disk, std::string(fileName));
  OutFile file(session.disk);
  file.Open(std::string(fileName), WriteMode::kReplace);
  // One buffer serves all the numbers, each written before the next is formed.
  char room[16];
  // For three concepts the file holds 13 lines: the count, nine cells row by row, and three names.
  file.Line(NumberItemIn(n, room));
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) file.Line(NumberItemIn(matrix[r][c], room));
  }
  for (int c = 1; c <= n; ++c) file.Line(session.engine.Name(c));
  file.Close();
}

// Runs again for each follow-up evaluation and then replaces both the copy and the file, so the
// difference covers the latest evaluation alone.
void SaveStartMatrix(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(std::string(kFrameWidth, 'X'));
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kStartMatrixAnnouncement);
  session.Screen().Line(texts::kStartMatrixAnnouncementEnd);
  session.Screen().EmptyLine();
  session.Protocol().EmptyLine();
  session.Protocol().EmptyLine();
  session.Protocol().Line(std::string(kFrameWidth, 'X'));
  session.Protocol().EmptyLine();
  session.Protocol().Line(texts::kStartMatrixSaved);
  session.Protocol().EmptyLine();
  ShowMatrix(session);
  TakeMatrix(session, session.matrices.start);
  WriteMatrixFile(session, texts::kStartMatrixFile, session.matrices.start);
}

void SaveEndMatrices(Session& session) {
  TakeMatrix(session, session.matrices.end);
  for (int r = 1; r <= session.task.ConceptCount(); ++r) {
    for (int c = 1; c <= session.task.ConceptCount(); ++c) {
      // With a start of 100 and an end of 180 the difference is 80 and the inverse 75; a cell that
      // fell would give a negative difference.
      session.matrices.difference[r][c] = session.matrices.end[r][c] - session.matrices.start[r][c];
      session.matrices.inverse[r][c] = 255 - session.matrices.end[r][c];
    }
  }
  session.Screen().EmptyLine();
  session.Protocol().EmptyLine();
  session.Screen().Line(texts::kEndMatrixSaved);
  session.Screen().EmptyLine();
  WriteMatrixFile(session, texts::kEndMatrixFile, session.matrices.end);
  session.Screen().Line(texts::kDifferenceMatrixSaved);
  session.Screen().EmptyLine();
  WriteMatrixFile(session, texts::kDifferenceMatrixFile, session.matrices.difference);
  session.Screen().Line(texts::kInverseMatrixSaved);
  session.Screen().Line(texts::kInverseMatrixSavedEnd);
  session.Screen().EmptyLine();
  WriteMatrixFile(session, texts::kInverseMatrixFile, session.matrices.inverse);
  session.Screen().Line(texts::kStartMatrixReminder);
  session.Protocol().Line(texts::kCodeReadsFields);
  session.Protocol().EmptyLine();
}

void QueryFields(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kFieldQuestion);
  if (AskChoice(session, "JN", Source::kKeyboardOnly, journal::FieldQuestion) == 'N') return;
  do {
    session.Screen().EmptyLine();
    session.Screen().Line(texts::kFieldPrompt);
    const int row = ReadFieldNumber(session, texts::kNoSuchRow, 2);
    const int column = ReadFieldNumber(session, texts::kNoSuchColumn, 1);
    journal::Field(session, row, column);
    session.Screen().EmptyLine();
    BothLines(session, FieldLine(row, column));
    BothEmpty(session);
    TranslateCell(session.engine, row, column, session.engine.M(row, column));
    BothEmpty(session);
    session.Screen().Line(texts::kAnotherField);
  } while (AskChoice(session, "JN", Source::kKeyboardOnly, journal::AnotherField) == 'J');
}

void TranslateMatrix(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kTranslationQuestion);
  if (AskChoice(session, "JN", Source::kKeyboardOnly, journal::Translation) == 'J') {
    session.Screen().EmptyLine();
    session.Protocol().EmptyLine();
    // The heading goes to the protocol alone, while the field lines below go to both.
    session.Protocol().Line(texts::kTranslationHeading);
    session.Protocol().Line(Underline(23));
    session.Protocol().EmptyLine();
    // Zero cells are passed on too, so 20 concepts mean 400 calls of TranslateCell.
    for (int r = 1; r <= session.task.ConceptCount(); ++r) {
      for (int c = 1; c <= session.task.ConceptCount(); ++c) {
        BothLines(session, FieldLine(r, c));
        TranslateCell(session.engine, r, c, session.engine.M(r, c));
        BothEmpty(session);
      }
    }
    BothEmpty(session);
  }
  session.Screen().EmptyLine();
}

}  // namespace ded
