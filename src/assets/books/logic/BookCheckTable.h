#pragma once
// The book inventory-check table "图书资料清查情况表" as of a check date: for each category of tsqc
// (in code order) the cards on the books and present (in use, registered by the date), on the
// books but missing (stocktaking loss) and present but not on the books (stocktaking gain), the
// check result (present), the book value (on the books), the category's final-account amount
// (tscwzs, column "code" + its code) and the difference of the check result from it; then the
// totals row, which leaves out the "其中" categories '02', '04', '06' and '08' and keeps the
// increases and decreases apart. Every unit the operator may see is covered.
//
// A category's tsqc.expression names one of the program's category conditions (BookCategories.h),
// and its code must be '01' to '11': any other stops the run with a message naming it, before
// anything is written. The result is a run of booksqc (BookTables.h), its rows in order.

#include <QList>
#include <QString>
#include <QStringList>

#include "assets/books/logic/BookReports.h"
#include "assets/common/logic/CheckFigures.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::books {

struct BookCheckRow : assets::CheckFigures {
    QString code;       // the category's code; empty on the totals row
    QString classify;   // its name, "合  计" on the totals row
};

// The labels of the screen's twelve rows (the eleven categories, then "小  计").
QStringList BookCheckRowLabels();

// Computes the table as of the date ("YYYY-MM-DD") over the scope and writes it as a new run of
// booksqc that replaces `run`, in one transaction; `run` is the new one once it is written.
// Returns the rows written.
QList<BookCheckRow> RunBookCheckTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                      const QString &checkDate, ScratchRun &run);

// The fourteen columns of booksqc as written (classify, then the figures) and the run's rows in
// order.
QStringList BookCheckFields();
ListQuery BookCheckList(const ScratchRun &run);

// The A3 table "图书资料清查情况表" as of the date: the unit line at the left and "清查时间：" + the date
// at the right over the ruled table; "制表人：", "单位负责人：" and "打印时间：" with the print date under it.
BookTableDesign BookCheckDesign(const QString &checkDate);
// The printed table of the run's rows; no page for an empty run.
report::LaidOutDocument BookCheckDocument(const db::Database &db, const ScratchRun &run, const QString &checkDate,
                                          const QString &unitCode = {});

}  // namespace quorin::books
