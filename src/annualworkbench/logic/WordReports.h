#pragma once
// The two word-processor reports of the workbench, the annual asset report and the rectification
// report on market transactions: documents made from templates shipped with the program
// (lsexcel/资产报告模版.docx and lsexcel/进场交易整改报告.docx) whose placeholders in full-width
// brackets are replaced by the figures the workbench shows for the unit and year, by small
// tables and by chart pictures.
//
// The figures are the texts the workbench's sheets display, handed over as they stand; nothing is
// read from the database but the parent unit's name. Amounts pass through FormatAmount, which
// divides by the unit of amounts chosen; areas and counts the sheets show are copied as shown.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QSize>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "office/DocxTemplate.h"

class QImage;

namespace quorin::annualworkbench {

// What the workbench shows of the unit a report is made for.
struct ReportFigures {
    QString year;         // the report year of the window
    QString parentName;   // the name of the unit above the shown one
    // Sheets by grid object name (adv_fmb, adv_fzb, adv_ZCQK, adv_jcjy_zb, adv_Bb_1, adv_zcfxbb):
    // the cell texts by row, then column, both from 0 as the grid counts them.
    QHash<QString, QList<QStringList>> grids;
    // The unit list of the shown unit's subtree (tblx, xx_1, a1, cnum, a2, a3, zz_1, a4), the
    // shown unit first; unitsOpen is false while the list holds no query (no unit shown).
    QList<QVariantMap> units;
    bool unitsOpen = false;

    // The text of a cell as shown; empty outside the sheet or for a sheet not given.
    QString cell(const QString &grid, int column, int row) const;
};

// The divisor of amounts of an answer to "1、元，2、万元，3、亿元": 1, 10000 and 100000000 for 1, 2
// and 3, any other integer as typed. Refuses an answer that is no integer with "请正确输入计量单位。".
qint64 ReportUnitDivisor(const QString &answer);
// The unit of amounts the divisor stands for: 元, 万元, 亿元, else the divisor followed by 元.
QString ReportUnitName(qint64 divisor);
// An amount as the reports write it: the text's figure (FigureIn, "1,234.50" is 1234.5) divided by
// the divisor with two decimals and no thousands separator; "0" when the text is no figure or the
// division fails.
QString FormatAmount(const QString &text, qint64 divisor);

// A chart drawn into a picture for a report: a pie of the first series, or bars of every series.
struct ReportChart {
    bool pie = true;
    QString title;
    QStringList categories;
    QList<QPair<QString, QList<double>>> series;   // name, one value per category
};

// One step of filling a report: a placeholder replaced by text (every occurrence), or its first
// occurrence replaced by a table or a chart picture.
struct ReportItem {
    enum class Kind { Text, Table, Chart };
    Kind kind = Kind::Text;
    QString placeholder;
    QString text;
    office::DocxTable table;
    ReportChart chart;
};

// A report's steps in the order they are made. Every field is filled: a figure the sheet does not
// show counts 0 where a difference needs it (as its amount is written "0"), a divisor of 0 gives 0,
// the asset-liability ratio with no assets at the year's end is "0", no unit list counts no unit.
// `complete` is false for content that stopped short (none of the reports here does).
struct ReportContent {
    QString templateName;   // under lsexcel/
    QList<ReportItem> items;
    bool complete = true;
};

// The eight objects of the annual asset report, by tag: the tables "资产列表", "固资列表",
// "房屋用途列表" and the charts "资产图表", "固资图表", "房屋面积用途图表", "房屋价值用途图表",
// "房屋状况图表" (the charts' titles as given). The year "2011" takes the fixed-asset table's
// layout of that year. Nothing for another tag.
std::optional<ReportItem> ReportObject(const ReportFigures &figures, qint64 divisor, const QString &placeholder,
                                       const QString &tag, const QString &title = {});

// The annual asset report "年度资产报告" with amounts divided by the divisor.
ReportContent AnnualAssetReport(const ReportFigures &figures, qint64 divisor, const QDate &today);
// The rectification report "进场交易整改报告", amounts in yuan.
ReportContent TransactionRectificationReport(const ReportFigures &figures, const QDate &today);

// The name of the parent (updwdm) of the shown unit among the year's units, else in the unit
// library; empty when it is neither there nor in the scope.
QString ParentUnitName(const db::Database &db, const UnitScope &scope, const QString &year, const QString &parentCode);

// The size of a chart's picture in the reports, in pixels.
QSize ReportChartSize();

// The message of a report that could not be filled to its end: "文件格式出错！".
QString ReportFormatFault();

// Fills a copy of the report's template step by step and saves it at `path`; `picture` draws a
// chart. A placeholder the template lacks is passed over. Returns whether the content was
// complete (what was filled is saved either way). Throws Refusal(ReportFormatFault()) when the
// template cannot be read, and a Refusal with the office layer's message when the file cannot be
// written.
bool WriteReport(const ReportContent &content, const std::function<QImage(const ReportChart &)> &picture,
                 const QString &path);

}  // namespace quorin::annualworkbench
