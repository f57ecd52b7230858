#include "rights/logic/AnnualCheckFigures.h"

#include <QHash>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin::rights {

namespace {

using namespace Qt::StringLiterals;

// The kinds of card an operating-use contract names, by the word of its yl1.
struct ContractKind {
    const char *kind;
    QString word;
};
const ContractKind kContractKinds[] = {{"equipment", u"设备"_s}, {"furniture", u"家具"_s}, {"buildings", u"房屋"_s}};

const QString kInvested = u"投资"_s;
const QString kLeased = u"出租"_s;

// A figure as the sheet shows it ("0.00"), never "-0.00".
QString twoDecimals(double value)
{
    const double rounded = RoundHalfAway(value, 2);
    return DecimalText(rounded == 0 ? 0.0 : rounded, 2);
}

// An amount in yuan in 10,000 yuan, as the sheet shows it.
QString tenThousands(double yuan)
{
    return twoDecimals(yuan / 10000);
}

// The value of the unit's cards under an operating-use contract dated on or before the day: all
// of them, those under an investment and those leased. A card counts once in each however many
// contracts name it. A contract is the unit's when it names the unit or no unit yet: a unit's own
// database stamps its contracts only when it unloads them for the level above. One statement over
// the three kinds: the contracts of the day grouped by card number, each number's cards in the
// units summed by the index of their numbers, so the units' other cards are never read.
struct Operating {
    double all = 0;
    double invested = 0;
    double leased = 0;
};

Operating operatingValue(const db::Database &db, const QStringList &units, const QString &day)
{
    Operating out;
    if (units.isEmpty())
        return out;
    QStringList branches;
    QVariantList params;
    const QString unitMarks = QStringList(units.size(), u"?"_s).join(QLatin1Char(','));
    for (const ContractKind &c : kContractKinds) {
        const AssetKind &kind = KindOf(QString::fromLatin1(c.kind));
        const SqlCondition cards = InListCondition(u"a."_s + kind.unitColumn, units);
        branches << u"select sum(v) as s0, sum(case when invested=1 then v end) as s1, sum(case when leased=1 then v end) as s2"
                    " from (select (select sum(a.%1) from %2 a where a.%3=f.code"_s.arg(kind.value, kind.table, kind.codeColumn)
                    + cards.text
                    + u") as v, invested, leased"
                      " from (select f.code, max(case when f.state=? then 1 else 0 end) as invested,"
                      " max(case when f.state=? then 1 else 0 end) as leased from fzj f where f.yl1=? and f.optiondate<=?"
                      " and (coalesce(f.dwbm,'')='' or f.dwbm in ("_s
                    + unitMarks + u")) group by f.code) f) x"_s;
        params += cards.params;
        params << kInvested << kLeased << c.word << day;
        for (const QString &unit : units)
            params << unit;
    }
    for (const QVariantMap &row : db.rows(branches.join(u" union all "_s), params)) {
        out.all += row.value(u"s0"_s).toDouble();
        out.invested += row.value(u"s1"_s).toDouble();
        out.leased += row.value(u"s2"_s).toDouble();
    }
    return out;
}

}  // namespace

AnnualCheckFigures ComputeAnnualCheckFigures(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const QString &cutoff, ScratchRun &run)
{
    const QString day = CheckedDate(cutoff, {u"optiondate"_s, u"截止日期"_s}, EmptyDate::Refused);
    // the own unit's cards alone: a database may hold several units; without its cover (or with
    // the unit out of the operator's reach) there is nothing of its own to count
    const QString own = statistics::ReadOwnUnitCover(db).code;
    const QStringList units = own.isEmpty() ? QStringList() : scope.within({own});
    if (units.isEmpty())
        throw Refusal(NoOwnUnitText());

    // reads alone: the eleven classes' run writes in a transaction of its own, so no writing
    // transaction is held while the cards are summed
    const Operating operating = operatingValue(db, units, day);

    // the eleven classes as the holdings of the day's end before its changes: a change dated on
    // the day comes off, equipment disposed of after it counts whatever its price, furniture
    // from the threshold base1 on
    statistics::HoldingOptions options;
    options.furnitureThreshold = true;
    options.changesOfTheDayOut = true;
    options.disposedAtAnyPrice = true;
    const double total =
        statistics::RunElevenClassTable(db, session, scope, statistics::UnitChoice::listed(units), day, run, options);
    QHash<QString, QString> quantities;
    for (const QVariantMap &row : RunRowsList(run, {u"classify"_s, u"price"_s}).rows(db))
        quantities.insert(row.value(u"classify"_s).toString().trimmed(), NumberText(row.value(u"price"_s).toDouble()));

    AnnualCheckFigures f;
    f.fixedAssets = tenThousands(total);
    f.landArea = quantities.value(u"01"_s);
    f.buildingArea = quantities.value(u"02"_s);
    f.cars = quantities.value(u"05"_s);
    f.instruments = quantities.value(u"04"_s);
    f.operating = tenThousands(operating.all);
    f.investments = tenThousands(operating.invested);
    f.leased = tenThousands(operating.leased);
    // the rest as the sheet's three figures give it, rounded as they are shown
    f.other = twoDecimals(FigureOrZero(f.operating) - FigureOrZero(f.investments) - FigureOrZero(f.leased));
    return f;
}

QString NoOwnUnitText()
{
    return u"没有本单位信息，不能统计。"_s;
}

}  // namespace quorin::rights
