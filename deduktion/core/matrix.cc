/*
 * Fills the start matrix; cell (0, 0) stays 0 because concepts count from 1.
 */
#include "deduktion/core/matrix.h"

namespace ded {

void Matrix::Reset() {
  for (int row = 0; row <= MaxConcepts; ++row) {
    for (int column = 0; column <= MaxConcepts; ++column) cells_[row][column] = row == column && row != 0 ? 6 : 0;
  }
}

}  // namespace ded
