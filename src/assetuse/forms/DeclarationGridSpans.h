#pragma once
// The merged heading cells of a declaration grid (22 columns, heading rows 0-2): each half has the
// label, line number and book value three rows high, the change over two columns with its two
// halves below, the handling over five columns with the unit's and the department's pairs and the
// declared handling below, and the verified amount three rows high. The declaration form and the
// verification views head their grids alike.

class QTableWidget;

namespace quorin::assetuse {

void SpanDeclarationHeadings(QTableWidget *grid);

}  // namespace quorin::assetuse
