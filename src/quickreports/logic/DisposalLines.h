#pragma once
// The disposal lines of a period: one line per disposal of equipment (from the equipment
// threshold on), furniture (from the furniture threshold on), books, buildings and other assets
// of the units given, each with the card it took off: class by economic use, purchase date, years
// in use, quantity, book value, appraised and disposal amounts, kind of disposal and approval
// number. The disposal detail
// account lists them as a run of mxlosels; the disposal details of the summary database write them
// into mxlose for the quick report.
//
// A disposal is read with the card of its own unit and number: relics ("04") from relic, bedding
// and clothing ("15") from clothing, animals and plants ("16") from things, land ("02") from earth.
// A disposal that cannot be listed (its card is gone, a date does not begin with a year, a kind of
// other asset without a card table) is left out and reported with its reason.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin::quickreports {

// The columns of mxlose and mxlosels in the registry's compact form.
QString DisposalLineColumnList();
// The columns a line fills, in order.
QStringList DisposalLineFields();
// The columns of the detail grids, in order, and the captions of every column.
QStringList DisposalGridFields();
QHash<QString, QString> DisposalCaptions();

struct DisposalLines {
    QList<QVariantMap> rows;   // by DisposalLineFields
    QStringList left;          // one text per disposal left out: what it is and why
};

// The lines of the disposals dated from start to end (both "YYYY-MM-DD", both days included) of
// the units (codes the caller has checked against the session's scope); nd is the end date.
DisposalLines ReadDisposalLines(const db::Database &db, const QStringList &units, const QString &start,
                                const QString &end);

// The order of a listing: "按资产类别", "按购买时间", "按处置方式".
enum class DisposalOrder { ByClass, ByBuyDate, ByKind };
QString DisposalOrderBy(DisposalOrder order);

// "      合计数量：<quantity>     合计金额：<book value>" of the rows of a list.
QString DisposalTotalsText(const db::Database &db, const ListQuery &rows);

// The printed table's title, with the year ("2020年度行政事业单位国有资产处置情况明细表").
QString DisposalTitle(const QString &year);
// The printed detail table (A4 landscape) of the rows: the title with the year, "编制单位：" with
// the units' names (PrintedUnitOfUnits) when the department prints them, the totals of 数量,
// 帐面价值, 评估金额 and 处置金额 of the rows printed.
report::LaidOutDocument DisposalDocument(const db::Database &db, const ListQuery &rows, const QString &year,
                                         const QString &currentUnit, const QStringList &units);

// The rows written to a workbook: row 1 the captions of the fourteen columns written, each row
// below with the values of those columns as text. Throws office::OfficeError when it cannot be saved.
void ExportDisposalRows(const db::Database &db, const ListQuery &rows, const QString &path);
// The fourteen columns of the export, in order.
QStringList DisposalExportFields();

}  // namespace quorin::quickreports
