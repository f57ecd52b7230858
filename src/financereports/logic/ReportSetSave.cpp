/*
 * Keeps the report set of one unit and date in the table n_czb_hzbb, one table row per grid row of
 * a sheet, and moves it between the table and the grids. A save works on the caller's grids: it
 * recomputes their sums, turns the sheets of one page into value rows, then compares, deletes,
 * inserts and reads back inside one transaction. The comparison uses the same loader the caller
 * used, so both sides come in the same order, by sheet code and row. The set returned is the one
 * to hand in as loaded at the next save.
 */
#include "financereports/logic/ReportSetSave.h"
#include "financereports/logic/ReportPeriods.h"

#include <QPoint>
#include <QStringList>

#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The select list, the insert columns and the loops over figures all count to this, which keeps a
// value and its column name in step.
constexpr int kFigures = 26;

QString FigureColumns()
{
    QStringList columns;
    for (int n = 1; n <= kFigures; ++n)
        columns << u"f%1"_s.arg(n);
    return columns.join(u", "_s);
}

}  // namespace

QString PageNotSavedText()
{
    return u"该套报表不允许保存！"_s;
}

StoredReportSet LoadStoredReportSet(const db::Database &db, const UnitScope &scope, const QString &unit,
                                    const QString &reportDate)
{
    scope.require(unit.trimmed());
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    // The scope's condition stands behind the two fixed placeholders, so its parameters must
    // follow the unit and the date.
    const QList<QVariantMap> rows =
        db.rows(u"select biaoshi, pxl, %1 from n_czb_hzbb where dwbm=? and times=?%2 order by biaoshi, pxl"_s.arg(
                    FigureColumns(), inScope.text),
                QVariantList{unit.trimmed(), reportDate.trimmed()} + inScope.params);
    StoredReportSet set;
    for (const QVariantMap &r : rows) {
        StoredSheetRow row{r.value(u"biaoshi"_s).toString().trimmed(), r.value(u"pxl"_s).toInt(), {}};
        for (int n = 1; n <= kFigures; ++n)
            row.figures << r.value(u"f%1"_s.arg(n)).toDouble();
        set << row;
    }
    return set;
}

void PlaceStoredReportSet(const StoredReportSet &rows, ReportGrids &grids)
{
    for (const StoredSheetRow &row : rows) {
        const ReportSheet *sheet = SheetOfCode(row.code);
        if (!sheet)
            continue;
        // A row whose sheet code, grid or row number has no place here is passed over and the
        // others still go in.
        auto grid = grids.find(QString::fromLatin1(sheet->grid));
        if (grid == grids.end() || row.row < 0 || row.row >= grid->rows)
            continue;
        // Figures past the grid's last column are dropped: a grid of 14 columns takes F1 to F11,
        // in columns 3 to 13.
        for (int n = 1; n <= row.figures.size() && n + 2 < grid->columns; ++n)
            grid->texts.insert(QPoint(n + 2, row.row), SheetFigure(row.figures.at(n - 1)));
    }
}

StoredReportSet SaveReportSet(const db::Database &db, const UnitScope &scope, const ReportSetSave &save,
                              ReportGrids &grids)
{
    UnitType type;
    if (save.page == ReportPage::Administrative)
        type = UnitType::Administrative;
    else if (save.page == ReportPage::Institution)
        type = UnitType::Institution;
    else
        throw Refusal(PageNotSavedText());
    const QString unit = save.unit.trimmed();
    const QString date = CheckedReportDate(save.reportDate);
    scope.require(unit);
    // This changes the caller's grids, and they keep the new sums even when the save is refused
    // further down.
    RecomputeSums(grids);

    QList<QVariantList> rows;
    for (const ReportSheet &sheet : kReportSheets) {
        if (sheet.type != type)
            continue;
        const report::GridTemplate grid = grids.value(QString::fromLatin1(sheet.grid));
        for (int r = sheet.totalRow; r <= sheet.lastRow; ++r) {
            QVariantList values;
            for (int n = 1; n <= kFigures; ++n)
                values << (n + 2 < grid.columns ? Round2Figure(grid.text(n + 2, r)) : 0.0);
            // These six values follow the 26 figures in the order of the names appended to the
            // insert columns below; change both together.
            values << r << QString::fromLatin1(sheet.code) << date << unit << u""_s << u""_s;
            rows << values;
        }
    }

    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The check runs inside the writing transaction and before the delete, since afterwards the
    // rows to compare with would be gone.
    RequireStillAsLoaded(db, RunKey{u"n_czb_hzbb"_s, {unit}, date}, save.loaded,
                         [&] { return LoadStoredReportSet(db, scope, unit, date); });
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    db.execute(u"delete from n_czb_hzbb where dwbm=? and times=?"_s + inScope.text,
               QVariantList{unit, date} + inScope.params);
    QStringList columns;
    for (int n = 1; n <= kFigures; ++n)
        columns << u"f%1"_s.arg(n);
    columns << u"pxl"_s << u"biaoshi"_s << u"times"_s << u"dwbm"_s << u"dwname"_s << u"updwdm"_s;
    db::BatchInsert batch = db.batchInsert(u"n_czb_hzbb"_s, columns);
    for (const QVariantList &values : rows)
        batch.add(values);
    batch.finish();
    StoredReportSet stored = LoadStoredReportSet(db, scope, unit, date);
    transaction.commit();
    return stored;
}

}  // namespace quorin::financereports
