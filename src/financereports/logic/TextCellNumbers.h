#pragma once
// The number a text cell of the report sets holds: the text without its thousands commas, read
// when it is a plain decimal number ("1,234.50" is 1234.5), else 0 ("—", "", "12abc"). The grids'
// cells are read in the program so, and the stored text columns (n_czb_gzbb.a1 ...) in SQL by the
// same rule, so that a figure typed with commas counts wherever it is summed.

#include <QString>

namespace quorin::financereports {

double TextCellNumber(const QString &text);

// The SQL term of a text column's number (program text; the column is the program's own name).
QString TextCellNumberTerm(const QString &column);

}  // namespace quorin::financereports
