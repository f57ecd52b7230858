/*
 * Keeps the columns of the statistics' result tables as compact "name:type" strings and derives
 * the rest from them: the table declarations add stamp columns to them, and the field lists strip
 * the types off. A statistic hands its finished rows to WriteResultRun, which stores them as a new
 * scratch run and gives the caller that run. The bar functions read a run back by its id together
 * with the current operator's id. Changing one of the column strings therefore changes both what
 * is declared and what the grids list.
 */
#include "statistics/logic/ResultTables.h"

#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::statistics {

namespace {

const QString kOwner = QStringLiteral("statistics");

// Splits at the commas and keeps what stands before the colon, so "classify:v10, code:v50" gives
// classify and code. The trimming removes the blank that follows a comma in the strings.
QStringList columnsOf(const QString &compact)
{
    QStringList names;
    for (const QString &column : compact.split(QLatin1Char(',')))
        names << column.section(QLatin1Char(':'), 0, 0).trimmed();
    return names;
}

const QString kElevenClass = QStringLiteral("classify:v10, code:v50, name:v100, specify:v200, price:f, num:f, total:f");
const QString kIncreaseDecrease = QStringLiteral(
    "classify:v10, name:v100, startnum:f, starttotal:f, addnum:f, addtotal:f, subnum:f, subtotal:f, endnum:f, endtotal:f");
// The order matters to RunUnitDistribution: after xh and name come sixteen figures in
// quantity/value pairs, then hj. It picks the figures by position and takes the second of each
// pair as money.
const QString kDistribution = QStringLiteral(
    "xh:i, name:v200, yqsl:f, yqje:f, jjsl:f, jjje:f, fwsl:f, fwje:f, tssl:f, tsje:f, tdsl:f, tdje:f, sxsl:f, sxje:f,"
    "bfsl:f, bfje:f, wwsl:f, wwje:f, hj:f");
const QString kChangeTable = QStringLiteral(
    "code:v10, name:v100, startnum:f, starttotal:f, add_xj_num:f, add_xj_total:f, addnum:f, addtotal:f, add_qt_num:f,"
    "add_qt_total:f, sub_xj_num:f, sub_xj_total:f, subnum:f, subtotal:f, sub_qt_num:f, sub_qt_total:f, endnum:f,"
    "endtotal:f");
const QString kUnitStamp = QStringLiteral("dwbm:v50, dwname:v200, updwdm:v50, nd:v10");
constexpr int kSixteenClassWidth = 100;

// SQLite keeps no width; PostgreSQL enforces the one an older database was made with.
void WidenSixteenClassColumn(const db::Database &db)
{
    if (db.engine() != db::Engine::PostgreSQL || !db::TableExists(db, QStringLiteral("gz16zj")))
        return;
    // current_schema() keeps a table of the same name in another schema from being measured.
    const QVariant width = db.scalar(QStringLiteral("select character_maximum_length from information_schema.columns "
                                                    "where table_schema=current_schema() and table_name='gz16zj' "
                                                    "and column_name='classify'"));
    // A NULL width means that no such column was found or that it has no limit, and neither needs
    // widening. A width of 10 goes on to be changed, while 100 or more returns here, so running
    // the step again does no harm.
    if (width.isNull() || width.toInt() >= kSixteenClassWidth)
        return;
    db::AlterFieldType(db, QStringLiteral("gz16zj"), QStringLiteral("classify"), db::ColumnType::Text, kSixteenClassWidth);
}

}  // namespace

