/*
 * Merges the heading cells of a two-part grid by laying the same pattern twice, 11 columns apart.
 */
#include "assetuse/forms/DeclarationGridSpans.h"

#include <QTableWidget>

namespace quorin::assetuse {

void SpanDeclarationHeadings(QTableWidget *grid)
{
    // Earlier spans go first, so a repeated call starts from unmerged cells.
    grid->clearSpans();
    for (int half = 0; half < 2; ++half) {
        // For the second half c is 11, so its five-column heading covers columns 16 to 20.
        const int c = half * 11;
        grid->setSpan(0, c, 3, 1);
        grid->setSpan(0, c + 1, 3, 1);
        grid->setSpan(0, c + 2, 3, 1);
        grid->setSpan(0, c + 3, 1, 2);
        grid->setSpan(1, c + 3, 2, 1);
        grid->setSpan(1, c + 4, 2, 1);
        grid->setSpan(0, c + 5, 1, 5);
        grid->setSpan(1, c + 5, 1, 2);
        grid->setSpan(1, c + 7, 1, 2);
        grid->setSpan(1, c + 9, 2, 1);
        grid->setSpan(0, c + 10, 3, 1);
    }
}

}  // namespace quorin::assetuse
