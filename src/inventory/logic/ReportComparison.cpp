/*
 * Imports the figures units reported into temp_lsdate and compares them with freshly computed card
 * totals. The import and the comparison meet only in that table, through the unit code and the
 * kind from InventoryReportKind, so the import has to come first for a unit to have reported
 * figures. The comparison computes a separate statistics run for each unit, reads its class totals
 * and discards it. ReportComparisonDocument then puts the resulting rows into a table for the word
 * processor.
 */
#include "inventory/logic/ReportComparison.h"

#include <QDate>
#include <cmath>

#include "core/util/Decimal.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/ScratchRuns.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "inventory/logic/SheetImport.h"
#include "office/SpreadsheetReader.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

constexpr int kClasses = 11;

// Pads the class number to two digits: 3 gives "c03" and 11 gives "c11".
QString classColumn(int n)
{
    return u"c%1"_s.arg(n, 2, 10, QLatin1Char('0'));
}

// Fifteen significant digits hide the binary remainder of a double, so 0.1 + 0.2 reads "0.3", and
// no trailing zeros are added.
QString figureText(double value)
{
    return QString::number(value, 'g', 15);
}

// Whole fen are compared in place of doubles, whose tiny remainders would show up as differences.
qint64 fen(double value)
{
    return Decimal::of(value).fen();
}

}  // namespace

void DeclareReportComparisonTables(db::SchemaRegistry &r)
{
    QStringList columns = {u"dwbm:v120"_s, u"dwname:v120"_s, u"updwdm:v120"_s, u"ntype:v50"_s};
    for (int n = 1; n <= kClasses; ++n)
        columns << classColumn(n) + u":f"_s;
    r.table(u"temp_lsdate"_s, columns.join(u", "_s), u"inventory"_s);
    r.index(u"temp_lsdate"_s, u"ix_temp_lsdate_dwbm"_s, {u"dwbm"_s, u"ntype"_s});
}

QString InventoryReportKind()
{
    return u"07资产清查"_s;
}

int ImportInventoryReports(const db::Database &db, const Session &session, const office::SheetData &sheet)
{
    QStringList columns = {u"dwbm"_s, u"dwname"_s, u"ntype"_s};
    for (int n = 1; n <= kClasses; ++n)
        columns << classColumn(n);
    // The values below must be bound in this column order: three texts and eleven figures, 14
    // placeholders.
    const QString insert = u"insert into temp_lsdate (%1) values (%2)"_s.arg(
        columns.join(u','), QStringList(columns.size(), u"?"_s).join(u','));
    int taken = 0;
    db::Transaction tx(db, db::TransactionStart::Writing);
    // the units are the sheet's: a second import at once waits for every unit, then replaces its rows
    LockRun(db, {u"temp_lsdate"_s, {}, InventoryReportKind()});
    for (int r = 1; r < sheet.rowCount(); ++r) {
        const QString code = SheetCellText(sheet.cell(r, 0)).trimmed();
        const QString name = SheetCellText(sheet.cell(r, 1)).trimmed();
        // Only a row with both cells blank ends the reading; whatever stands below it is not
        // looked at.
        if (code.isEmpty() && name.isEmpty())
            break;
        if (session.BarredUnits.contains(code))
            continue;
        QVariantList values = {code, name, InventoryReportKind()};
        for (int n = 1; n <= kClasses; ++n) {
            bool ok = false;
            // Class n stands in column index n + 1: class 1 in index 2 (C), class 11 in index 12
            // (M).
            const double figure = SheetCellText(sheet.cell(r, 1 + n)).trimmed().toDouble(&ok);
            values << (ok && std::isfinite(figure) ? figure : 0.0);
        }
        // Deleting just before each insert means that a code occurring twice in the sheet keeps
        // its last row, while both rows count as taken.
        db.execute(u"delete from temp_lsdate where ntype=? and dwbm=?"_s, {InventoryReportKind(), code});
        db.execute(insert, values);
        ++taken;
    }
    tx.commit();
    return taken;
}

