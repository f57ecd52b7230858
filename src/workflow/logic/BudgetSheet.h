#pragma once
// A budget spreadsheet (.xls or .xlsx, told apart by content): approved budget indices, one a row.
// Row 1 holds headings; the data start at row 2 and end before the first row whose column A is
// empty. Columns B to M: kind, subject, goods, project, year, unit (names), amount (10,000 yuan,
// a number), state, date (a date cell or its day number), owner, reviewer, remark.
//
// The worksheet active when the workbook opens is read (the first one unless the file was saved on
// another; an .xls always gives its first), under the office readers' read budget. A formula cell
// gives the result the file stores with it. A file that cannot be read, a row whose amount or date
// does not convert, or a formula cell in columns A to M without a stored result, is refused as a
// whole with a message naming the file (and the row and column): nothing of it is staged.

#include <QList>
#include <QString>
#include <QVariant>

namespace quorin::office {
struct SheetData;
}

namespace quorin::workflow {

struct BudgetSheetRow {
    QString kind;
    QString subject;
    QString goods;
    QString item;
    QString year;
    QString unit;
    double amount = 0;
    QString state;
    QString date;   // "YYYY-MM-DD", empty when the cell is empty
    QString owner;
    QString reviewer;
    QString memo;
};

// The most data rows one sheet may hold; a longer one is refused naming the file.
inline constexpr int kMaxBudgetSheetRows = 100000;

// Reads the file's active worksheet. Throws Refusal.
QList<BudgetSheetRow> ReadBudgetSheet(const QString &path);
// The rows of a sheet already read; `fileName` names the file in messages.
QList<BudgetSheetRow> BudgetSheetRows(const office::SheetData &sheet, const QString &fileName);

}  // namespace quorin::workflow
