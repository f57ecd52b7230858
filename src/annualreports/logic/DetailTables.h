#pragma once
// The 2007 annual detail tables as their ten viewers show them: what each viewer lists (table,
// row condition, grid columns with their stacked "|" titles), which buttons it carries, its print
// layout; the list statements of a unit, of a unit with everything below it and of the
// investments' analysis; the print. The rows come from the units' reports and are never written
// here.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct DemoUnits;
struct Session;
}

namespace quorin::annualreports {

enum class DetailTable {
    Guarantees,            // SYDWQKDB7, Tfrm_sydbb
    Investments,           // DWTZQK6, Tfrm_sydwtz (with its tab 分析)
    Securities,            // XZ6J05, Tfrm_xzyjzj
    TemporaryDeposits,     // sydwzkb0 payables, Tfrm_czzck
    TemporaryAdvances,     // sydwzkb0 receivables, Tfrm_xzzfk
    UnconvertedBuildings,  // class_10, Tfrm_xzwzfw
    Receivables,           // sydwzkb0 of one kind 8..10, Tfrm_sy789
    Payables,              // sydwzkb0 of one kind 12..15, Tfrm_syzqqc
    ServiceUnits,          // XZ35J11, Tfrm_xzfshq
    AttachedEntities,      // xz36j12, Tfrm_xzwtjj
};

// A column of a viewer's grid: the field of the list, its title ("|" between heading levels, the
// last level the column number of the official form), hidden, summed in the footer, exported
// as a number (title hint "num"), drawn on lime (the book and counted amounts of the receivables
// and payables).
struct DetailColumn {
    QString field;
    QString title;
    bool hidden = false;
    bool summed = false;
    bool number = false;
    bool lime = false;
};

// A column of a printed layout: its heading ("|" between levels), the field printed (empty: a
// column printed empty), its number on the official form and its share of the width.
struct PrintedColumn {
    QString heading;
    QString field;
    QString number;
    double weight = 1;
};

struct DetailDefinition {
    DetailTable kind = DetailTable::Guarantees;
    QString objectName;           // the form's object name, "frm_sydbb"
    QString caption;              // the window's title
    QString table;
    bool subtree = false;         // a unit click lists the unit with every unit below it
    bool statistics = false;      // 统计 (ToolButton1)
    bool yearFilter = false;      // 年度 (list_nd)
    bool exportable = false;      // 导Excel
    bool analysis = false;        // the tab 分析 of the investments
    bool refresh = false;         // 刷新 (the receivables' kind title)
    bool byRowKind = false;       // the rows of one kind (yl2), as the opening command preset it
    bool printed = true;          // a preview
    QString clickedUnitField = QStringLiteral("dwdm");   // the unit list's field a click lists
    QStringList natures;          // the rows whose 款项性质 (kxxx) holds one of these; empty: every row
    QList<DetailColumn> columns;
    QString printTitle;           // the designed title (empty: no title line)
    QList<PrintedColumn> printColumns;
};

// Every viewer, in the order of the kinds.
const QList<DetailDefinition> &DetailDefinitions();
const DetailDefinition &DetailDefinitionOf(DetailTable kind);

// The argument of the opening command that gives the two receivable and payable viewers their
// row kind ("8", "9", "10", "12", "13", "14", "15").
QString DetailRowKindArgument();
// The printed title of a viewer for the row kind: the kind's title where the viewer lists rows by
// kind and the kind is known, else the designed title.
QString DetailPrintTitle(const DetailDefinition &definition, const QString &rowKind);

// What narrows a list besides its units: the 年度 text ("全部" or empty: every year; else the
// years that begin with it) where the viewer has one, and the row kind where it lists by kind.
struct DetailFilter {
    QString year;
    QString rowKind;
};
// The item of the 年度 box that lists every year, and the box's items.
QString EveryYearText();
QStringList DetailYearItems();

// The viewer's rows of one unit, within the scope (a unit outside it lists nothing).
ListQuery DetailRowsOfUnit(const DetailDefinition &definition, const UnitScope &scope, const QString &unitCode,
                           const DetailFilter &filter);
// The units a subtree list covers: the unit and every unit below it, those the operator is barred
// from (and the units below them) left out, all within the scope. Throws DbError.
QStringList DetailSubtreeUnits(const db::Database &db, const Session &session, const UnitScope &scope,
                               const QString &unitCode);
// The viewer's rows of these units.
ListQuery DetailRowsOfUnits(const DetailDefinition &definition, const UnitScope &scope, const QStringList &unitCodes,
                            const DetailFilter &filter);

// The investments' analysis by unit name: 帐面数据 (sum of ZMS) and 清查数 (sum of QCS) of the
// units directly below the clicked unit, or of the units of a subtree list.
ListQuery InvestmentSumsOfChildren(const UnitScope &scope, const QString &unitCode, const QString &year);
ListQuery InvestmentSumsOfUnits(const UnitScope &scope, const QStringList &unitCodes, const QString &year);

// The viewer's print layout (A4 landscape: title, headings with column numbers, one line per row)
// over the rows of the list shown. Throws DbError.
report::LaidOutDocument DetailTableDocument(const db::Database &db, const DetailDefinition &definition,
                                            const QString &title, const ListQuery &shown);

// A few rows of every detail table for the units of the demo database, so that the viewers
// show something there.
void AddDemoDetailTables(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::annualreports