int ImportInventoryReportFile(const db::Database &db, const Session &session, const QString &path)
{
    return ImportInventoryReports(db, session, FirstSheetOf(path));
}

QStringList ReportComparisonHeadings()
{
    return {u"单位名称"_s, u"资产卡片情况"_s, u"它方卡片情况"_s};
}

QList<UnitComparison> CompareWithInventoryReports(const db::Database &db, const Session &session, const UnitScope &scope,
                                                  const QString &unitCode, const QString &year,
                                                  const std::function<void(int, int)> &progress)
{
    if (unitCode.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    // A text that is no number becomes year 0, which QDate treats as invalid. The length test
    // below also refuses short forms such as "98".
    const QDate end(ok ? y : 0, 12, 31);
    if (!ok || year.trimmed().size() != 4 || !end.isValid())
        throw Refusal(u"数据参数错误！%1不是有效的年份"_s.arg(year.trimmed()), u"start_years"_s);
    const QString asOf = end.toString(Qt::ISODate);

    QStringList units = scope.within(QStringList{unitCode} + SubUnitCodes(db, session, unitCode));
    QList<UnitComparison> result;
    for (int k = 0; k < units.size(); ++k) {
        const QString code = units.at(k);
        UnitComparison row;
        row.unitCode = code;
        row.unitName = statistics::ReadUnitCover(db, code).name;
        QVariantMap reported;
        const QList<QVariantMap> found =
            db.rows(u"select * from temp_lsdate where ntype=? and dwbm=?"_s, {InventoryReportKind(), code});
        // Without a reported row the map stays empty, so each class lookup below gives a null
        // value.
        if (!found.isEmpty())
            reported = found.first();

        ScratchRun run;
        statistics::RunElevenClassTable(db, session, scope, statistics::UnitChoice::listed({code}), asOf, run);
        const QList<QVariantMap> classes =
            db.rows(u"select classify, name, total from gz16tj where 1=1"_s + run.rows().text + u" order by xh"_s,
                    run.rows().params);
        // The run is needed only until its totals are read; ending it here keeps the scratch rows
        // from piling up over many units.
        EndScratchRun(db, run);

        QStringList cards, others;
        for (const QVariantMap &c : classes) {
            const QString classify = c.value(u"classify"_s).toString().trimmed();
            bool isClass = false;
            const int n = classify.toInt(&isClass);
            if (!isClass || n < 1 || n > kClasses)
                continue;   // the total and the equipment of no class have no reported figure
            const double card = c.value(u"total"_s).toDouble();
            const QVariant other = reported.value(classColumn(n));
            // A missing figure is not the same as 0: a card total of 0 matches a reported 0, but
            // is listed when nothing was reported.
            if (!other.isNull() && fen(other.toDouble()) == fen(card))
                continue;
            const QString name = c.value(u"name"_s).toString();
            cards << name + u":"_s + figureText(card);
            others << name + u":"_s + (other.isNull() ? QString() : figureText(other.toDouble()));
        }
        // A unit without differences still gets its row, with both texts empty, so the result has
        // one row per covered unit.
        row.cards = cards.join(u'\r');
        row.others = others.join(u'\r');
        result << row;
        if (progress)
            progress(k + 1, int(units.size()));
    }
    return result;
}

WordReport ReportComparisonDocument(const QString &header, const QList<UnitComparison> &rows, const QDate &today)
{
    WordReport report;
    report.title = header;
    // The headings are the table's first row, and each unit's row must keep their order of three
    // columns.
    report.table << ReportComparisonHeadings();
    for (const UnitComparison &r : rows)
        report.table << QStringList{r.unitName, r.cards, r.others};
    report.closing = u"制表人："_s + QString(22, u' ') + u"制表日期:"_s + today.toString(Qt::ISODate);
    return report;
}

}  // namespace quorin::inventory
