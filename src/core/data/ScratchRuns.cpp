/*
 * Fills scratch tables run by run and reads each run back by its id. StartScratchRun clears
 * finished runs and returns a ScratchRun, whose id, operator and start time CopyRows, AppendRow
 * and AppendRows write into every row beside its xh. RunRowCount and RunRowsList then select
 * through ScratchRun::rows. Names of tables and target columns are spliced into the SQL, so they
 * are checked against the schema registry first, while values are bound. Source expressions,
 * conditions and orderings are spliced unchecked and must be program text.
 */
#include "core/data/ScratchRuns.h"

#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin {

namespace {

// AppendRows binds its leading values in exactly this order, and IsScratchBookkeeping compares
// lower-cased names with it, so keep both the order and the lower case.
const QStringList &bookkeeping()
{
    static const QStringList columns{QStringLiteral("runid"), QStringLiteral("djh"), QStringLiteral("made"), QStringLiteral("xh")};
    return columns;
}

const db::TableDef &declaredTable(const QString &table)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    if (!def)
        throw db::DbError(QStringLiteral("未声明的表：%1").arg(table));
    return *def;
}

// A scratch table of the registry, by its bookkeeping columns.
void requireScratchTable(const QString &table)
{
    // Guards the deletes and inserts below: EndScratchRun may clear a table whole, which must not
    // happen to an ordinary table named by mistake.
    const db::TableDef &def = declaredTable(table);
    for (const QString &column : bookkeeping())
        if (!def.column(column))
            throw db::DbError(QStringLiteral("数据表 %1 不是临时结果表").arg(table));
}

}  // namespace

db::TableDef &DeclareScratchTable(db::SchemaRegistry &schema, const QString &table, const QString &columns,
                                  const QString &owner)
{
    QString list = QStringLiteral("runid:v32, djh:v10, made:v19, xh:i");
    if (!columns.trimmed().isEmpty())
        list += QStringLiteral(", ") + columns;
    db::TableDef &def = schema.table(table, list, owner);
    const QString name = def.name;
    // Serves rows() together with the order by xh of RunRowsList; the second index serves the
    // clean-up by operator and age in StartScratchRun.
    schema.index(name, QStringLiteral("ix_%1_run").arg(name), {QStringLiteral("runid"), QStringLiteral("xh")});
    schema.index(name, QStringLiteral("ix_%1_made").arg(name), {QStringLiteral("djh"), QStringLiteral("made")});
    return def;
}

bool IsScratchBookkeeping(const QString &column)
{
    return bookkeeping().contains(column.toLower());
}

SqlCondition ScratchRun::rows() const
{
    // Both forms begin with " and", so callers put them after "where 1=1"; the empty form binds
    // nothing.
    if (isEmpty())
        return {QStringLiteral(" and 1=0"), {}};
    return {QStringLiteral(" and runid=?"), {id}};
}

QString NewScratchRunId(const QString &made)
{
    QString digits;
    // "2024-05-03 08:15:30" gives 20240503081530; digits after the fourteenth, such as fractions
    // of a second, are dropped, and 18 random characters follow.
    for (const QChar c : made)
        if (c.isDigit() && digits.size() < 14)
            digits += c;
    return digits + NewGuidStr().left(32 - digits.size());
}

ScratchRun StartScratchRun(const db::Database &db, const QString &table, const Session &session, const ScratchRun &replaced)
{
    requireScratchTable(table);
    if (!db.inTransaction())
        throw db::DbError(QStringLiteral("临时结果须在事务中写入：%1").arg(table));
    // Runs in the caller's transaction, so a rollback brings the replaced run's rows back along
    // with undoing the new ones.
    EndScratchRun(db, replaced);
    // The database's clock stamps the runs, so ages compare correctly between workstations whose
    // own clocks differ.
    const QString made = db.scalar(QStringLiteral("select getdate()")).toString();
    ScratchRun run{declaredTable(table).name, NewScratchRunId(made), made, SqlText(session.CurUserID)};
    // what the operator's programs left behind: runs two days old, and rows from before run ids
    db.execute(QStringLiteral("delete from ") + run.table
                   + QStringLiteral(" where djh=? and (made is null or made<=dateadd(day,-2,?))"),
               {run.djh, run.made});
    return run;
}

void EndScratchRun(const db::Database &db, const ScratchRun &run)
{
    if (run.isEmpty())
        return;
    requireScratchTable(run.table);
    // SQLite drops the pages of a table cleared whole (a delete without a condition) instead of
    // taking each row out of the table and its indexes: when the run's rows are all the table
    // holds (no row without a run, the least and greatest run id the run's own), it is cleared so.
    // Only inside a transaction, so that no other connection's run comes between the look and
    // the delete. (PostgreSQL keeps the delete: its TRUNCATE would lock every other workstation
    // out of the table.)
    if (db.engine() == db::Engine::SQLite && db.inTransaction()) {
        // Equal least and greatest ids prove that no other id lies between them. As separate
        // subqueries, each can be answered from one end of the run index instead of a scan. An
        // empty table gives a null least and falls through to the ordinary delete.
        const QVariantMap held = db.row(QStringLiteral("select exists(select 1 from %1 where runid is null) as unnamed,"
                                                       " (select min(runid) from %1) as least, (select max(runid) from %1) as greatest")
                                            .arg(run.table));
        const QVariant least = held.value(QStringLiteral("least"));
        if (held.value(QStringLiteral("unnamed")).toInt() == 0 && !least.isNull()
            && least.toString() == run.id && held.value(QStringLiteral("greatest")).toString() == run.id) {
            db.execute(QStringLiteral("delete from ") + run.table);
            return;
        }
    }
    db.execute(QStringLiteral("delete from ") + run.table + QStringLiteral(" where runid=?"), {run.id});
}

