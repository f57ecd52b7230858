/*
 * Copies register rows from the main database into the one for past years, replacing what an
 * earlier run left there. CopyIntoPastYears checks the request, opens one transaction on the old
 * database and works group by group: PastYearsTables supplies the tables, PastYearsGroupIsDated
 * decides whether the date range applies, and CopyRowsBetween carries the rows after the matching
 * old ones are deleted. The delete and the copy must use the same unit and range condition, or
 * rows would be doubled or lost.
 */
#include "transfer/logic/PastYearsCopy.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "transfer/logic/RegisterTables.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

QString pastText(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The unit codes a table's rows carry in a database, in the scope.
QStringList unitsIn(const db::Database &db, const QString &table, const UnitScope &scope)
{
    QStringList codes;
    // The table name enters the SQL unchecked here; the callers in CopyIntoPastYears take it from
    // PastYearsTables.
    for (const QVariantMap &row : db.rows(u"select distinct dwbm from "_s + table))
        codes << pastText(row.value(u"dwbm"_s));
    return scope.within(codes);
}

}  // namespace

QList<PastYearsTable> PastYearsTables(PastYearsGroup group)
{
    // the tables the registers' modules describe; the buildings' condition records and the relics
    // stay out of the past years
    QStringList tables;
    switch (group) {
    case PastYearsGroup::Equipment: tables = RegisterTablesOf(u"equipment"_s); break;
    case PastYearsGroup::Furniture: tables = RegisterTablesOf(u"furniture"_s); break;
    case PastYearsGroup::Buildings: tables = RegisterTablesOf(u"buildings"_s); break;
    case PastYearsGroup::Books: tables = RegisterTablesOf(u"books"_s); break;
    case PastYearsGroup::Other: tables = RegisterTablesOf(u"other"_s); break;
    }
    tables.removeAll(u"housestates"_s);
    tables.removeAll(u"relic"_s);
    QList<PastYearsTable> out;
    for (const QString &t : tables)
        out << PastYearsTable{t, u" 正在导入"_s + TransferName(t, TransferMove::PastYears) + u",请稍候..."_s};
    return out;
}

bool PastYearsGroupIsDated(PastYearsGroup group)
{
    // Each table of a dated group needs an optiondate column, because the range is added to its
    // statements; the other groups are copied without regard to date.
    return group == PastYearsGroup::Buildings || group == PastYearsGroup::Books || group == PastYearsGroup::Other;
}

QList<PastYearsUnit> PastYearsUnits(const db::Database &main, const UnitScope &scope)
{
    QList<PastYearsUnit> units;
    // Lists units directly below a department. If department holds the name X and the fmb row of X
    // has dwdm 01, rows with updwdm 01 are returned; a row with updwdm 0101 is not, unless 0101 is
    // itself such a department's code.
    for (const QVariantMap &row :
         main.rows(u"select dwdm, a1 from fmb where updwdm in (select dwdm from fmb where a1 in (select name from department))"
                   " order by dwdm"_s)) {
        const QString code = pastText(row.value(u"dwdm"_s));
        if (scope.contains(code))
            units << PastYearsUnit{code, pastText(row.value(u"a1"_s))};
    }
    return units;
}

int CopyRowsBetween(const db::Database &from, const db::Database &to, const QString &table, const QString &condition,
                    const QVariantList &params)
{
    db::requireKnown(table);
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    const QStringList target = to.columns(table);
    QStringList columns;
    for (const QString &c : from.columns(table)) {
        const db::ColumnDef *col = def ? def->column(c) : nullptr;
        // Only columns present in both databases are carried, so the two schemas may differ. The
        // identity column is skipped and the target numbers the rows itself; a column the registry
        // does not know is still copied.
        if (target.contains(c) && !(col && col->type == db::ColumnType::Identity))
            columns << c;
    }
    db::BatchInsert batch = to.batchInsert(table, columns);
    QSqlQuery rows = from.exec(u"select "_s + columns.join(QLatin1Char(',')) + u" from "_s + table + condition, params);
    while (rows.next()) {
        QVariantList values;
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            values << rows.value(i);
        batch.add(values);
    }
    return batch.finish();
}