void DeclareStatisticsResultTables(db::SchemaRegistry &schema)
{
    DeclareScratchTable(schema, QStringLiteral("gz16tj"), kElevenClass + QStringLiteral(", ") + kUnitStamp, kOwner);
    DeclareScratchTable(schema, QStringLiteral("gz4tj"), kElevenClass + QStringLiteral(", ") + kUnitStamp, kOwner);
    // the fixed-asset summary writes a class's name into classify and a second label into y11
    QString sixteen = kIncreaseDecrease;
    // Works on a copy, so gz6zj and gz4zj keep classify at 10 characters. The search text must
    // match the constant exactly; if that were respelled, the replacement would silently do
    // nothing.
    sixteen.replace(QStringLiteral("classify:v10"), QStringLiteral("classify:v%1").arg(kSixteenClassWidth));
    DeclareScratchTable(schema, QStringLiteral("gz16zj"), sixteen + QStringLiteral(", y11:v200, ") + kUnitStamp, kOwner);
    schema.upgrade(QStringLiteral("gz16zj: classify 100"), WidenSixteenClassColumn, kOwner);
    DeclareScratchTable(schema, QStringLiteral("gz6zj"), kIncreaseDecrease + QStringLiteral(", ") + kUnitStamp, kOwner);
    DeclareScratchTable(schema, QStringLiteral("gz4zj"), kIncreaseDecrease + QStringLiteral(", ") + kUnitStamp, kOwner);
    DeclareScratchTable(schema, QStringLiteral("gzbdb"), kChangeTable + QStringLiteral(", ") + kUnitStamp, kOwner);
    // xh is the scratch tables' own place column: the unit's running number is that place
    QString distribution = kDistribution;
    // The trailing blank is part of the text removed, so it has to match the constant as written.
    distribution.remove(QStringLiteral("xh:i, "));
    DeclareScratchTable(schema, QStringLiteral("bmb"), distribution + QStringLiteral(", dwbm:v50"), kOwner);
    DeclareScratchTable(schema, QStringLiteral("zcfxtj"), QStringLiteral("total:f, usedirection:v200"), kOwner);
}

QStringList ElevenClassFields()
{
    return columnsOf(kElevenClass);
}

QStringList IncreaseDecreaseFields()
{
    return columnsOf(kIncreaseDecrease);
}

QStringList DistributionFields()
{
    // Still contains xh, although the declaration of bmb leaves it out, because the column exists
    // in the table and is listed first.
    return columnsOf(kDistribution);
}

// An empty list still starts and commits a run, one without rows.
void WriteResultRun(const db::Database &db, const Session &session, const QString &table, const QList<QVariantMap> &rows,
                    ScratchRun &run)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The new run stays in a local until the commit; an exception before that leaves the caller's
    // `run` as it was.
    const ScratchRun filled = StartScratchRun(db, table, session, run);
    // a row a class or a unit: a few rows, each with its NULLs kept
    for (int i = 0; i < rows.size(); ++i)
        AppendRow(db, filled, i + 1, rows.at(i));
    transaction.commit();
    run = filled;
}

namespace {

// The statement must name its columns label and value and take two parameters in this order: the
// run id, then the operator's id. A NULL value becomes 0 and a NULL label an empty name.
QList<DistributionBar> barsOf(const db::Database &db, const Session &session, const QString &runId, const QString &sql)
{
    QList<DistributionBar> bars;
    // No run has been made yet, so there is nothing to ask the database for.
    if (runId.isEmpty())
        return bars;
    for (const QVariantMap &row : db.rows(sql, {runId, SqlText(session.CurUserID)}))
        bars.append({row.value(QStringLiteral("label")).toString(), row.value(QStringLiteral("value")).toDouble()});
    return bars;
}

}  // namespace

QList<DistributionBar> DistributionBars(const db::Database &db, const Session &session, const QString &runId)
{
    return barsOf(db, session, runId,
                  QStringLiteral("select name as label, hj as value from bmb where runid=? and djh=? order by xh"));
}

QList<DistributionBar> ChartBars(const db::Database &db, const Session &session, const QString &runId)
{
    return barsOf(db, session, runId,
                  QStringLiteral("select usedirection as label, total as value from zcfxtj where runid=? and djh=? order by xh"));
}

}  // namespace quorin::statistics