void DropScratchRun(const db::Database &db, const ScratchRun &run) noexcept
{
    // An exception leaving a noexcept function would end the program, so every failure stops here.
    try {
        EndScratchRun(db, run);
    } catch (...) {
        // the rows go with the operator's next run two days on
    }
}

QStringList CommonColumns(const QString &target, const QString &source)
{
    const db::TableDef &to = declaredTable(target);
    const db::TableDef &from = declaredTable(source);
    QStringList columns;
    // Walking the target fixes the order: a target with name, price, dwbm and a source with dwbm,
    // name give name, dwbm.
    for (const db::ColumnDef &c : to.columns)
        if (!IsScratchBookkeeping(c.name) && from.column(c.name))
            columns << c.name;
    return columns;
}

int CopyRows(const db::Database &db, const ScratchRun &run, const QStringList &columns, const QList<CopySource> &sources,
             const QString &order, int firstXh)
{
    requireScratchTable(run.table);
    for (const QString &column : columns)
        db::requireKnown(run.table, column);
    QStringList branches;
    // Bound values must follow the order of the question marks in the finished statement: the four
    // run values stand in the outer select, ahead of the conditions of the sources, which are
    // added in branch order. Expressions therefore cannot carry bound values of their own.
    QVariantList params{run.id, run.djh, run.made, firstXh};
    for (const CopySource &source : sources) {
        // The table may be followed by an alias: of "cards c" only "cards" is checked.
        db::requireKnown(source.table.section(QLatin1Char(' '), 0, 0));
        // Release builds drop this check, so callers must keep one expression per column
        // themselves.
        Q_ASSERT(source.expressions.size() == columns.size());
        QStringList select;
        // The aliases let the outer select and its ordering use the target's column names,
        // whatever the source calls them.
        for (int i = 0; i < columns.size(); ++i)
            select << source.expressions.at(i) + QStringLiteral(" as ") + columns.at(i);
        branches << QStringLiteral("select ") + select.join(QStringLiteral(", ")) + QStringLiteral(" from ") + source.table
                        + QStringLiteral(" where 1=1") + source.where.text;
        params += source.where.params;
    }
    // row_number starts at 1 and runs over all branches together, so firstXh 10 numbers the first
    // row 11. At least one source and one column are needed for a valid statement.
    const QString sql = QStringLiteral("insert into ") + run.table + QStringLiteral(" (runid, djh, made, xh, ")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") select ?, ?, ?, ? + row_number() over (order by ") + order
        + QStringLiteral("), ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from (")
        + branches.join(QStringLiteral(" union all ")) + QStringLiteral(") copied");
    return db.execute(sql, params);
}

void AppendRow(const db::Database &db, const ScratchRun &run, int xh, const QVariantMap &values)
{
    requireScratchTable(run.table);
    QStringList columns{QStringLiteral("runid"), QStringLiteral("djh"), QStringLiteral("made"), QStringLiteral("xh")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    QVariantList params{run.id, run.djh, run.made, xh};
    // The values must not contain a bookkeeping column: it would pass the check and be named twice
    // in the insert. Here xh is stored as given, not counted on from.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        db::requireKnown(run.table, it.key());
        columns << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    db.execute(QStringLiteral("insert into ") + run.table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                   + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
               params);
}

void AppendRows(const db::Database &db, const ScratchRun &run, const QStringList &columns, const QList<QVariantList> &rows,
                int firstXh, db::BatchUndo undo)
{
    requireScratchTable(run.table);
    db::BatchInsert batch = db.batchInsert(run.table, bookkeeping() + columns, undo);
    // the run's values ahead of each row's own, which are bound where they are, not copied
    QVariantList head{run.id, run.djh, run.made, firstXh};
    const qsizetype xhAt = head.size() - 1;
    int xh = firstXh;
    for (const QVariantList &row : rows) {
        // Raised before use: firstXh 0 numbers three rows 1, 2, 3. A caller adding more passes
        // firstXh plus the number of rows already written.
        head[xhAt] = ++xh;
        batch.add(std::span<const QVariant>(head.constData(), std::size_t(head.size())),
                  std::span<const QVariant>(row.constData(), std::size_t(row.size())));
    }
    batch.finish();
}

int RunRowCount(const db::Database &db, const ScratchRun &run)
{
    requireScratchTable(run.table);
    const SqlCondition mine = run.rows();
    return db.scalar(QStringLiteral("select count(*) from ") + run.table + QStringLiteral(" where 1=1") + mine.text, mine.params)
        .toInt();
}

ListQuery RunRowsList(const ScratchRun &run, const QStringList &columns)
{
    requireScratchTable(run.table);
    QStringList read = columns;
    // The comparison is case-sensitive, so a caller listing this column itself should write it in
    // lower case or it is selected twice.
    if (!read.contains(QStringLiteral("dwbm")))
        read << QStringLiteral("dwbm");
    for (const QString &column : read)
        db::requireKnown(run.table, column);
    const SqlCondition mine = run.rows();
    // Nothing is executed here; the text and its bound values go back to the caller, and an empty
    // run gives a query that finds no rows.
    return {QStringLiteral("select ") + read.join(QStringLiteral(", ")) + QStringLiteral(" from ") + run.table
                + QStringLiteral(" where 1=1") + mine.text + QStringLiteral(" order by xh"),
            mine.params};
}

}  // namespace quorin