void CheckPastYearsRequest(const UnitScope &scope, const PastYearsRequest &request)
{
    if (!request.allUnits && request.unitCode.trimmed().isEmpty())
        throw Refusal(u"请指定单位！"_s, u"cboffice"_s);
    if (!request.allUnits)
        scope.require(request.unitCode.trimmed());
    // Both dates are required even when no dated group is chosen. The results are dropped because
    // CopyIntoPastYears converts the dates again for its own use.
    CheckedDate(request.startDate, {u"startdate"_s, u"开始日期"_s}, EmptyDate::Refused);
    CheckedDate(request.endDate, {u"enddate"_s, u"截止日期"_s}, EmptyDate::Refused);
}

int CopyIntoPastYears(const db::Database &main, const db::Database &old, const UnitScope &scope,
                      const PastYearsRequest &request)
{
    CheckPastYearsRequest(scope, request);
    const QString start = CheckedDate(request.startDate, {u"startdate"_s, u"开始日期"_s}, EmptyDate::Refused);
    const QString end = CheckedDate(request.endDate, {u"enddate"_s, u"截止日期"_s}, EmptyDate::Refused);
    const auto tell = [&request](const QString &line) {
        if (request.progress)
            request.progress(line);
    };
    const auto unitsOf = [&](const QString &table) {
        if (!request.allUnits)
            return QStringList{request.unitCode.trimmed()};
        // Joins the units of both databases, so that old rows are also cleared for a unit main no
        // longer has. With 01, 02 in main and 02, 03 in old the result is 01, 02, 03; for 03 the
        // delete runs and nothing is copied back.
        QStringList codes = unitsIn(main, table, scope);
        for (const QString &c : unitsIn(old, table, scope))
            if (!codes.contains(c))
                codes << c;
        return codes;
    };

    int copied = 0;
    db::Transaction tx(old, db::TransactionStart::Writing);
    // two copies of the same unit's years one after the other, so that the second replaces the first
    LockRun(old, {u"往年数据复制"_s, request.allUnits ? QStringList{} : QStringList{request.unitCode.trimmed()}, {}});
    // A group listed twice does not double its rows, since the second pass deletes what the first
    // one copied, but both passes add to the returned count.
    for (const PastYearsGroup group : request.groups) {
        const bool dated = PastYearsGroupIsDated(group);
        // Both end dates are included. The text follows "where dwbm=?", so the unit has to come
        // first in the bound values, ahead of start and end.
        const QString range = dated ? u" and optiondate>=? and optiondate<=?"_s : QString();
        const QVariantList rangeParams = dated ? QVariantList{start, end} : QVariantList{};
        const QList<PastYearsTable> tables = PastYearsTables(group);
        // The rows a copy replaces go first: the unit's, of the dated groups those in the range.
        for (const PastYearsTable &t : tables)
            for (const QString &unit : unitsOf(t.table))
                old.execute(u"delete from "_s + t.table + u" where dwbm=?"_s + range, QVariantList{unit} + rangeParams);
        for (const PastYearsTable &t : tables) {
            tell(t.caption);
            for (const QString &unit : unitsOf(t.table))
                copied += CopyRowsBetween(main, old, t.table, u" where dwbm=?"_s + range, QVariantList{unit} + rangeParams);
        }
        if (group == PastYearsGroup::Other) {
            // The unit's cover row is replaced, not added again on every run.
            tell(u" 正在导入基本信息数据表,请稍候..."_s);
            QStringList covers;
            // Covers are keyed by dwdm and, for all units, listed from main alone, so the old
            // cover of a unit gone from main stays. For a single unit without a cover in main, the
            // old one is deleted and none replaces it.
            if (request.allUnits) {
                for (const QVariantMap &row : main.rows(u"select distinct dwdm from fmb"_s))
                    covers << pastText(row.value(u"dwdm"_s));
                covers = scope.within(covers);
            } else {
                covers = {request.unitCode.trimmed()};
            }
            for (const QString &unit : covers) {
                old.execute(u"delete from fmb where dwdm=?"_s, {unit});
                copied += CopyRowsBetween(main, old, u"fmb"_s, u" where dwdm=?"_s, {unit});
            }
        }
    }
    // Reached only after every chosen group is done; an exception on the way leaves the function
    // before the commit.
    tx.commit();
    return copied;
}

}  // namespace quorin::transfer
