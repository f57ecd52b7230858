#pragma once
// The printed report set and the spreadsheet workbook of the annual-report workbench and of the
// operating-asset window: which pages a run takes, each page laid out in code from the columns of
// the grid it prints under the line "编制单位：", and the workbook of the two fixed sheets followed
// by one sheet per grid. Both windows run the same engine over their own tables of pages.
//
// A page is known by the object names of the window's tabs: its top tab, the group tab it lies in
// (an inner page control of the top page) and its own tab. A run takes, of the top tab on screen,
// every page ("单位所有页") or the page whose tab is in front ("当前页"); a page of a group only while
// the group is in front or every page is asked for, and the statistics groups only while in front.

#include <QHash>
#include <QList>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/UnitScope.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin::db {
class Database;
}

namespace quorin::office {
class XlsxWriter;
}

namespace quorin::annualworkbench {

// Where a page's rows come from.
enum class SetSource {
    Cover,          // the shown unit's cover (the own unit's fmb without one), caption and value pairs
    BalanceSheet,   // the shown unit's balance sheet of the year, in the year's layout
    FixedAssets,    // its fixed-asset table
    List,           // a detail list of the subtree (key: the list's key)
    Decoupling,     // the decoupling list of a way (key: the way)
    Sheet,          // a filled sheet of the window (key: the grid's object name)
};

struct SetLine {
    QString top;        // the top tab's object name
    QString group;      // the group tab the page lies in; empty when none
    QString tab;        // the page's tab; empty: taken with every page only; the top itself: always
    QString name;       // the print's layout name ("1资产负债表.fr3") or the workbook's sheet name
    QString title;      // the printed title
    SetSource source = SetSource::List;
    QString key;
    bool statistics = false;   // a page of the statistics folder
    bool groupAlone = false;   // its group counts only while in front, whatever is asked
    bool operatingAssets = false;   // a list of the operating-asset window (OperatingAssets.h)
};

// What the window shows when the run is asked for.
struct SetChoice {
    QString top;               // the top tab in front
    QSet<QString> active;      // the tab in front of every page control (object names)
    bool allPages = false;     // "单位所有页" rather than "当前页"
};

// The page tables, in the order a run walks them.
const QList<SetLine> &WorkbenchPrintLines();
const QList<SetLine> &WorkbenchExportLines();
const QList<SetLine> &OperatingAssetPrintLines();
const QList<SetLine> &OperatingAssetExportLines();

// The lines a run takes, in table order.
QList<SetLine> SelectSetLines(const QList<SetLine> &lines, const SetChoice &choice);

// The name a workbench page's layout goes by, in the folder of its year: "lsexcel\fr3\" up to
// 2014, "lsexcel\fr3<year>\" from 2015; a statistics page one folder lower, "13报表\" before 2014
// and "13报表2014\" from then on.
QString WorkbenchLayoutPath(const SetLine &line, const QString &year);
// The operating-asset window's: "lsexcel\fr3\" whatever the year.
QString OperatingAssetLayoutPath(const SetLine &line);

// The shown unit and the window's filters a run is made for.
struct SetRequest {
    QString year;
    QVariantMap unit;          // the shown unit's record (columns by lower-case name)
    QString unitName;          // the unit's name on the cover, after "编制单位："
    QString viewMode = QStringLiteral("全部");
    QString unitStatus = QStringLiteral("全部");
    QString assetStatus = QStringLiteral("全部");
};

// The printed set of the lines, page after page on A4 landscape. Refused as the sheets' seal check
// refuses; throws db::DbError.
report::LaidOutDocument PrintReportSet(const db::Database &db, const UnitScope &scope, const QList<SetLine> &lines,
                                       const SetRequest &request);

// "您所选择的报表不需要打印！"
QString NothingToPrintText();
// What an export that covers no page says; nothing is written then.
QString NothingToExportText();

// The workbook of the lines at `path` (.xlsx): the sheets "资产负债表" and "固定资产情况表" first,
// filled where their line is taken ("编制单位：" and the amounts in the cells the set's workbook
// has them), then one sheet per list taken, its headings split at "|" over as many rows. Refused
// with NothingToExportText() and nothing written when no line is taken; throws office::OfficeError
// when the file cannot be written. The number of sheets written.
int WriteSetWorkbook(const db::Database &db, const UnitScope &scope, const QList<SetLine> &lines,
                     const SetRequest &request, const QString &path);

// --- a printed list ---------------------------------------------------------------------------

// A column of a printed list: its field, its heading ("|" stacks headings) and whether it holds figures.
struct PageColumn {
    QString field;
    QString caption;
    bool number = false;
};

// A list as printed and exported: the columns its grid shows and its rows.
struct ListRows {
    QList<PageColumn> columns;
    QList<QVariantMap> rows;
};

// The columns a list's grid shows: the leading (field, heading) pairs, then the list's columns that
// are neither hidden nor without a heading.
QList<PageColumn> ListColumnsShown(const QList<std::pair<QString, QString>> &leading, const QList<ListColumn> &columns);

// A list's pages on A4 landscape: the title, "编制单位：" and the request's unit name, the year, the
// columns across the page.
report::LaidOutDocument ListPage(const QString &title, const ListRows &list, const SetRequest &request);

// A list's worksheet: its headings split at "|" over as many rows, then its rows, ruled.
void WriteListSheet(office::XlsxWriter &book, int sheet, const ListRows &list);

// --- the cover ------------------------------------------------------------------------------

// The cover grid's cells (column, row) and the unit's column each shows.
struct CoverCellField {
    int column;
    int row;
    const char *field;
};
const QList<CoverCellField> &CoverCellFields();
// The market-transaction cover's cells.
const QList<CoverCellField> &TransactionCoverCellFields();

// The cover texts by cell as the cover grid shows them for a unit record.
QHash<QPoint, QString> CoverTextsOf(const QVariantMap &unit);

// The cover sheet "单位基本情况表": caption and value pairs of the cover cells, a value marked cut
// being its text after the first four characters (at most 100), trimmed; A4 portrait, 10 mm margins.
report::LaidOutDocument CoverSheetDocument(const QHash<QPoint, QString> &cells);

}  // namespace quorin::annualworkbench
