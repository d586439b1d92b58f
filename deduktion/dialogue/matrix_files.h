// The matrix table, the matrix files A.MAT, E.MAT, D.MAT, I.MAT and the field queries.
#pragma once

#include <string>

namespace ded {

using MatrixValues = int[21][21];

void ShowMatrix();
void WriteMatrixFile(const std::string& fileName, const MatrixValues& matrix);
void SaveStartMatrix();
void SaveEndMatrices();
void QueryFields();
void TranslateMatrix();

}  // namespace ded
