#include "assets/buildings/logic/DisposalQuery.h"

#include "assets/buildings/logic/HouseCards.h"
#include "assets/common/logic/CardDisposal.h"
#include "assets/common/logic/DisposalPrints.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

// The operator's selected units, barred ones left out, and the checked conditions.
SqlCondition disposalWhere(const Session &session, const UnitScope &scope, const DisposalConditions &c)
{
    SqlCondition where{QStringLiteral(" where 1=1"), {}};
    where += assets::SelectedUnitsCondition(session, QStringLiteral("houselose.dwbm"));
    where += scope.conditionWithUnstamped(QStringLiteral("houselose.dwbm"));
    const std::pair<const std::optional<QString> *, const char *> tests[] = {
        {&c.classifyno, "classifyno"}, {&c.code, "code"},       {&c.name, "name"},   {&c.account, "account"},
        {&c.optiondate, "optiondate"}, {&c.voucher, "voucher"}, {&c.manner, "state"},
    };
    for (const auto &[value, column] : tests) {
        if (*value)
            where += SqlCondition{QStringLiteral(" and ") + QString::fromLatin1(column) + QStringLiteral(" like ?"),
                                  {db::likePrefix(**value)}};
    }
    return where;
}

QList<QVariantMap> listedDisposals(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalConditions &conditions)
{
    return DisposalList(session, scope, conditions).rows(db);
}

QString disposalSumText(double value)
{
    return NumberText(value);
}

}  // namespace

ListQuery DisposalList(const Session &session, const UnitScope &scope, const DisposalConditions &conditions)
{
    const SqlCondition where = disposalWhere(session, scope, conditions);
    return {QStringLiteral("select * from houselose") + where.text + QStringLiteral(" order by optiondate, code, id"),
            where.params};
}

DisposalTotals DisposalTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalConditions &conditions)
{
    const SqlCondition where = disposalWhere(session, scope, conditions);
    const QVariantMap row = db.row(QStringLiteral("select count(*) as num, sum(buildarea) as buildarea1, sum(total) as total1, "
                                                  "sum(pgje) as pgjetotal, sum(czje) as czjetotal from houselose")
                                       + where.text,
                                   where.params);
    DisposalTotals totals;
    totals.count = row.value(QStringLiteral("num")).toInt();
    totals.buildarea = row.value(QStringLiteral("buildarea1")).toDouble();
    totals.total = row.value(QStringLiteral("total1")).toDouble();
    totals.pgje = row.value(QStringLiteral("pgjetotal")).toDouble();
    totals.czje = row.value(QStringLiteral("czjetotal")).toDouble();
    return totals;
}

QString DisposalTotalsText(const DisposalTotals &totals)
{
    const bool any = totals.count > 0;
    return QStringLiteral("合计建筑面积：") + (any ? disposalSumText(totals.buildarea) : QString())
           + QStringLiteral("   合计金额：") + (any ? disposalSumText(totals.total) : QString());
}

QString UndoQuestion(const db::Database &db, int disposalId)
{
    return assets::DisposalUndoQuestion(db, HouseCardTable(), disposalId);
}

void UndoHouseDisposal(const db::Database &db, const Session &session, int disposalId)
{
    assets::UndoDisposal(db, session.unitScopeWithSubunits(db), HouseCardTable(), disposalId);
}

report::LaidOutDocument HouseDisposalDetailTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                                 const DisposalConditions &conditions)
{
    QList<assets::DisposalDetailRow> rows;
    QStringList units;
    for (const QVariantMap &d : listedDisposals(db, session, scope, conditions)) {
        if (const QString unit = SqlText(d.value(QStringLiteral("dwbm"))); !units.contains(unit))
            units << unit;
        const QString code = SqlText(d.value(QStringLiteral("code")));
        // the card of the same code and unit gives the build date, department and keeper
        const QVariantMap house = db.row(QStringLiteral("select buildyear, office, dutyman from house where code=? and isnull(dwbm,'')=?"),
                                         {code, SqlText(d.value(QStringLiteral("dwbm")))});
        assets::DisposalDetailRow r;
        r.assetClass = QStringLiteral("房屋建筑物");
        r.code = code;
        r.name = SqlText(d.value(QStringLiteral("name")));
        r.acquired = SqlText(house.value(QStringLiteral("buildyear")));
        r.yearsUsed = assets::YearsInUse(SqlText(d.value(QStringLiteral("optiondate"))), SqlText(d.value(QStringLiteral("buildyear"))));
        r.department = assets::DepartmentNameOfText(SqlText(house.value(QStringLiteral("office"))));
        r.keeper = SqlText(house.value(QStringLiteral("dutyman")));
        r.quantity = d.value(QStringLiteral("buildarea")).toDouble();
        r.total = d.value(QStringLiteral("total")).toDouble();
        r.pgje = d.value(QStringLiteral("pgje")).toDouble();
        r.czje = d.value(QStringLiteral("czje")).toDouble();
        r.manner = SqlText(d.value(QStringLiteral("state")));
        r.fileno = SqlText(d.value(QStringLiteral("fileno")));
        r.abstract = SqlText(d.value(QStringLiteral("abstract")));
        rows.append(r);
    }
    // the table names the units whose disposals it lists
    return assets::DisposalDetailTable({PrintedUnitOfUnits(db, session.CurUnitCode, units).shownName()}, rows);
}

report::LaidOutDocument HouseWriteOffSlips(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const DisposalConditions &conditions)
{
    const QList<assets::WriteOffSlip> slips = assets::WriteOffSlipsOfRows(
        db, session.CurUnitCode, listedDisposals(db, session, scope, conditions), [](const QVariantMap &d, assets::WriteOffSlip &s) {
            s.quantity = d.value(QStringLiteral("buildarea")).toDouble();
            s.total = d.value(QStringLiteral("total")).toDouble();
        });
    assets::WriteOffDesign design;
    design.title = assets::WriteOffTitle(db, session.CurUnitCode);
    return assets::WriteOffSlips(design, slips);
}

}  // namespace quorin::buildings
