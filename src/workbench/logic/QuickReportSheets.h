#pragma once
// The sheets of the quick-report workbench: what each shows of a unit's received quarter
// (the cover, the basic-situation table, the eleven- and six-class tables, the seven change
// ledgers and the contact list), their fixed layouts, and the statistics command that fills them
// from the received tables for the unit and the period the window stands on.
//
// A sheet is given as the rows under its heading: the class tables their named rows, a ledger its
// total line first and then its rows, the contact list its rows. In the summary view the ledgers
// are replaced by one line per child unit of the unit clicked.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/Sheet.h"

namespace quorin::workbench {

enum QuickReportSheet {
    SheetCover = 0,
    SheetBasicSituation = 1,
    SheetElevenClass = 2,
    SheetSixClass = 3,
    SheetAdditions = 4,
    SheetDisposals = 5,
    SheetAdjustments = 6,
    SheetLand = 7,
    SheetBuildings = 8,
    SheetVehicles = 9,
    SheetEquipment = 10,
    SheetContacts = 11,
    SheetUnreportedUnits = 12,
    SheetInventoryUnits = 13,
    SheetDepartments = 14,
};

// The tab captions of the fifteen sheets, by index.
const QStringList &SheetCaptions();
// The items of the sheet list (the fifteen, the last three in analysis mode only).
const QStringList &SheetListItems();
// The sheet an item of the sheet list stands for: its two digits less one; -1 when none.
int SheetOfListItem(const QString &item);
// The heading printed over a sheet 2 to 11.
QString SheetPrintTitle(int sheet);
bool IsLedgerSheet(int sheet);

// A sheet's captions ("上|下" spans a heading over its neighbours) and rows under the heading, the
// total line of a ledger its fixed row, a class table's total row marked: the engine's grid.
using report::SheetGrid;

// The cover's row captions (rows 1 to 14).
const QStringList &CoverCaptions();
// The received basic-situation table as a definition on the sheet engine: its lines in three
// blocks of 33 (amounts, quantities, amounts), each box named "ed" and its kb_gdzcqkb column (the
// vehicles' establishment lines 54 to 59, which no column keeps, "ed" and the line), shown only.
const report::Sheet &ReceivedBasicSituationSheet();
// The boxes' texts of a received row (column, lower case -> value), by box name.
report::SheetCells ReceivedBasicSituationCells(const QMap<QString, QString> &row);

// A sheet as it stands cleared: the class tables' named rows with zeros, a ledger's total line
// with its placeholders, an empty contact list.
SheetGrid ClearedSheet(int sheet);
// The captions of the summary grid over the children of a unit.
const QStringList &ChildSummaryCaptions();

// The text of a coded cover field; empty for an unknown code.
QString AccountingSystemText(const QString &code);   // yl1
QString UnitNatureText(const QString &code);         // a10
QString SubordinationText(const QString &code);      // a12
QString AdministrativeLevelText(const QString &code);   // a11

// What the statistics command reads of the window.
struct SheetRequest {
    QString unit;          // the current unit's code (a7)
    QString listUnit;      // a7 of the unit list's current row (the parent of the summary view)
    QString yearText;      // the year box's text, "2008年"
    QString quarter;       // "第一季度" ...
    QString dataKind;      // "填报数据" or "汇总数据"
    QStringList shownUnits;   // the current unit and the units under it
    bool summaryChecked = false;   // "汇总" is checked

