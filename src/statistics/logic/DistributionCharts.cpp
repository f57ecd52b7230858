#include "statistics/logic/DistributionCharts.h"

#include "core/data/AssetKinds.h"
#include "core/data/CodeLists.h"
#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin::statistics {

namespace {

struct Bar {
    QString label;
    double total = 0;
};

// One grouped sum of the cards of a kind (or of the rows of a table that hang on them) under the
// condition in the scope's units: a bar per value of the label column, in the label's order.
QList<Bar> groupedSums(const db::Database &db, const UnitScope &scope, const QString &table, const QString &unitColumn,
                       const QString &label, const QString &value, const SqlCondition &condition)
{
    SqlCondition where = condition;
    where += scope.condition(unitColumn);
    QList<Bar> bars;
    // a card without the label's value is one bar without a name, in the same place on both engines
    const QString grouped = QStringLiteral("isnull(%1,'')").arg(label);
    for (const QVariantMap &row : db.rows(QStringLiteral("select %1 as label, sum(%2) as total from %3 where 1=1").arg(grouped, value, table)
                                              + where.text + QStringLiteral(" group by %1 order by %1").arg(grouped),
                                          where.params))
        bars.append({row.value(QStringLiteral("label")).toString().trimmed(), row.value(QStringLiteral("total")).toDouble()});
    return bars;
}

// The held cards of the kind by a column of theirs (the unit's, a funding source, a use), by value
// or by their count.
QList<Bar> heldCardSums(const db::Database &db, const UnitScope &scope, const QString &kindKey, const QString &label,
                        ChartMeasure measure)
{
    const AssetKind &kind = KindOf(kindKey);
    return groupedSums(db, scope, kind.table, kind.unitColumn, label.isEmpty() ? kind.unitColumn : label,
                       measure == ChartMeasure::Value ? kind.value : kind.count, {kind.heldCondition({}), {}});
}

void writeBars(const db::Database &db, const Session &session, const QList<Bar> &bars, ScratchRun &run)
{
    QList<QVariantList> rows;
    for (const Bar &b : bars)
        rows.append({b.total, b.label});
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const ScratchRun filled = StartScratchRun(db, QStringLiteral("zcfxtj"), session, run);
    AppendRows(db, filled, {QStringLiteral("total"), QStringLiteral("usedirection")}, rows);
    transaction.commit();
    run = filled;
}

}  // namespace

ChartAssets ChartAssetsOf(const QString &mode)
{
    if (mode == QStringLiteral("家具"))
        return ChartAssets::Furniture;
    if (mode == QStringLiteral("房屋"))
        return ChartAssets::Buildings;
    if (mode == QStringLiteral("房间"))
        return ChartAssets::Rooms;
    return ChartAssets::Equipment;
}

QString FundingSourceLabel(const QString &outlay)
{
    static const QHash<QChar, QString> sources{
        {QLatin1Char('1'), QStringLiteral("教学")},   {QLatin1Char('2'), QStringLiteral("科研")},
        {QLatin1Char('3'), QStringLiteral("基建")},   {QLatin1Char('4'), QStringLiteral("自筹")},
        {QLatin1Char('5'), QStringLiteral("贷款")},   {QLatin1Char('6'), QStringLiteral("捐赠")},
        {QLatin1Char('9'), QStringLiteral("其他")},   {QLatin1Char('A'), QStringLiteral("研究生")},
        {QLatin1Char('B'), QStringLiteral("配套")},   {QLatin1Char('C'), QStringLiteral("行政")},
        {QLatin1Char('D'), QStringLiteral("211经费")},
    };
    if (outlay.isEmpty())
        return outlay;
    return sources.value(outlay.front(), outlay);
}

void RunFundingChart(const db::Database &db, const Session &session, const UnitScope &scope, ChartAssets assets,
                     ScratchRun &run)
{
    const QString kind = assets == ChartAssets::Equipment ? QStringLiteral("equipment") : QStringLiteral("buildings");
    QList<Bar> bars = heldCardSums(db, scope, kind, KindOf(kind).exchange.outlay, ChartMeasure::Value);
    if (assets == ChartAssets::Equipment)
        for (Bar &b : bars)
            b.label = FundingSourceLabel(b.label);
    writeBars(db, session, bars, run);
}

void RunUnitChart(const db::Database &db, const Session &session, const UnitScope &scope, ChartAssets assets,
                  ChartMeasure measure, const QString &roomUse, ScratchRun &run)
{
    QList<Bar> bars;
    switch (assets) {
    case ChartAssets::Equipment:
        bars = heldCardSums(db, scope, QStringLiteral("equipment"), {}, measure);
        break;
    case ChartAssets::Furniture:
        bars = heldCardSums(db, scope, QStringLiteral("furniture"), {}, measure);
        break;
    case ChartAssets::Buildings:
        bars = heldCardSums(db, scope, QStringLiteral("buildings"), {}, measure);
        break;
    case ChartAssets::Rooms: {
        // the rooms of the use in the buildings held
        const AssetKind &buildings = KindOf(QStringLiteral("buildings"));
        const SqlCondition rooms{QStringLiteral(" and uses=? and exists (select 1 from %1 h where h.%2=room.housecode"
                                                " and h.%3=room.dwbm%4)")
                                     .arg(buildings.table, buildings.codeColumn, buildings.unitColumn,
                                          buildings.heldCondition(QStringLiteral("h"))),
                                 {roomUse}};
        bars = groupedSums(db, scope, QStringLiteral("room"), QStringLiteral("dwbm"), QStringLiteral("dwbm"),
                           measure == ChartMeasure::UsableArea ? QStringLiteral("usearea") : QStringLiteral("buildarea"),
                           rooms);
        break;
    }
    }
    // a bar per unit, named as the unit library names it (the card's own dwname is stamped
    // only when it is uploaded)
    for (Bar &b : bars) {
        const QString name = UnitNameOf(db, b.label);
        if (!name.isEmpty())
            b.label = name;
    }
    writeBars(db, session, bars, run);
}

void RunUseChart(const db::Database &db, const Session &session, const UnitScope &scope, ChartMeasure measure,
                 ScratchRun &run)
{
    const QString buildings = QStringLiteral("buildings");
    writeBars(db, session, heldCardSums(db, scope, buildings, KindOf(buildings).exchange.buildingUse, measure), run);
}

QStringList RoomUseNames(const db::Database &db)
{
    return CodeListNames(db, QStringLiteral("房间用途"));
}

}  // namespace quorin::statistics
