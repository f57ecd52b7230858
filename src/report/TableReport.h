#pragma once
// The common printed table: a title, a unit line, a ruled grid whose column headings may span
// several rows, a totals row and a page footer. Most lists and statistics tables are this layout;
// callers add their own elements (signature lines, notes) to the bands it returns.

#include <QList>
#include <QString>

#include "report/ReportLayout.h"

namespace quorin::report {

struct TableColumn {
    // "上|下" prints 上 over every neighbouring column whose caption starts with the same "上|",
    // and 下 under it; a caption with fewer parts than others reaches down to the data rows.
    QString caption;
    bool literalCaption = false;  // print the caption as it is, "|" included
    QString field;
    Expression expression;        // computed cell (wins over the field)
    double width = 20;            // mm
    Qt::Alignment alignment = Qt::AlignLeft;
    int decimals = -1;
    bool total = false;           // summed in the group and report totals rows
    int digitBoxes = 0;           // > 0: an amount printed one digit per box, place names under the caption
    // The column's number on the official form ("1", "栏次"): when any column has one, a row of
    // numbers closes the heading, under every column (empty where a column has none).
    QString number;
};

// A column of a field (or, with an empty field, a column printed empty).
TableColumn tableColumn(const QString &caption, const QString &field, double width,
                        Qt::Alignment alignment = Qt::AlignLeft, int decimals = -1);

struct TableDesign {
    QString name;                 // document title (defaults to the title)
    QString title;
    QString subtitle;             // a second line under the title
    QString unitLeft;             // the unit line, e.g. "单位：…"
    QString unitRight;            // e.g. "计量单位：元" or the period
    QList<TableColumn> columns;
    Paper paper;
    QString family;               // preferred font families of every element (comma separated); empty: the report's
    double titleSize = 16;
    double fontSize = 9;
    double unitFontSize = 9;
    double headerRowHeight = 7;   // mm per heading row
    double rowHeight = 6;         // mm
    bool titleOnEveryPage = false;
    QString groupField;           // when set, a subtotal row closes every group of equal values
    QString groupTotalCaption = QStringLiteral("小计");
    QString totalCaption = QStringLiteral("合计");   // the report's totals row, printed when a column totals
    QString footerLeft;
    QString footerCenter = QStringLiteral("第 {page} 页");
    QString footerRight;
};

ReportLayout tableReport(const TableDesign &design);

// One heading cell of the table (row and column counted from 0), as tableReport places them.
struct HeaderCell {
    QString text;                 // empty for the place-name row of a digit column
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};
QList<HeaderCell> tableHeaderCells(const QList<TableColumn> &columns, int *depth = nullptr);

}  // namespace quorin::report
