#pragma once
// The inventory sheet import: a filled-in base table of the stocktaking (a spreadsheet, .xls or
// .xlsx) becomes cards of the current unit: equipment into apparatus, furniture into fitment,
// buildings into house. Custodian names the list "领/管员" does not know yet are added to it.
//
// Every row is read and checked before anything is written: a cell that is not a number or a date
// where one is due, a negative amount or area, a quantity below 1 (a row that would make no card),
// an equipment class outside the two-digit class mapping, and a card number the
// unit has already (or the sheet has twice) are refused naming their row, and nothing is written.
// The cards then go in through the card kit's store in one transaction with the custodians.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/Session.h"
#include "core/db/Database.h"
#include "inventory/logic/NewCardRows.h"

namespace quorin::office {
struct SheetData;
}

namespace quorin::inventory {

enum class SheetKind { Equipment, Furniture, Building };

// The heads a sheet of the kind must carry in B1 and C1 (A1 is "分类号").
QStringList SheetHeads(SheetKind kind);

// The departments offered by the unit selector: "code、name" of the unit's departments.
QStringList ImportDepartments(const db::Database &db, const Session &session);

struct SheetImportRequest {
    SheetKind kind = SheetKind::Equipment;
    QString department;   // the unit selector's text, written into the cards' office
    QString path;         // the workbook
};

struct SheetImportResult {
    int rows = 0;         // data rows read
    int cards = 0;        // cards written
    int custodians = 0;   // custodian entries added
};

// The cell as the clerk sees it in the spreadsheet program: numbers in their shortest form, dates
// as "YYYY-MM-DD", empty for an empty cell.
QString SheetCellText(const QVariant &cell);

// The first sheet of the workbook; a damaged or unreadable file is refused with its message.
office::SheetData FirstSheetOf(const QString &path);

// The most cards one sheet makes (a row of equipment makes one card for each piece): about 4 KB
// each in memory before they are written.
inline constexpr int kMaxSheetCards = 10000;

// The cards and custodians of a sheet, read and checked without the database.
struct SheetRows {
    int rows = 0;             // data rows read
    QList<NewCardRow> cards;
    QStringList custodians;   // in their first rows' order
};

// Checks the heads of the sheet and reads its rows into cards of the kind (refused as
// ImportInventorySheet refuses, and beyond kMaxSheetCards cards:
// "第<row>行：表中的卡片超过一次可导入的10000张，请分成几个表导入").
SheetRows ReadInventorySheetRows(SheetKind kind, const QString &department, const office::SheetData &sheet,
                                 const std::function<void(int)> &progress = {});

// Reads and checks the workbook, then writes its cards. Refused ("请选择单位！" for no department,
// the file's message for a damaged one, the head messages, a row's problem with its row and
// column) with nothing written. progress(rowsDone) is called as rows are checked.
SheetImportResult ImportInventorySheet(const db::Database &db, const Session &session, const SheetImportRequest &request,
                                       const std::function<void(int)> &progress = {});
// The same over a sheet already read (the first sheet of the workbook).
SheetImportResult ImportInventorySheetData(const db::Database &db, const Session &session, SheetKind kind,
                                           const QString &department, const office::SheetData &sheet,
                                           const std::function<void(int)> &progress = {});

}  // namespace quorin::inventory
