#include "workbench/logic/BasicSituationStatistics.h"

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Thresholds.h"
#include "core/db/Dialect.h"
#include "core/util/Decimal.h"
#include "core/util/Text.h"
#include "statistics/logic/BasicSituation.h"
#include "statistics/logic/HoldingRules.h"

using namespace Qt::StringLiterals;

namespace quorin::workbench {

namespace {

using statistics::Figures;
using statistics::SourceOf;
using Sources = QList<SourceOf>;

double twoDecimals(double v)
{
    return RoundTo(v, 2);
}

// An area in square metres as thousands of them, to the hundredth (2505 m² shows 2.51).
double inThousands(double squareMetres)
{
    return (Decimal::of(squareMetres) / 1000).rounded(2).toDouble() + 0.0;
}

// The table's whole-number rows (the vehicles' counts and amounts): to the nearest whole number,
// halves to the even neighbour, on the exact value (100.50 shows 100, 101.50 shows 102).
double whole(double v)
{
    return Decimal::of(v).roundedHalfEven(0).toDouble() + 0.0;
}

// The cards of a kind meeting a condition on their own columns ({a} the card's alias), their
// disposals and changes following them.
SourceOf cardsWhere(const QString &kind, const QString &condition, const QVariantList &params = {})
{
    statistics::ClassFilter classes;
    classes.condition = condition;
    classes.conditionParams = params;
    return {kind, classes};
}

// "(<national code> like ? or ...)" of a kind's cards over the prefixes, or its negation, with
// the patterns bound.
std::pair<QString, QVariantList> beginsWithAny(const QString &kind, const QStringList &prefixes, bool negated = false)
{
    QStringList likes;
    QVariantList params;
    for (const QString &p : prefixes) {
        likes << u"coalesce({a}.%1,'') like ?"_s.arg(KindOf(kind).nationalClass);
        params << db::likePrefix(p);
    }
    const QString any = u"("_s + likes.join(u" or "_s) + u")"_s;
    return {negated ? u"not "_s + any : any, params};
}

// "<national code> in (?, ...)" of a kind's cards.
std::pair<QString, QVariantList> codedAs(const QString &kind, const QStringList &codes)
{
    QVariantList params;
    for (const QString &c : codes)
        params << c;
    return {u"{a}.%1 in (%2)"_s.arg(KindOf(kind).nationalClass, QStringList(codes.size(), u"?"_s).join(QLatin1Char(','))),
            params};
}

// The equipment of a six class with its accessories.
Sources equipmentOfClass6(const QString &code)
{
    statistics::ClassFilter classes;
    classes.column = KindOf(u"equipment"_s).sixClassColumn;
    classes.codes = {code};
    return {{u"equipment"_s, classes}, {u"accessories"_s, classes}};
}

// Every kind the table counts: the relic register's cards are not among them (the relics of
// the sixteen classes are equipment of their national codes).
Sources everyKind()
{
    Sources all;
    for (const QString &kind : {u"equipment"_s, u"accessories"_s, u"furniture"_s, u"buildings"_s, u"expansions"_s,
                                u"books"_s, u"land"_s, u"things"_s, u"clothing"_s})
        all.append({kind, {}});
    return all;
}

// The idle cards of the kinds that keep a condition of use.
Sources idleCards()
{
    Sources idle;
    for (const QString &kind : {u"equipment"_s, u"accessories"_s, u"furniture"_s})
        idle << cardsWhere(kind, KindOf(kind).idleCondition(u"{a}"_s), {});
    return idle;
}

// The vehicle kinds: their count box, amount box and the national class codes that begin them.
struct VehicleKind {
    QString countBox;
    QString amountBox;
    QStringList prefixes;
    bool countsCards;   // the number of cards, not the sum of their pieces
};

QList<VehicleKind> elevenClassVehicles()
{
    return {{u"ed61"_s, u"ed23"_s, {u"5316"_s}, true},
            {u"ed62"_s, u"ed24"_s, {u"5312"_s}, false},
            {u"ed63"_s, u"ed25"_s, {u"5315"_s}, false},
            {u"ed64"_s, u"ed26"_s, {u"5311"_s}, false}};
}

QList<VehicleKind> sixteenClassVehicles()
{
    return {{u"ed61"_s, u"ed23"_s, {u"04130301"_s}, true},
            {u"ed62"_s, u"ed24"_s, {u"04130202"_s, u"04130303"_s}, false},
            {u"ed63"_s, u"ed25"_s, {u"04130300"_s, u"04130302"_s}, false},
            {u"ed64"_s, u"ed26"_s, {u"041301"_s}, false},
            {u"ed65"_s, u"ed27"_s, {u"041304"_s, u"041305"_s, u"041306"_s}, false}};
}

// Vehicles of national codes beginning with any of the prefixes (and none of `besides`), priced
// above the equipment threshold: the vehicle rows leave out a car at the threshold itself.
SourceOf vehicles(const QStringList &prefixes, const QStringList &besides, bool countsCards, double threshold)
{
    const QString kind = u"equipment"_s;
    auto [condition, params] = beginsWithAny(kind, prefixes);
    if (!besides.isEmpty()) {
        const auto [notThese, notParams] = beginsWithAny(kind, besides, true);
        condition += u" and "_s + notThese;
        params += notParams;
    }
    condition += u" and {a}.%1>?"_s.arg(KindOf(kind).thresholdColumn);
    params << threshold;
    SourceOf source = cardsWhere(kind, condition, params);
    source.classes.countsCards = countsCards;
    return source;
}

const QStringList kOfficeCodes{u"01010103"_s, u"01010203"_s, u"01010303"_s, u"01010403"_s,
                               u"01010503"_s, u"01010603"_s, u"01010703"_s};
const QStringList kDormitoryCodes{u"01010111"_s, u"01010211"_s, u"01010311"_s, u"01010411"_s,
                                  u"01010511"_s, u"01010611"_s, u"01010711"_s};

// The rows of the figures held at E, named by the box (a value box's area under its own name).
class HeldRows {
public:
    void add(const QString &box, const Sources &sources)
    {
        m_boxes << box;
        m_rows << sources;
    }
    void read(const statistics::Rules &rules, const QString &date) { m_figures = rules.heldAtEach(m_rows, date); }
    Figures operator[](const QString &box) const { return m_figures.value(m_boxes.indexOf(box)); }

private:
    QStringList m_boxes;
    QList<Sources> m_rows;
    QList<Figures> m_figures;
};

}  // namespace

BasicSituationFigures ComputeBasicSituationTable(const db::Database &db, const Session &session,
                                                 const UnitScope &scope, const BasicSituationRequest &request)
{
    const bool sixteen = request.layout == BasicSituationLayout::SixteenClass;
    if (request.unitName.trimmed().isEmpty())
        throw Refusal(u"请先输入编制单位！"_s, u"bumen"_s);
    QStringList chosen;
    for (const QString &code : request.units)
        if (!code.trimmed().isEmpty() && !chosen.contains(code.trimmed()))
            chosen << code.trimmed();
    if (chosen.isEmpty())
        throw Refusal(u"请先选择单位"_s);
    const QStringList units = scope.within(chosen);
    if (units.isEmpty())
        throw Refusal(UnitScope::outOfScopeText());
    const QString S = CheckedDate(request.start, {u"startdate"_s, u"起始日期"_s}, EmptyDate::Refused);
    const QString E = CheckedDate(request.end, {u"enddate"_s, sixteen ? u"终止日期"_s : u"截止日期"_s}, EmptyDate::Refused);

    // One transaction: every sum sees the same cards.
    db::Transaction tx(db, db::TransactionStart::Reading);
    statistics::Rules rules(db, session, scope, statistics::UnitChoice::listed(units));
    rules.setFurnitureThreshold(true);
    const Sources all = everyKind();
    const double openingValue = rules.heldAtStart(all, S).amount;
    const double added = rules.additions(all, S, E).amount;
    const double taken = rules.reductions(all, S, E).amount;

    // What is held at E, by the rows of the table.
    HeldRows held;
    held.add(u"ed11"_s, idleCards());
    held.add(u"ed15"_s, {{u"buildings"_s, {}}, {u"expansions"_s, {}}});
    held.add(u"ed20"_s, equipmentOfClass6(u"02"_s));
    held.add(u"ed21"_s, equipmentOfClass6(u"03"_s) + Sources{{u"furniture"_s, {}}});
    const auto buildingsWhere = [&](const QString &box, const std::pair<QString, QVariantList> &condition) {
        held.add(box, {cardsWhere(u"buildings"_s, condition.first, condition.second)});
    };
    if (sixteen) {
        statistics::ClassFilter relics;
        relics.codePrefix = u"10"_s;
        held.add(u"ed28"_s, {{u"equipment"_s, relics}});
        held.add(u"ed29"_s, {{u"books"_s, {}}});
        held.add(u"ed30"_s, {{u"land"_s, {}}, {u"things"_s, {}}, {u"clothing"_s, {}}});
        buildingsWhere(u"ed16"_s, codedAs(u"buildings"_s, kOfficeCodes));
        buildingsWhere(u"ed17"_s, codedAs(u"buildings"_s, kDormitoryCodes));
    } else {
        held.add(u"zysl"_s, {equipmentOfClass6(u"02"_s).first()});
        buildingsWhere(u"ed16"_s, beginsWithAny(u"buildings"_s, {u"023"_s}));
        buildingsWhere(u"ed17"_s, beginsWithAny(u"buildings"_s, {u"028"_s}));
        buildingsWhere(u"ed18"_s, beginsWithAny(u"buildings"_s, {u"027"_s}));
        buildingsWhere(u"ed19"_s, beginsWithAny(u"buildings"_s, {u"023"_s, u"028"_s, u"027"_s}, true));
    }
    const QList<VehicleKind> kinds = sixteen ? sixteenClassVehicles() : elevenClassVehicles();
    const double threshold = ReadThresholds(db).equipment;
    QStringList everyVehicle;
    for (const VehicleKind &k : kinds) {
        held.add(k.countBox, {vehicles(k.prefixes, {}, k.countsCards, threshold)});
        everyVehicle += k.prefixes;
    }
    // the eleven classes: the other vehicles of the national codes 53...
    if (!sixteen)
        held.add(u"ed65"_s, {vehicles({u"53"_s}, everyVehicle, false, threshold)});
    held.read(rules, E);

    const statistics::DangerousAreas dangerous =
        statistics::DangerousBuildingAreas(db, InListCondition(KindOf(u"buildings"_s).unitColumn, units), S, E);
    tx.commit();

    // The figures, rounded as their boxes show them: a figure computed from another box takes
    // that box's figure as shown.
    BasicSituationFigures f;
    f[u"ed2"_s] = twoDecimals(openingValue);
    f[u"ed3"_s] = twoDecimals(added);
    f[u"ed4"_s] = twoDecimals(taken);
    f[u"ed5"_s] = twoDecimals(openingValue + added - taken);
    const double idleValue = held[u"ed11"_s].amount;
    f[u"ed11"_s] = twoDecimals(idleValue);
    f[u"ed10"_s] = twoDecimals(f.value(u"ed5"_s) - idleValue);
    f[u"ed15"_s] = twoDecimals(held[u"ed15"_s].amount);
    f[u"ed20"_s] = twoDecimals(held[u"ed20"_s].amount);
    f[u"ed21"_s] = twoDecimals(held[u"ed21"_s].amount);
    f[u"ed34"_s] = twoDecimals(held[u"ed15"_s].quantity);
    // the dangerous-building rows are in thousands of square metres
    f[u"ed47"_s] = inThousands(dangerous.lastYearEnd);
    f[u"ed48"_s] = inThousands(dangerous.added);
    f[u"ed49"_s] = inThousands(dangerous.removed);
    f[u"ed50"_s] = inThousands(dangerous.repaired);
    f[u"ed51"_s] = twoDecimals(f.value(u"ed47"_s) + f.value(u"ed48"_s) - f.value(u"ed49"_s));
    f[u"ed16"_s] = held[u"ed16"_s].amount;
    f[u"ed35"_s] = held[u"ed16"_s].quantity;
    f[u"ed36"_s] = held[u"ed17"_s].quantity;
    if (sixteen) {
        f[u"ed28"_s] = twoDecimals(held[u"ed28"_s].amount);
        f[u"ed29"_s] = twoDecimals(held[u"ed29"_s].amount);
        f[u"ed30"_s] = twoDecimals(held[u"ed30"_s].amount);
        f[u"ed17"_s] = twoDecimals(held[u"ed17"_s].amount);
        // the special-purpose rows are typed: they come off as the boxes hold them
        f[u"ed19"_s] = f.value(u"ed15"_s) - f.value(u"ed16"_s) - f.value(u"ed17"_s) - request.standing.value(u"ed18"_s);
        f[u"ed38"_s] = f.value(u"ed34"_s) - f.value(u"ed35"_s) - f.value(u"ed36"_s) - request.standing.value(u"ed37"_s);
        for (const VehicleKind &k : kinds) {
            f[k.countBox] = whole(held[k.countBox].quantity);
            f[k.amountBox] = twoDecimals(held[k.countBox].amount);
        }
    } else {
        f[u"ed17"_s] = twoDecimals(held[u"ed17"_s].amount);
        f[u"ed18"_s] = twoDecimals(held[u"ed18"_s].amount);
        f[u"ed19"_s] = held[u"ed19"_s].amount;
        f[u"ed37"_s] = held[u"ed18"_s].quantity;
        f[u"ed38"_s] = held[u"ed19"_s].quantity;
        f[u"zysl"_s] = held[u"zysl"_s].quantity;
        for (const VehicleKind &k : kinds) {
            f[k.countBox] = whole(held[k.countBox].quantity);
            f[k.amountBox] = whole(held[k.countBox].amount);
        }
        f[u"ed65"_s] = whole(held[u"ed65"_s].quantity);
        f[u"ed27"_s] = whole(held[u"ed65"_s].amount);
    }
    return f;
}

QString BasicSituationFigureText(BasicSituationLayout layout, const QString &box, double figure)
{
    static const QStringList general{u"ed16"_s, u"ed19"_s, u"ed35"_s, u"ed36"_s, u"ed37"_s, u"ed38"_s, u"zysl"_s};
    static const QStringList counts{u"ed61"_s, u"ed62"_s, u"ed63"_s, u"ed64"_s, u"ed65"_s};
    static const QStringList elevenWhole{u"ed23"_s, u"ed24"_s, u"ed25"_s, u"ed26"_s, u"ed27"_s};
    if (general.contains(box))
        return NumberText(figure);
    if (counts.contains(box) || (layout == BasicSituationLayout::ElevenClass && elevenWhole.contains(box)))
        return QString::number(qint64(whole(figure)));
    return DecimalText(figure, 2);
}

}  // namespace quorin::workbench
