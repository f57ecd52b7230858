#pragma once
// The figures of a line of an inventory-check table (the books' categories, the assets' classes):
// what the count found and what the books hold, split into on the books and found, on the books
// but missing (stocktaking losses) and found but not on the books (gains), beside the line's
// final-account amount and the check result's difference from it, amounts kept to the fen.

#include <QList>

namespace quorin::assets {

struct CheckFigures {
    double resultNum = 0, resultTotal = 0;     // 清查结果数: found (on the books and found, and gains)
    double accountNum = 0, accountTotal = 0;   // 帐面数 合计: on the books (found, and losses)
    double presentNum = 0, presentTotal = 0;   // 有帐有物
    double missingNum = 0, missingTotal = 0;   // 有帐无物
    double foundNum = 0, foundTotal = 0;       // 有物无帐
    double finalAccount = 0;                   // 财务决算金额
    double above = 0;                          // check result above the final account
    double below = 0;                          // check result below it

    // The thirteen figures in the order of the table's columns.
    QList<double> figures() const;
    // The check result and the book figures from the three counts.
    void deriveTotals();
    // The difference of the check result from the final account: above it, or below.
    void deriveDifference();
    // A totals line: adds the line's counts, final account and differences (the increases and
    // decreases of the lines stay apart: one above and another below do not net).
    void add(const CheckFigures &line);
    // Rounds the counts, the final account and the differences to the fen.
    void roundToFen();
};

}  // namespace quorin::assets
