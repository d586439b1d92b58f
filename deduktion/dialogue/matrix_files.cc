#include "deduktion/dialogue/matrix_files.h"

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"
#include "deduktion/dialogue/answers.h"
#include "platform/cp437_literal.h"
#include "platform/textfile.h"

namespace ded {
using namespace platform::literals;

MatrixCopies matrixCopies;

namespace {

constexpr size_t kFrameWidth = 77;

/// The value right-aligned in `width` characters.
std::string RightAligned(int value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

std::string Label(int number) { return RightAligned(number, 3) + "."; }

void BothLines(std::string_view text) {
  Screen().Line(text);
  Protocol().Line(text);
}

void BothEmpty() { BothLines({}); }

void TakeMatrix(MatrixValues& copy) {
  for (int r = 1; r <= program.conceptCount; ++r) {
    for (int c = 1; c <= program.conceptCount; ++c) copy[r][c] = M(r, c);
  }
}

bool InRange(int number) { return number >= 1 && number <= program.conceptCount; }

/// Reads a row or column number until it names a concept.
int ReadFieldNumber(std::string_view refusal) {
  for (;;) {
    int number = ReadInteger(Source::kKeyboardOnly);
    if (InRange(number)) return number;
    Screen().EmptyLine();
    Screen().Line(refusal);
    Screen().EmptyLine();
  }
}

std::string FieldLine(int row, int column) {
  return "FELD" + NumberItem(row) + "," + NumberItem(column) + std::string("ENTHÄLT:"_cp);
}

}  // namespace

void ShowMatrix() {
  const int n = program.conceptCount;
  BothLines(std::string(kFrameWidth, '*'));
  BothEmpty();
  std::string header(4, ' ');
  for (int c = 1; c <= n; ++c) header += Label(c);
  BothLines(header);
  for (int r = 1; r <= n; ++r) {
    BothEmpty();
    std::string row = Label(r);
    for (int c = 1; c <= n; ++c) row += M(r, c) == 0 ? std::string(4, ' ') : RightAligned(M(r, c), 4);
    BothLines(row);
  }
  BothEmpty();
  BothLines(std::string(kFrameWidth, '*'));
  BothEmpty();
}

void WriteMatrixFile(const std::string& fileName, const MatrixValues& matrix) {
  const int n = program.conceptCount;
  platform::TextWriter file;
  file.Open(fileName, platform::TextWriter::Mode::kReplace);
  file.Line(NumberItem(n));
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) file.Line(NumberItem(matrix[r][c]));
  }
  for (int c = 1; c <= n; ++c) file.Line(Name(c));
  file.Close();
}

void SaveStartMatrix() {
  Screen().EmptyLine();
  Screen().Line(std::string(kFrameWidth, 'X'));
  Screen().EmptyLine();
  Screen().Line("Die MATRIX, mit der wir beginnen, die 'ANFANGSMATRIX', wird als 'A.MAT'");
  Screen().Line("gespeichert werden. Sie sieht jetzt so aus:");
  Screen().EmptyLine();
  Protocol().EmptyLine();
  Protocol().EmptyLine();
  Protocol().Line(std::string(kFrameWidth, 'X'));
  Protocol().EmptyLine();
  Protocol().Line("Diese Matrix wird als 'A.MAT' gespeichert:");
  Protocol().EmptyLine();
  ShowMatrix();
  TakeMatrix(matrixCopies.start);
  WriteMatrixFile("A.MAT", matrixCopies.start);
}

void SaveEndMatrices() {
  TakeMatrix(matrixCopies.end);
  for (int r = 1; r <= program.conceptCount; ++r) {
    for (int c = 1; c <= program.conceptCount; ++c) {
      matrixCopies.difference[r][c] = matrixCopies.end[r][c] - matrixCopies.start[r][c];
      matrixCopies.inverse[r][c] = 255 - matrixCopies.end[r][c];
    }
  }
  Screen().EmptyLine();
  Protocol().EmptyLine();
  Screen().Line("Diese Matrix, die ENDMATRIX, wird als  E.MAT  gespeichert.");
  Screen().EmptyLine();
  WriteMatrixFile("E.MAT", matrixCopies.end);
  Screen().Line("Die DIFFERENZMATRIX von E zu A  wird als  D.MAT  gespeichert.");
  Screen().EmptyLine();
  WriteMatrixFile("D.MAT", matrixCopies.difference);
  Screen().Line("Die 'INVERSE' Matrix, die der noch nicht aufgetretenen Beziehungen, wird");
  Screen().Line("als  I.MAT  gespeichert.");
  Screen().EmptyLine();
  WriteMatrixFile("I.MAT", matrixCopies.inverse);
  Screen().Line("Sie wissen, daß zuvor die Ausgangsmatrix als  A.MAT  gespeichert wurde."_cp);
  Protocol().Line("Mit unserem CODE kann man die Felder der Matrix auslesen.");
  Protocol().EmptyLine();
}

void QueryFields() {
  Screen().EmptyLine();
  Screen().Line("Wollen Sie einzelne Felder der Matrix gezeigt und übersetzt haben ? (J/N)"_cp);
  if (AskChoice("JN", Source::kKeyboardOnly) == 'N') return;
  do {
    Screen().EmptyLine();
    Screen().Line("Geben Sie nacheinander ZEILEN- und KOLONNENNUMMER des Feldes !");
    const int row = ReadFieldNumber("Zeile existiert nicht !");
    const int column = ReadFieldNumber("Kolonne existiert nicht !");
    JournalAnswer(row);
    JournalAnswer(column);
    Screen().EmptyLine();
    BothLines(FieldLine(row, column));
    BothEmpty();
    TranslateCell(row, column, M(row, column));
    BothEmpty();
    Screen().Line("Noch ein Feld ? (J/N)");
  } while (AskChoice("JN", Source::kKeyboardOnly) == 'J');
}

void TranslateMatrix() {
  Screen().EmptyLine();
  Screen().Line("Wollen Sie eine Übersetzung der ganzen Matrix ? (J/N)"_cp);
  if (AskChoice("JN", Source::kKeyboardOnly) == 'J') {
    Screen().EmptyLine();
    Protocol().EmptyLine();
    Protocol().Line("ÜBERSETZUNG DER MATRIX:"_cp);
    Protocol().Line(Underline(23));
    Protocol().EmptyLine();
    for (int r = 1; r <= program.conceptCount; ++r) {
      for (int c = 1; c <= program.conceptCount; ++c) {
        BothLines(FieldLine(r, c));
        TranslateCell(r, c, M(r, c));
        BothEmpty();
      }
    }
    BothEmpty();
  }
  Screen().EmptyLine();
}

}  // namespace ded
