#include "workflow/logic/NewPurchaseEntry.h"

#include "core/util/Text.h"
#include "report/Sheet.h"
#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow {

namespace {

using namespace Qt::StringLiterals;

// The funds that split an item's total besides the unit's own funds (zyzj), which take the rest.
const QStringList kOtherFunds = {u"ybyszj"_s, u"zfxjz"_s, u"czzhzj"_s, u"yswzj"_s, u"qt"_s, u"snjy"_s};

// An item row as a sheet: its cells named by the fields they are stored in, in the grid's order,
// the own funds the item's total less the other funds. Amounts are yuan and fen, so the rest is
// rounded to the fen: 3.3 less 1.1 and 2.2 leaves 0, not a remainder of the binary fractions that
// no amount check reads as a number. A text that is no figure counts 0 (the save refuses it).
const report::Sheet &ItemFunds()
{
    static const report::Sheet sheet = [] {
        report::Sheet s = report::StoredFigureSheet(u"购置资产"_s);
        s.shortestTotals = true;
        s.shortestDecimals = 2;
        for (int column = 0; column < PurchaseItemColumns().size(); ++column)
            s.cells << report::GridPlacedCell(PurchaseItemColumns().at(column), column, 0);
        s.sums << report::CrossSum{u"zyzj"_s, {u"jhze"_s}, false, {}, {}, kOtherFunds};
        return s;
    }();
    return sheet;
}

// The cell of an item row that holds the field; the row is widened to every item cell first.
QString &Item(QStringList &row, const QString &field)
{
    while (row.size() < PurchaseItemColumns().size())
        row << QString();
    return row[PurchaseItemColumns().indexOf(field)];
}

void ZeroIfEmpty(QStringList &row, const QString &field)
{
    if (Item(row, field).trimmed().isEmpty())
        Item(row, field) = u"0"_s;
}

}  // namespace

QString PurchaseGridTemplate() { return u"lsexcel\\grd\\配置流程审批.grd"_s; }

void EnterInPurchaseItem(QStringList &row, int newColumn)
{
    Item(row, u"xh"_s);   // widened
    if (newColumn <= PurchaseItemColumns().indexOf(u"jhdj"_s))
        return;
    ZeroIfEmpty(row, u"sl"_s);
    ZeroIfEmpty(row, u"jhdj"_s);
    // a product, not a sum: the quantity times the unit price
    Item(row, u"jhze"_s) = PurchaseTotalText(FigureOrZero(Item(row, u"sl"_s)) * FigureOrZero(Item(row, u"jhdj"_s)));
}

double SettlePurchaseItems(QList<QStringList> &rows, int currentRow)
{
    double total = 0;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList &row = rows[i];
        ZeroIfEmpty(row, u"jhze"_s);
        Item(row, u"xh"_s) = QString::number(i + 1);
        total += FigureOrZero(Item(row, u"jhze"_s));
    }
    if (currentRow >= 0 && currentRow < rows.size()) {
        QStringList &row = rows[currentRow];
        for (const QString &field : QStringList{u"sl"_s, u"jhdj"_s} + kOtherFunds + QStringList{u"zyzj"_s})
            ZeroIfEmpty(row, field);
        TextGrid grid{row};
        report::RunGridSums(ItemFunds(), grid);
        row = grid.first();
    }
    return total;
}

}  // namespace quorin::workflow
