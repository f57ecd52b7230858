#include "workflow/logic/NewPurchaseEntry.h"

#include "core/util/Text.h"
#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow {

namespace {

using namespace Qt::StringLiterals;

constexpr int kItemCells = 19;

void Widen(QStringList &row)
{
    while (row.size() < kItemCells)
        row << QString();
}

void ZeroIfEmpty(QStringList &row, int column)
{
    if (row[column].trimmed().isEmpty())
        row[column] = u"0"_s;
}

}  // namespace

QString PurchaseGridTemplate() { return u"lsexcel\\grd\\配置流程审批.grd"_s; }

void EnterInPurchaseItem(QStringList &row, int newColumn)
{
    Widen(row);
    if (newColumn <= 7)
        return;
    ZeroIfEmpty(row, 6);
    ZeroIfEmpty(row, 7);
    row[8] = PurchaseTotalText(FigureOrZero(row[6]) * FigureOrZero(row[7]));
}

double SettlePurchaseItems(QList<QStringList> &rows, int currentRow)
{
    double total = 0;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList &row = rows[i];
        Widen(row);
        ZeroIfEmpty(row, 8);
        row[0] = QString::number(i + 1);
        total += FigureOrZero(row[8]);
    }
    if (currentRow >= 0 && currentRow < rows.size()) {
        QStringList &row = rows[currentRow];
        for (int column : {6, 7, 10, 11, 12, 13, 14, 15, 16})
            ZeroIfEmpty(row, column);
        double funds = 0;
        for (int column = 10; column <= 15; ++column)
            funds += FigureOrZero(row[column]);
        row[16] = PurchaseTotalText(FigureOrZero(row[8]) - funds);
    }
    return total;
}

}  // namespace quorin::workflow
