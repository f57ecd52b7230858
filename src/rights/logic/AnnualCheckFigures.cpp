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

// The value held at the end of the day (the holding rule, as the eleven classes count it) of the
// unit's cards under an operating-use contract dated on or before the day: all of them, those
// under an investment and those leased. A card counts once in each however many contracts name
// it. A contract is the card's when it names the card's unit or no unit yet: a unit's own database
// stamps its contracts only when it unloads them for the level above.
struct Operating {
    double all = 0;
    double invested = 0;
    double leased = 0;
};

Operating operatingValue(const statistics::Rules &rules, const QString &day)
{
    const auto held = [&rules, &day](const QString &state) {
        QList<statistics::SourceOf> sources;
        for (const ContractKind &c : kContractKinds) {
            const AssetKind &kind = KindOf(QString::fromLatin1(c.kind));
            statistics::ClassFilter filter;
            filter.condition = u"{a}.%1 in (select f.code from fzj f where f.yl1=? and f.optiondate<=?%2"
                               " and (coalesce(f.dwbm,'')='' or f.dwbm={a}.%3))"_s
                                   .arg(kind.codeColumn, state.isEmpty() ? QString() : u" and f.state=?"_s, kind.unitColumn);
            filter.conditionParams = {c.word, day};
            if (!state.isEmpty())
                filter.conditionParams << state;
            sources << statistics::SourceOf{QString::fromLatin1(c.kind), filter};
        }
        return rules.heldAt(sources, day).amount;
    };
    return {held({}), held(kInvested), held(kLeased)};
}

}  // namespace

AnnualCheckFigures ComputeAnnualCheckFigures(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const QString &cutoff, ScratchRun &run)
{
    const QString day = CheckedDate(cutoff, {u"optiondate"_s, u"截止日期"_s}, EmptyDate::Refused);
    // the cards of the session's unit alone (the own unit's when none is current): a database may
    // hold several units; without a unit (or with it out of the operator's reach) there is nothing
    // of its own to count
    const QString unit = scope.current().isEmpty() ? statistics::ReadOwnUnitCover(db).code : scope.current();
    const QStringList units = unit.isEmpty() ? QStringList() : scope.within({unit});
    if (units.isEmpty())
        throw Refusal(NoOwnUnitText());

    // the eleven classes as the holdings of the day's end before its changes: a change dated on
    // the day comes off, equipment disposed of after it counts whatever its price, furniture
    // from the threshold base1 on; the cards under operating use as the same rule holds them
    statistics::HoldingOptions options;
    options.furnitureThreshold = true;
    options.changesOfTheDayOut = true;
    options.disposedAtAnyPrice = true;
    // reads alone: the eleven classes' run writes in a transaction of its own, so no writing
    // transaction is held while the cards are summed
    statistics::Rules rules(db, session, scope, statistics::UnitChoice::listed(units));
    rules.setOptions(options);
    const Operating operating = operatingValue(rules, day);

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
