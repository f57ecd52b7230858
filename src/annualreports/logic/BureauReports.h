#pragma once
// The bureau annual report's eight sheets: one unit's own report as it handed it in, the sum over
// a unit and every unit below it (a top row sums every unit of the year), and the single-unit
// check of the fixed-asset sheet. The sheets are grids of texts (report::SheetGrid); their
// headings stack with "|". Every unit is matched by code, and the operator's barred units with
// what hangs below them are left out.

#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "annualreports/logic/BureauWorkbooks.h"
#include "report/Sheet.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::annualreports {

// The pages of the window, in their order.
enum class BureauSheet { Cover, BalanceSheet, FixedAssets, Disposals, Land, Buildings, Vehicles, Contacts };
inline constexpr int kBureauSheetCount = 8;

struct BureauSheets {
    std::array<report::SheetGrid, kBureauSheetCount> grids;
    report::SheetGrid &operator[](BureauSheet sheet) { return grids[static_cast<int>(sheet)]; }
    const report::SheetGrid &operator[](BureauSheet sheet) const { return grids[static_cast<int>(sheet)]; }
};

// The page captions.
QString BureauSheetCaption(BureauSheet sheet);
// The sheets as the window opens: headings, the cover's items, the total rows of the detail
// sheets ("合计", "*", zero totals), empty amount rows.
BureauSheets EmptyBureauSheets();

// A value as a sheet shows it: numbers in the sheet's number form, texts as stored, NULL empty.
QString CellText(const QVariant &value);

// The year of the statements: the first four characters of the year box.
QString BureauReportYear(const QString &yearText);

// A unit of the list.
struct BureauUnitChoice {
    QString code;   // 单位组织代码
    QString name;   // 单位名称
    QString flag;   // 标志
};

// One unit's own report for the year: the balance-sheet and fixed-asset rows packed from the top of
// each column group in row-number order, the cover (of any year; of several, the earliest dated,
// an undated one before them, then the first come), the detail rows with their totals and the
// first fifteen contacts. Throws DbError.
BureauSheets BureauUnitReport(const db::Database &db, const Session &session, const QString &yearText,
                              const BureauUnitChoice &unit);

// The sum over the unit and every unit below it, or, for a top row (标志 "1"), over every unit that
// has rows of the year: each balance-sheet and fixed-asset row at its row number (one row per
// number, whatever its item is called), the detail sheets' totals. The cover and the first
// contact row keep what shown held. Throws DbError.
BureauSheets BureauSum(const db::Database &db, const Session &session, const QString &yearText,
                       const BureauUnitChoice &unit, const BureauSheets &shown);
// The sum of a top row, without a window: every unit of the year the operator may see.
BureauSheets BureauTopRowSum(const db::Database &db, const Session &session, const QString &yearText);

// The single-unit check of the fixed-asset sheet shown: the lines of the error memo (none when
// both rules hold). A cell it reads that is no number refuses the check.
QStringList CheckBureauFixedAssets(const report::SheetGrid &fixedAssets);

// The workbook of a sheet; none for the cover and the contacts.
std::optional<BureauWorkbook> WorkbookOf(BureauSheet sheet);
// The sheet as the workbook takes it: its heading rows (a stacked heading one row per level), then
// its rows.
SheetTexts BureauSheetTexts(const report::SheetGrid &grid);

}  // namespace quorin::annualreports
