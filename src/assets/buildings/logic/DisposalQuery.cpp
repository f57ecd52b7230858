/*
 * Lists, sums and prints the building disposals in houselose that meet the window's conditions,
 * and undoes a single one. The list, the totals, the detail table and the write-off slips all
 * build their condition in disposalWhere, so with the same input they select by the same rule. The
 * two prints run the list query anew instead of taking rows from the window. The undo works from a
 * row id and ignores the conditions.
 */
#include "assets/buildings/logic/DisposalQuery.h"

#include "assets/buildings/logic/HouseCards.h"
#include "assets/common/logic/CardDisposal.h"
#include "assets/common/logic/DisposalPrints.h"
#include "assets/common/logic/DisposalQueries.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

// The window's chosen units, barred ones left out, and the checked conditions.
SqlCondition disposalWhere(const UnitScope &scope, const DisposalConditions &c)
{
    // Each condition is paired with the column it filters. The manner of disposal is looked up in
    // state, which on this table does not hold the live or disposed mark of the cards.
    return assets::SelectedDisposalsWhere(c.chosen, scope, QStringLiteral("houselose"),
                                          {{&c.classifyno, "classifyno"},
                                           {&c.code, "code"},
                                           {&c.name, "name"},
                                           {&c.account, "account"},
                                           {&c.optiondate, "optiondate"},
                                           {&c.voucher, "voucher"},
                                           {&c.manner, "state"}});
}

QList<QVariantMap> listedDisposals(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalConditions &conditions)
{
    return DisposalList(session, scope, conditions).rows(db);
}

}  // namespace

ListQuery DisposalList(const Session &session, const UnitScope &scope, const DisposalConditions &conditions)
{
    const SqlCondition where = disposalWhere(scope, conditions);
    // The id settles the order of rows with the same day and code, so the list and the prints show
    // them in the same sequence. The condition text follows the table name directly and has to
    // bring its own "where".
    return {QStringLiteral("select * from houselose") + where.text + QStringLiteral(" order by optiondate, code, id"),
            where.params};
}

DisposalTotals DisposalTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalConditions &conditions)
{
    return assets::DisposalSumsOf(db, QStringLiteral("houselose"), QStringLiteral("buildarea"), QStringLiteral("total"),
                                  disposalWhere(scope, conditions));
}

QString DisposalTotalsText(const DisposalTotals &totals)
{
    return assets::DisposalSumsText(QStringLiteral("建筑面积"), totals);
}

QString UndoQuestion(const db::Database &db, int disposalId)
{
    return assets::DisposalUndoQuestion(db, HouseCardTable(), disposalId);
}

void UndoHouseDisposal(const db::Database &db, const Session &session, int disposalId)
{
    // The reach of an undo is the session's units with their subunits, not the units chosen in the
    // window.
    assets::UndoDisposal(db, session.unitScopeWithSubunits(db), HouseCardTable(), disposalId);
}

report::LaidOutDocument HouseDisposalDetailTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                                 const DisposalConditions &conditions)
{
    QList<assets::DisposalDetailRow> rows;
    QStringList units;
    for (const QVariantMap &d : listedDisposals(db, session, scope, conditions)) {
        // Gathers each unit once, in the order of the list: rows of units A, B, A give A, B. The
        // heading at the end is made from these.
        if (const QString unit = SqlText(d.value(QStringLiteral("dwbm"))); !units.contains(unit))
            units << unit;
        const QString code = SqlText(d.value(QStringLiteral("code")));
        // the card of the same code and unit gives the build date, department and keeper
        const QVariantMap house = db.row(QStringLiteral("select buildyear, office, dutyman from house where code=? and isnull(dwbm,'')=?"),
                                         {code, SqlText(d.value(QStringLiteral("dwbm")))});
        assets::DisposalDetailRow r = assets::DisposalDetailRowOf(d, QStringLiteral("code"), QStringLiteral("buildarea"), QStringLiteral("total"));
        r.assetClass = QStringLiteral("房屋建筑物");
        r.acquired = SqlText(house.value(QStringLiteral("buildyear")));
        // Both dates come from the disposal row itself, so the years in use do not depend on
        // finding the card.
        r.yearsUsed = assets::YearsInUse(SqlText(d.value(QStringLiteral("optiondate"))), SqlText(d.value(QStringLiteral("buildyear"))));
        r.department = assets::DepartmentNameOfText(SqlText(house.value(QStringLiteral("office"))));
        r.keeper = SqlText(house.value(QStringLiteral("dutyman")));
        rows.append(r);
    }
    // the table names the units whose disposals it lists
    return assets::DisposalDetailTable({PrintedUnitOfUnits(db, session.CurUnitCode, units).shownName()}, rows);
}

report::LaidOutDocument HouseWriteOffSlips(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const DisposalConditions &conditions)
{
    // The quantity on a slip is the building area, not a number of buildings: a disposal of 2400
    // square metres shows 2400.
    const QList<assets::WriteOffSlip> slips = assets::WriteOffSlipsOfRows(
        db, session.CurUnitCode, listedDisposals(db, session, scope, conditions), [](const QVariantMap &d, assets::WriteOffSlip &s) {
            s.quantity = d.value(QStringLiteral("buildarea")).toDouble();
            s.total = d.value(QStringLiteral("total")).toDouble();
        });
    // Only the title is set here, looked up by the current unit's code; the rest of the design
    // keeps its defaults.
    assets::WriteOffDesign design;
    design.title = assets::WriteOffTitle(db, session.CurUnitCode);
    return assets::WriteOffSlips(design, slips);
}

}  // namespace quorin::buildings
