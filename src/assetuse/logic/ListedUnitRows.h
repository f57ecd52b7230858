#pragma once
// The one list-and-print pattern of the query forms beside the unit panel: rows of a table
// restricted to the units of the operator's selection list (lsh rows of the operator, barred units
// left out), grid columns with their titles, hidden columns and footer sums, and the printed list
// of such rows (title, unit caption, "打印日期：", ruled table, totals, closing notes).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ScratchRuns.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
}

namespace quorin::assetuse {

// " and <column> is one of the units of the window's selection list" (its run of lsh), barred
// units left out. The column is program text.
SqlCondition ListedUnitsCondition(const Session &session, const ScratchRun &chosen, const QString &column = QStringLiteral("dwbm"));

// select * from <table> where 1=1 <condition> <listed units> [order by <order>]. The table and the
// order are program text.
QList<QVariantMap> ListedUnitRows(const db::Database &db, const Session &session, const ScratchRun &chosen, const QString &table,
                                  const SqlCondition &condition = {}, const QString &order = {});

// One column of a grid: its field (empty: a column of no data), its title (empty: the field's
// name shows), hidden or shown, summed in the footer.
struct GridColumn {
    QString field;
    QString title;
    bool visible = true;
    bool footerSum = false;
    QString footerText;   // a text in the footer instead of a sum
    QString shownTitle() const { return title.isEmpty() ? field : title; }
};
// The footer sum of a column over rows (figures stored as text read as numbers).
double ColumnSum(const QList<QVariantMap> &rows, const QString &field);

// One column of a printed list: its heading ("上|下" for a heading over several columns), its
// fields (joined by `separator`; none: a column left empty for the reader to fill), width (mm),
// decimals (>= 0: an amount, summed in the totals row when `total`).
struct PrintColumn {
    QString caption;
    QStringList fields;
    double width = 20;
    int decimals = -1;
    bool total = false;
    QString separator = QStringLiteral("  ");
};

struct ListPrint {
    QString title;
    QString unitCaption;          // the line under the title, left
    QString rightCaption;         // the line under the title, right
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<PrintColumn> columns;
    QString totalCaption;         // shown when a column totals
    bool printDate = true;        // "打印日期：" with today's date under the unit caption's line
    QStringList closingLines;     // lines after the table
    QStringList footerLines;      // lines at the foot of every page (signatures)
};

report::LaidOutDocument PrintList(const ListPrint &print, const QList<QVariantMap> &rows);

}  // namespace quorin::assetuse