    QString year() const { return yearText.left(4); }
    bool summaryView() const { return dataKind == QStringLiteral("汇总数据") && summaryChecked; }
};

struct LoadedSheets {
    bool coverFound = false;
    QStringList cover;                       // the values of the cover's rows 1 to 14
    QMap<QString, QString> basicSituation;   // column (lower case) -> value; empty without a row
    QHash<int, SheetGrid> grids;             // sheets 2 to 11
    QHash<int, SheetGrid> childSummaries;    // the ledgers' per-child lines, in the summary view
    QList<QStringList> contactsAsLoaded;     // the unit's own contact rows of the period (UnitContacts)
};

// The statistics command: every sheet for the request, read within the scope.
LoadedSheets LoadQuickReportSheets(const db::Database &db, const UnitScope &scope, const SheetRequest &request);

// The per-child lines of one ledger: the children (updwdm) of the parent in the period.
SheetGrid ChildSummary(const db::Database &db, const UnitScope &scope, int sheet, const QString &parent,
                       const QString &year, const QString &quarter);

// "删除单位": the unit's received rows of the period, and its cover when no other period of it remains.
// Nothing of the unit's own tables or cards is touched.
struct DeletedQuarter {
    int rows = 0;
    bool coverDeleted = false;
};
DeletedQuarter DeleteReceivedQuarter(const db::Database &db, const UnitScope &scope, const QString &unit,
                                     const QString &year, const QString &quarter);

// "保存当前页" of the contact list: replaces the unit's contact rows of the period by the grid's rows.
struct ContactsRequest {
    QString unit;
    QString unitName;
    QString parent;
    QString year;
    QString quarter;
    QList<QStringList> rows;   // grid rows from 1, six cells each
    // The unit's contact rows of the period as the form loaded them (LoadedSheets::contactsAsLoaded;
    // none when it loaded none): rows another operator saved since are not replaced, the save is
    // refused with ChangedByOtherText().
    QList<QStringList> loaded;
};
// The unit's own contact rows of the period, six cells each, in a fixed order.
QList<QStringList> UnitContacts(const db::Database &db, const UnitScope &scope, const QString &unit,
                                const QString &year, const QString &quarter);
// The messages of the rows left out (a row whose name, code or department is blank, unless it is
// the last row); the rest are saved. `saved`, when given, receives the unit's rows as now stored.
QStringList SaveContacts(const db::Database &db, const UnitScope &scope, const ContactsRequest &request,
                         QList<QStringList> *saved = nullptr);

// The printed pages of the sheets.
report::LaidOutDocument CoverDocument(const db::Database &db, const QString &unit, const QStringList &cover);
report::LaidOutDocument BasicSituationDocument(const db::Database &db, const UnitScope &scope, const QString &unit,
                                               const QString &year, const QString &quarter);
// The grid print settings (qmr.ini section "PRINTSETTINGS"): margins in mm (左边距, 右边距, 上边距,
// 下边距), orientation (方向: "横打" landscape, "竖打" portrait) and the font size (字号, points). A
// missing or unreadable value keeps its default: 10 mm margins, landscape, 9 points.
struct SheetPrintSettings {
    double left = 10;
    double right = 10;
    double top = 10;
    double bottom = 10;
    bool landscape = true;
    double fontSize = 9;
};
SheetPrintSettings ReadSheetPrintSettings();

// A sheet 2 to 11 under its three title lines: an empty one, the sheet's title and
// "填报单位：" + the cover's unit name + spaces + "报表日期：" + the year and quarter of the cover's
// status text; laid out by the grid print settings.
report::LaidOutDocument SheetDocument(const db::Database &db, const QString &unit, int sheet, const SheetGrid &grid,
                                      const QString &coverUnitName, const QString &coverStatus);
// The inventory units not in the unit library, as the inventory-unit sheet lists them: the title
// (the unit's name, the quarter and " 下属未报单位名单"), one line per unit with its name, code,
// head, head of finance and telephone (rows of a1, dwdm, a2, a3, a6), and their count.
QString UnreportedUnitsTitle(const QString &unitName, const QString &quarter);
report::LaidOutDocument UnreportedUnitsDocument(const db::Database &db, const QString &unit, const QString &title,
                                                const QList<QStringList> &rows);

// The page "预  览" prints of a sheet 0 to 11 as the window shows it: the cover (its first 13
// values), the unit's received basic-situation table of the quarter, or a sheet 2 to 11 (the
// contact list with the rows typed) under the cover's unit name (row 1) and status (row 10).
struct ShownSheet {
    int sheet = SheetCover;
    QString unit;
    QString year;
    QString quarter;
    QList<QStringList> cover;   // the cover grid's rows (caption, value)
    SheetGrid grid;             // the sheet shown
};
report::LaidOutDocument ShownSheetDocument(const db::Database &db, const UnitScope &scope, const ShownSheet &shown);

// The third title line of a sheet's print.
QString SheetPrintUnitLine(int sheet, const QString &coverUnitName, const QString &coverStatus);

}  // namespace quorin::workbench
