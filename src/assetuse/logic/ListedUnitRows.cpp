/*
 * Restricts table rows to the operator's listed units and turns such rows into a printed list.
 * ListedUnitsCondition supplies the restriction that ListedUnitRows appends to the caller's
 * condition. PrintList translates a ListPrint into a table design, turns its figures into numbers,
 * adds the closing lines to the summary band and only then runs the layout.
 */
#include "assetuse/logic/ListedUnitRows.h"

#include "assets/common/logic/UnitSelection.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

SqlCondition ListedUnitsCondition(const Session &session, const ScratchRun &chosen, const QString &column)
{
    return assets::SelectedUnitsCondition(chosen, column) + BarredUnitFilter(session, column);
}

QList<QVariantMap> ListedUnitRows(const db::Database &db, const Session &session, const ScratchRun &chosen, const QString &table,
                                  const SqlCondition &condition, const QString &order)
{
    // The caller's condition comes first in both text and values, so its question marks are bound
    // before those of the unit restriction. Its text must open with " and " or be empty.
    const SqlCondition where = condition + ListedUnitsCondition(session, chosen, table + u".dwbm"_s);
    QString sql = u"select * from "_s + table + u" where 1=1"_s + where.text;
    if (!order.isEmpty())
        sql += u" order by "_s + order;
    return db.rows(sql, where.params);
}

double ColumnSum(const QList<QVariantMap> &rows, const QString &field)
{
    double sum = 0;
    for (const QVariantMap &row : rows)
        sum += FigureOrZero(row.value(field).toString());
    return sum;
}

report::LaidOutDocument PrintList(const ListPrint &print, const QList<QVariantMap> &rows)
{
    report::TableDesign design;
    design.title = print.title;
    design.unitLeft = print.unitCaption;
    design.unitRight = print.rightCaption;
    if (print.printDate)
        design.unitRight += (design.unitRight.isEmpty() ? QString() : u"    "_s) + u"打印日期：{date}"_s;
    design.paper.orientation = print.orientation;
    if (!print.totalCaption.isEmpty())
        design.totalCaption = print.totalCaption;
    design.footerLeft = print.footerLines.join(u"        "_s);
    QStringList fields;
    for (const PrintColumn &printed : print.columns) {
        report::TableColumn column = report::tableColumn(
            printed.caption, printed.fields.size() == 1 ? printed.fields.first() : QString(), printed.width,
            printed.decimals >= 0 ? Qt::AlignRight : Qt::AlignLeft, printed.decimals);
        column.total = printed.total;
        // Several fields share one column through an expression: "01" and "A" with the default
        // separator print as "01  A". An empty field keeps its separator. The lambda holds copies,
        // so it does not depend on the caller's ListPrint.
        if (printed.fields.size() > 1) {
            const QStringList parts = printed.fields;
            const QString separator = printed.separator;
            column.expression = [parts, separator](const report::RowContext &row) {
                QStringList texts;
                for (const QString &field : parts)
                    texts << row.value(field).toString();
                return QVariant(texts.join(separator));
            };
        }
        fields << printed.fields;
        design.columns << column;
    }
    // Works on a copy, leaving the caller's rows as they were. Figures may arrive as text; an
    // empty or absent one becomes 0 here, before the layout formats and totals it.
    QList<QVariantMap> figures = rows;
    for (QVariantMap &row : figures)
        for (const PrintColumn &printed : print.columns)
            if (printed.decimals >= 0 && printed.fields.size() == 1)
                row.insert(printed.fields.first(), FigureOrZero(row.value(printed.fields.first()).toString()));
    report::ReportLayout layout = report::tableReport(design);
    // Closing lines go below what the summary band already holds. With a height of 10, two lines
    // sit at 12 and 18 and the band grows to 26.
    double y = layout.summary.height + 2;
    for (const QString &line : print.closingLines) {
        layout.summary.add(report::Element::label({0, y, 260, 6}, line).withFont(design.fontSize));
        y += 6;
    }
    if (!print.closingLines.isEmpty())
        layout.summary.height = y + 2;
    // Two printed columns may read the same field, which the report table needs only once.
    fields.removeDuplicates();
    return report::layoutReport(layout, report::ReportTable::fromMaps(figures, fields));
}

}  // namespace quorin::assetuse
