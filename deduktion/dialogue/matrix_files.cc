#include "deduktion/dialogue/matrix_files.h"

namespace ded {

void ShowMatrix() {}
void WriteMatrixFile(const std::string&, const MatrixValues&) {}
void SaveStartMatrix() {}
void SaveEndMatrices() {}
void QueryFields() {}
void TranslateMatrix() {}

}  // namespace ded
