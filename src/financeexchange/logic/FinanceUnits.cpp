/*
 * Keeps the units of a run in a scratch table and lets other queries select by it. StartFinanceRun
 * fills the table, RunUnits reads it back in level code order, and the two condition builders give
 * SQL that limits any query to the run's units. LoadUnitFacts uses such a condition itself to
 * collect the units' cover data. The conditions and their parameters belong together and have to
 * be added to a statement in the same order.
 */
#include "financeexchange/logic/FinanceUnits.h"

#include <QRegularExpression>

#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Schema.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// A column the conditions name: program text, a plain (optionally qualified) name.
const QString &checkedColumn(const QString &column)
{
    // The name is put into the SQL text and cannot be bound as a parameter, hence the strict form:
    // "dwdm" and "u.dwdm" pass, "a b" is refused.
    static const QRegularExpression plain(u"^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"_s);
    if (!plain.match(column).hasMatch())
        throw db::DbError(u"列名不合法：%1"_s.arg(column));
    return column;
}

QString text(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString().trimmed();
}

}  // namespace

void DeclareFinanceRunTable(db::SchemaRegistry &schema, const QString &owner)
{
    // StartFinanceRun writes these columns and runUnits compares dwdm and hzbz, so a renamed
    // column has to change there too.
    const db::TableDef &def = DeclareScratchTable(schema, kFinanceRunTable, u"lsh:v50, dwdm:v50, hzbz:v20"_s, owner);
    // the conditions "the unit is one of the run's" look a unit up in its run once for every row
    schema.index(def.name, u"ix_%1_unit"_s.arg(def.name), {u"runid"_s, u"dwdm"_s});
}

ScratchRun StartFinanceRun(const db::Database &db, const Session &session, const QStringList &markedCodes,
                           const ScratchRun &replaced)
{
    // Marked units outside the operator's visible ones are dropped here, before anything is
    // stored.
    QStringList codes = session.unitScopeOfVisibleUnits().within(markedCodes);
    codes.removeDuplicates();
    ScratchRun run = StartScratchRun(db, kFinanceRunTable, session, replaced);
    QList<QVariantList> rows;
    for (const QString &code : std::as_const(codes)) {
        // the unit library's row, else the own unit's cover
        QVariantMap unit = db.row(u"select xx_1, dwdm, hzbz from hzfmb where dwdm=?"_s, {code});
        if (unit.isEmpty())
            unit = db.row(u"select xx_1, dwdm, hzbz from fmb where dwdm=?"_s, {code});
        // A unit found in neither table is left out without a message, so the run may hold fewer
        // units than were marked, or none. Marking A, A and B with B unknown stores one row, for
        // A.
        if (unit.isEmpty())
            continue;
        rows << QVariantList{SqlText(text(unit, "xx_1")), code, SqlText(text(unit, "hzbz"))};
    }
    AppendRows(db, run, {u"lsh"_s, u"dwdm"_s, u"hzbz"_s}, rows);
    return run;
}

QList<FinanceUnit> RunUnits(const db::Database &db, const ScratchRun &run)
{
    // The condition's text begins with "and", which is why the statement carries "where 1=1".
    const SqlCondition rows = run.rows();
    QList<FinanceUnit> units;
    for (const QVariantMap &row :
         db.rows(u"select lsh, dwdm, hzbz from %1 where 1=1"_s.arg(kFinanceRunTable) + rows.text + u" order by lsh, xh"_s,
                 rows.params))
        units << FinanceUnit{text(row, "lsh"), text(row, "dwdm"), text(row, "hzbz")};
    return units;
}

QHash<QString, UnitFacts> LoadUnitFacts(const db::Database &db, const ScratchRun &run)
{
    QHash<QString, UnitFacts> facts;
    // The column is qualified because a bare dwdm inside the subquery would mean the run table's
    // own column and hold for every row.
    const SqlCondition units = RunUnitsOf(run, u"u.dwdm"_s);
    // the unit library first; the own unit's cover is its own record of it
    for (const char *table : {"hzfmb", "fmb"}) {
        const QString sql = u"select u.dwdm, u.vrk_guid, u.a1, u.xx_1, u.id, u.a2, u.a3, u.a4, u.a6, u.xx_5, u.cz_ysdm"
                            " from %1 u where 1=1"_s.arg(QLatin1String(table)) + units.text;
        for (const QVariantMap &row : db.rows(sql, units.params)) {
            UnitFacts f;
            f.guid = text(row, "vrk_guid");
            f.name = text(row, "a1");
            f.levelCode = text(row, "xx_1");
            f.id = text(row, "id");
            f.a2 = text(row, "a2");
            f.a3 = text(row, "a3");
            f.a4 = text(row, "a4");
            f.a6 = text(row, "a6");
            f.postCode = text(row, "xx_5");
            f.budgetCode = text(row, "cz_ysdm");
            // A later insert replaces the earlier one, so for a unit in both tables the facts from
            // fmb stay. A unit in neither has no entry.
            facts.insert(text(row, "dwdm"), f);
        }
    }
    return facts;
}

namespace {

SqlCondition runUnits(const ScratchRun &run, const QString &unitColumn, const QString &flag)
{
    // An empty run has to select nothing; leaving the condition out would select every unit.
    if (run.isEmpty())
        return {u" and 1=0"_s, {}};
    SqlCondition c{u" and exists(select 1 from %1 r where r.runid=? and r.dwdm=%2"_s.arg(kFinanceRunTable,
                                                                                      checkedColumn(unitColumn)),
                   {run.id}};
    if (!flag.isEmpty()) {
        c.text += u" and r.hzbz=?"_s;
        // Added after the run id, in the order of the question marks.
        c.params << flag;
    }
    c.text += u")"_s;
    return c;
}

}  // namespace

SqlCondition ReportingUnitsOf(const ScratchRun &run, const QString &unitColumn)
{
    // Only units whose stored hzbz is exactly 填报 are selected.
    return runUnits(run, unitColumn, u"填报"_s);
}

SqlCondition RunUnitsOf(const ScratchRun &run, const QString &unitColumn)
{
    // The empty flag leaves hzbz out, so units of every kind in the run match.
    return runUnits(run, unitColumn, {});
}

}  // namespace quorin::financeexchange
