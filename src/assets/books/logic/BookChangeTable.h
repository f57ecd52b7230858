#pragma once
// The book increase/decrease table "图书资料增减情况表" of a period: for each of the eleven book
// categories (BookCategories.h) the holding at the start of the period, the increases within it
// split by the way of acquisition (新购, counting 购置 too, and every other way, an empty one
// included), the decreases split by the kind of disposal (报废, 报损, and every other kind:
// 调拨, 变卖, 出售, 其他 ...), and the holding at its end, each as a quantity and an amount; then the
// totals row, which leaves out the four "其中" rows. Every unit the operator may see is covered.
//
// The opening is what was on the books before the start: cards in use registered before it, and
// what was disposed of on or after the start from cards registered before it. Increases count a
// card's registered figures (kc_num, kc_total); stocktaking losses and gains are no increase.
//
// The result is a run of booksjj (BookTables.h), its twelve rows in the order of the table.

#include <QList>
#include <QString>
#include <QStringList>

#include "assets/books/logic/BookReports.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::books {

struct BookFigures {
    int num = 0;
    double total = 0;
};

struct BookChangeRow {
    QString label;      // on the screen ("其中:港台书")
    QString classify;   // as stored and printed ("其中:港台版中文书")
    BookFigures start;
    BookFigures add, addNew, addOther;
    BookFigures sub, scrapped, lost, subOther;
    BookFigures end;

    // The eighteen figures in the order of the table's columns (quantity, amount; opening, increase
    // subtotal, 新购, other, decrease subtotal, 报废, 报损, other, closing).
    QList<double> figures() const;
};

// The labels of the twelve rows, on the screen.
QStringList BookChangeRowLabels();

// Computes the table for the period ("YYYY-MM-DD", both ends included) over the scope and writes it
// as a new run of booksjj that replaces `run` (the caller's earlier one), in one transaction; `run`
// is the new one once it is written. Returns the twelve rows.
QList<BookChangeRow> RunBookChangeTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const QString &startDate, const QString &endDate, ScratchRun &run);

// The nineteen columns of booksjj as written (classify, then the figures) and the run's rows in
// order.
QStringList BookChangeFields();
ListQuery BookChangeList(const ScratchRun &run);

// The A3 table "图书资料增减情况表" of the period: the unit line at the left and "时间：" + start +
// " 至 " + end at the right over the ruled table, "制表人：" and "单位负责人：" under it.
BookTableDesign BookChangeDesign(const QString &startDate, const QString &endDate);
// The printed table of the run's rows; no page for an empty run.
report::LaidOutDocument BookChangeDocument(const db::Database &db, const ScratchRun &run, const QString &startDate,
                                           const QString &endDate, const QString &unitCode = {});

}  // namespace quorin::books
