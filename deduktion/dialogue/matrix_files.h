// The matrix table, the matrix files A.MAT, E.MAT, D.MAT, I.MAT and the field queries.
#pragma once

#include <string>
#include <string_view>

#include "deduktion/core/relation.h"

namespace ded {

class Session;

/// A copy of the matrix as 16-bit values, indexed from 1 like the matrix itself.
using MatrixValues = int[MaxConcepts + 1][MaxConcepts + 1];

/// The four copies of one evaluation run; each keeps its values until the next run takes it.
struct MatrixCopies {
  MatrixValues start = {};       ///< StartMatrix (A.MAT)
  MatrixValues end = {};         ///< EndMatrix (E.MAT)
  MatrixValues difference = {};  ///< DifferenceMatrix (D.MAT): end - start
  MatrixValues inverse = {};     ///< InverseMatrix (I.MAT): 255 - end
};

// --- Display and files -----------------------------------------------------------------------
/// The framed table of M, each line to the screen and then to the protocol.
void ShowMatrix(Session& session);
/// N, the N*N cells row by row and the N names, one number item or name a line; replaces the file.
void WriteMatrixFile(Session& session, std::string_view fileName, const MatrixValues& matrix);
/// The announcement, the table, StartMatrix and A.MAT.
void SaveStartMatrix(Session& session);
/// EndMatrix, DifferenceMatrix, InverseMatrix and their files E.MAT, D.MAT, I.MAT.
void SaveEndMatrices(Session& session);

// --- Dialogues after the run -----------------------------------------------------------------
/// Single fields, shown and translated on request.
void QueryFields(Session& session);
/// The translation of every field, row by row.
void TranslateMatrix(Session& session);

}  // namespace ded
