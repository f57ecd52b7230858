#include "statistics/logic/HoldingRules.h"

#include <QDate>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"

using namespace Qt::StringLiterals;

namespace quorin::statistics {

namespace {

// How a change record moves a period's figures: up or down by the sign of its amount (no
// quantity), of its amount and then its area for the whole row (buildings), or of each figure on
// its own (books).
enum class Split { ByAmount, ByRow, EachFigure };

enum class Threshold { None, Equipment, Furniture };

// What one kind of card is made of. Columns are program text.
struct CardSpec {
    QString card;
    QString code;           // the card number, the key of its disposals and changes (with dwbm)
    QString state;
    QString quantity;       // present figures ("" : no quantity)
    QString amount;
    QString addedQuantity;  // figures at registration
    QString addedAmount;
    bool addedIsPresent;    // the registration figures are the present ones (changes after E come off)
    QString lose;           // disposal table ("" : none)
    QString loseQuantity;
    QString loseAmount;
    QString loseKind;       // qtlose.classify
    QString change;         // bdk.type ("" : no changes)
    QString changeQuantity; // bdk column of the quantity change
    Split split = Split::ByAmount;
    Threshold threshold = Threshold::None;
    bool classified = false;   // equipment classes (class11, class6) on the card
};

const CardSpec &specOf(Source source)
{
    static const CardSpec equipment{u"apparatus"_s, u"fixtureno"_s, u"sign"_s, u"num"_s, u"price"_s, u"num"_s,
                                    u"price"_s, true, u"fixlose"_s, u"num"_s, u"price"_s, {}, u"设备"_s, {},
                                    Split::ByAmount, Threshold::Equipment, true};
    static const CardSpec accessories{u"accessory"_s, u"fixtureno"_s, u"sign"_s, {}, u"price"_s, {}, u"price"_s, true,
                                      {}, {}, {}, {}, {}, {}, Split::ByAmount, Threshold::Equipment, true};
    static const CardSpec buildings{u"house"_s, u"code"_s, u"state"_s, u"buildarea"_s, u"total"_s, u"buildarea"_s,
                                    u"total"_s, true, u"houselose"_s, u"buildarea"_s, u"total"_s, {}, u"房屋"_s,
                                    u"buildarea"_s, Split::ByRow, Threshold::None, false};
    static const CardSpec expansions{u"houseexpand"_s, u"code"_s, u"state"_s, u"buildarea"_s, u"total"_s,
                                     u"buildarea"_s, u"total"_s, true, {}, {}, {}, {}, {}, {}, Split::ByAmount,
                                     Threshold::None, false};
    static const CardSpec land{u"earth"_s, u"code"_s, u"state"_s, u"area"_s, u"total"_s, u"area"_s, u"total"_s, true,
                               u"qtlose"_s, u"area"_s, u"total"_s, u"02"_s, {}, {}, Split::ByAmount, Threshold::None, false};
    static const CardSpec books{u"books"_s, u"code"_s, u"state"_s, u"num"_s, u"total"_s, u"kc_num"_s, u"kc_total"_s,
                                false, u"bookslose"_s, u"num"_s, u"total"_s, {}, u"图书"_s, u"intotal"_s,
                                Split::EachFigure, Threshold::None, false};
    static const CardSpec relics{u"relic"_s, u"code"_s, u"state"_s, u"num"_s, u"total"_s, u"kc_num"_s, u"kc_total"_s,
                                 false, u"qtlose"_s, u"num"_s, u"total"_s, u"04"_s, {}, {}, Split::ByAmount,
                                 Threshold::None, false};
    static const CardSpec clothing{u"clothing"_s, u"code"_s, u"state"_s, u"num"_s, u"total"_s, u"kc_num"_s,
                                   u"kc_total"_s, false, u"qtlose"_s, u"num"_s, u"total"_s, u"15"_s, {}, {},
                                   Split::ByAmount, Threshold::None, false};
    // animals and plants are added with their present figures
    static const CardSpec things{u"things"_s, u"code"_s, u"state"_s, u"num"_s, u"total"_s, u"num"_s, u"total"_s, true,
                                 u"qtlose"_s, u"num"_s, u"total"_s, u"16"_s, {}, {}, Split::ByAmount, Threshold::None,
                                 false};
    static const CardSpec furniture{u"fitment"_s, u"fitmentno"_s, u"sign"_s, u"num"_s, u"price"_s, u"startnum"_s,
                                    u"startprice"_s, false, u"fitlose"_s, u"num"_s, u"price"_s, {}, u"家具"_s, {},
                                    Split::ByAmount, Threshold::Furniture, false};
    switch (source) {
    case Source::Equipment:
        return equipment;
    case Source::Accessories:
        return accessories;
    case Source::Buildings:
        return buildings;
    case Source::Expansions:
        return expansions;
    case Source::Land:
        return land;
    case Source::Books:
        return books;
    case Source::Relics:
        return relics;
    case Source::Clothing:
        return clothing;
    case Source::AnimalsAndPlants:
        return things;
    case Source::Furniture:
        break;
    }
    return furniture;
}

QString sumOf(const QString &alias, const QString &column)
{
    return column.isEmpty() ? u"0"_s : u"sum(%1.%2)"_s.arg(alias, column);
}

// The states a card counts in besides in use: disposed since (its disposal rows tell when).
const QString kCountedStates = u" in ('0','1')"_s;

}  // namespace

QString DayBefore(const QString &date)
{
    const QDate day = QDate::fromString(date, Qt::ISODate);
    return day.isValid() ? day.addDays(-1).toString(Qt::ISODate) : date;
}

Rules::Rules(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units)
    : m_db(db), m_scope(scope), m_everyUnit(units.kind == UnitChoice::Kind::Every)
{
    const QList<QVariantMap> base = db.rows(u"select base, base1 from base"_s);
    if (!base.isEmpty()) {
        m_equipmentBase = base.first().value(u"base"_s).toDouble();
        m_furnitureBase = base.first().value(u"base1"_s).toDouble();
    }
    // The units counted, read once: the operator's selection (or the list given) as it is now,
    // within the scope, less the units the operator is barred from now. Every statement then
    // names them, so no row asks the selection or the rights again.
    QStringList chosen = units.codes;
    if (units.kind == UnitChoice::Kind::Selected) {
        chosen.clear();
        for (const QVariantMap &row : db.rows(u"select lsh from lsh where djh=?"_s, {SqlText(session.CurUserID)}))
            chosen << row.value(u"lsh"_s).toString().trimmed();
    }
    const QStringList barred = BarredUnitCodes(db, session.CurUserID);
    for (const QString &code : scope.within(chosen))
        if (!barred.contains(code))
            m_codes << code;
}

SqlCondition Rules::unitCondition(const QString &column) const
{
    // every unit of the scope: the scope's own condition (barred units left out as they are now)
    if (m_everyUnit)
        return m_scope.condition(column);
    return InListCondition(column, m_codes);
}

Figures Rules::sum(const QString &sql, const QVariantList &params) const
{
    if (m_record)
        m_record->append({sql, params});
    const QVariantMap row = m_db.row(sql, params);
    return {row.value(u"q"_s).toDouble(), row.value(u"m"_s).toDouble()};
}

namespace {

// The tests a card row of the source meets besides its dates: the threshold and the classes.
SqlCondition cardTests(const CardSpec &spec, const ClassFilter &classes, const QString &alias, double equipmentBase,
                       double furnitureBase, bool furnitureThreshold)
{
    SqlCondition c;
    if (spec.threshold == Threshold::Equipment && !classes.withoutThreshold)
        c += SqlCondition{u" and %1.price>=?"_s.arg(alias), {equipmentBase}};
    if (spec.threshold == Threshold::Furniture && furnitureThreshold)
        c += SqlCondition{u" and %1.dj>=?"_s.arg(alias), {furnitureBase}};
    if (spec.classified && !classes.codePrefix.isEmpty())
        c += SqlCondition{u" and coalesce(%1.classifyno,'') like ?"_s.arg(alias), {db::likePrefix(classes.codePrefix)}};
    if (!classes.condition.isEmpty())
        c += SqlCondition{u" and ("_s + QString(classes.condition).replace(u"{a}"_s, alias) + u")"_s,
                          classes.conditionParams};
    if (spec.classified && !classes.column.isEmpty()) {
        const QString column = alias + QLatin1Char('.') + classes.column;
        if (classes.other) {
            QStringList marks;
            for (int i = 0; i < classes.codes.size(); ++i)
                marks << u"?"_s;
            SqlCondition notIn{u" and coalesce(%1,'') not in (%2)"_s.arg(column, marks.join(QLatin1Char(','))), {}};
            for (const QString &code : classes.codes)
                notIn.params << code;
            c += classes.codes.isEmpty() ? SqlCondition{} : notIn;
        } else {
            c += InListCondition(column, classes.codes);
        }
    }
    return c;
}

}  // namespace

Figures Rules::heldAt(const SourceOf &source, const QString &date) const
{
    const CardSpec &spec = specOf(source.source);
    const SqlCondition tests = cardTests(spec, source.classes, u"a"_s, m_equipmentBase, m_furnitureBase, m_furnitureThreshold);
    const SqlCondition cardTestsK =
        cardTests(spec, source.classes, u"k"_s, m_equipmentBase, m_furnitureBase, m_furnitureThreshold);
    Figures held;
    // in use, registered on or before the day
    SqlCondition live{u" and a.%1='0' and a.optiondate<=?"_s.arg(spec.state), {date}};
    live += tests + unitCondition(u"a.dwbm"_s);
    held += sum(u"select %1 as q, %2 as m from %3 a where 1=1"_s.arg(sumOf(u"a"_s, spec.quantity), sumOf(u"a"_s, spec.amount),
                                                                        spec.card)
                    + live.text,
                live.params);
    if (source.source == Source::Expansions) {
        // an expansion disposed after the day, dated by buildyear
        SqlCondition gone{u" and a.state='1' and a.optiondate<=? and a.buildyear>?"_s, {date, date}};
        gone += tests + unitCondition(u"a.dwbm"_s);
        held += sum(u"select sum(a.buildarea) as q, sum(a.total) as m from houseexpand a where 1=1"_s + gone.text, gone.params);
        return held;
    }
    if (!spec.lose.isEmpty()) {
        // disposal rows after the day of cards registered on or before it (a card partly disposed
        // in use, or disposed whole)
        SqlCondition gone{u" and b.optiondate>?"_s, {date}};
        if (!spec.loseKind.isEmpty())
            gone += SqlCondition{u" and b.classify=?"_s, {spec.loseKind}};
        SqlCondition card{u" and k.%1"_s.arg(spec.state) + kCountedStates + u" and k.optiondate<=?"_s, {date}};
        card += cardTestsK;
        gone += SqlCondition{u" and exists(select * from %1 k where k.%2=b.%2 and k.dwbm=b.dwbm"_s.arg(spec.card, spec.code)
                                 + card.text + u")"_s,
                             card.params};
        gone += unitCondition(u"b.dwbm"_s);
        held += sum(u"select %1 as q, %2 as m from %3 b where 1=1"_s.arg(sumOf(u"b"_s, spec.loseQuantity),
                                                                            sumOf(u"b"_s, spec.loseAmount), spec.lose)
                        + gone.text,
                    gone.params);
    }
    if (!spec.change.isEmpty()) {
        // changes after the day of cards registered on or before it come off
        SqlCondition later{u" and c.type=? and c.classify='调整' and c.sj>?"_s, {spec.change, date}};
        SqlCondition card{u" and k.%1"_s.arg(spec.state) + kCountedStates + u" and k.optiondate<=?"_s, {date}};
        card += cardTestsK;
        later += SqlCondition{u" and exists(select * from %1 k where k.%2=c.code and k.dwbm=c.dwbm"_s.arg(spec.card, spec.code)
                                  + card.text + u")"_s,
                              card.params};
        later += unitCondition(u"c.dwbm"_s);
        held -= sum(u"select %1 as q, sum(c.total) as m from bdk c where 1=1"_s.arg(sumOf(u"c"_s, spec.changeQuantity))
                        + later.text,
                    later.params);
    }
    return held;
}

Figures Rules::heldAtStart(const SourceOf &source, const QString &date) const
{
    return heldAt(source, DayBefore(date));
}

namespace {

// The sums of the part of change records that raise (up) or lower (down) a period's figures, a
// lowering as positive figures.
QString movementSums(const CardSpec &spec, bool up)
{
    const QString amount = u"coalesce(c.total,0)"_s;
    const QString cmp = up ? u">"_s : u"<"_s;
    const QString sign = up ? QString() : u"-"_s;
    switch (spec.split) {
    case Split::ByAmount:
        return u"0 as q, sum(case when %1%2 0 then %3%1 else 0 end) as m"_s.arg(amount, cmp, sign);
    case Split::ByRow: {
        const QString quantity = u"coalesce(c.%1,0)"_s.arg(spec.changeQuantity);
        const QString moves = u"(%1%2 0 or (%1=0 and %3%2 0))"_s.arg(amount, cmp, quantity);
        return u"sum(case when %1 then %2%3 else 0 end) as q, sum(case when %1 then %2%4 else 0 end) as m"_s.arg(
            moves, sign, quantity, amount);
    }
    case Split::EachFigure:
        break;
    }
    const QString quantity = u"coalesce(c.%1,0)"_s.arg(spec.changeQuantity);
    return u"sum(case when %1%2 0 then %3%1 else 0 end) as q, sum(case when %4%2 0 then %3%4 else 0 end) as m"_s.arg(
        quantity, cmp, sign, amount);
}

}  // namespace

Figures Rules::additions(const SourceOf &source, const QString &start, const QString &end) const
{
    const CardSpec &spec = specOf(source.source);
    const SqlCondition tests = cardTests(spec, source.classes, u"a"_s, m_equipmentBase, m_furnitureBase, m_furnitureThreshold);
    const SqlCondition cardTestsK =
        cardTests(spec, source.classes, u"k"_s, m_equipmentBase, m_furnitureBase, m_furnitureThreshold);
    Figures added;
    SqlCondition registered{u" and a.%1"_s.arg(spec.state) + kCountedStates + u" and a.optiondate>=? and a.optiondate<=?"_s,
                            {start, end}};
    registered += tests + unitCondition(u"a.dwbm"_s);
    added += sum(u"select %1 as q, %2 as m from %3 a where 1=1"_s.arg(sumOf(u"a"_s, spec.addedQuantity),
                                                                         sumOf(u"a"_s, spec.addedAmount), spec.card)
                     + registered.text,
                 registered.params);
    if (spec.change.isEmpty())
        return added;
    const auto changes = [&](const QString &when, const QVariantList &whenParams, const QString &cardDates,
                             const QVariantList &cardParams) {
        SqlCondition c{u" and c.type=? and c.classify='调整'"_s + when, QVariantList{spec.change} + whenParams};
        SqlCondition card{u" and k.%1"_s.arg(spec.state) + kCountedStates + cardDates, cardParams};
        card += cardTestsK;
        c += SqlCondition{u" and exists(select * from %1 k where k.%2=c.code and k.dwbm=c.dwbm"_s.arg(spec.card, spec.code)
                              + card.text + u")"_s,
                          card.params};
        return c + unitCondition(u"c.dwbm"_s);
    };
    // a card registered in the period carries its changes up to the end: those after it come off
    // present figures, those up to it are added to the registration figures
    const SqlCondition carried = spec.addedIsPresent
        ? changes(u" and c.sj>?"_s, {end}, u" and k.optiondate>=? and k.optiondate<=?"_s, {start, end})
        : changes(u" and c.sj<=?"_s, {end}, u" and k.optiondate>=? and k.optiondate<=?"_s, {start, end});
    const Figures carriedSums =
        sum(u"select %1 as q, sum(c.total) as m from bdk c where 1=1"_s.arg(sumOf(u"c"_s, spec.changeQuantity)) + carried.text,
            carried.params);
    if (spec.addedIsPresent)
        added -= carriedSums;
    else
        added += carriedSums;
    // the period's changes of cards registered before it that raise their value
    const SqlCondition moved = changes(u" and c.sj>=? and c.sj<=?"_s, {start, end}, u" and k.optiondate<?"_s, {start});
    added += sum(u"select "_s + movementSums(spec, true) + u" from bdk c where 1=1"_s + moved.text, moved.params);
    return added;
}

Figures Rules::reductions(const SourceOf &source, const QString &start, const QString &end, Taken part) const
{
    const CardSpec &spec = specOf(source.source);
    const SqlCondition cardTestsK =
        cardTests(spec, source.classes, u"k"_s, m_equipmentBase, m_furnitureBase, m_furnitureThreshold);
    Figures taken;
    if (source.source == Source::Expansions) {
        if (part == Taken::Changes)
            return taken;
        SqlCondition gone{u" and a.state='1' and a.buildyear>=? and a.buildyear<=?"_s, {start, end}};
        gone += cardTests(spec, source.classes, u"a"_s, m_equipmentBase, m_furnitureBase, m_furnitureThreshold)
            + unitCondition(u"a.dwbm"_s);
        return sum(u"select sum(a.buildarea) as q, sum(a.total) as m from houseexpand a where 1=1"_s + gone.text, gone.params);
    }
    if (!spec.lose.isEmpty() && part != Taken::Changes) {
        SqlCondition gone{u" and b.optiondate>=? and b.optiondate<=?"_s, {start, end}};
        if (!spec.loseKind.isEmpty())
            gone += SqlCondition{u" and b.classify=?"_s, {spec.loseKind}};
        SqlCondition card{u" and k.%1"_s.arg(spec.state) + kCountedStates, {}};
        card += cardTestsK;
        gone += SqlCondition{u" and exists(select * from %1 k where k.%2=b.%2 and k.dwbm=b.dwbm"_s.arg(spec.card, spec.code)
                                 + card.text + u")"_s,
                             card.params};
        gone += unitCondition(u"b.dwbm"_s);
        taken += sum(u"select %1 as q, %2 as m from %3 b where 1=1"_s.arg(sumOf(u"b"_s, spec.loseQuantity),
                                                                             sumOf(u"b"_s, spec.loseAmount), spec.lose)
                         + gone.text,
                     gone.params);
    }
    if (!spec.change.isEmpty() && part != Taken::Disposals) {
        SqlCondition moved{u" and c.type=? and c.classify='调整' and c.sj>=? and c.sj<=?"_s, {spec.change, start, end}};
        SqlCondition card{u" and k.%1"_s.arg(spec.state) + kCountedStates + u" and k.optiondate<?"_s, {start}};
        card += cardTestsK;
        moved += SqlCondition{u" and exists(select * from %1 k where k.%2=c.code and k.dwbm=c.dwbm"_s.arg(spec.card, spec.code)
                                  + card.text + u")"_s,
                              card.params};
        moved += unitCondition(u"c.dwbm"_s);
        taken += sum(u"select "_s + movementSums(spec, false) + u" from bdk c where 1=1"_s + moved.text, moved.params);
    }
    return taken;
}

Figures Rules::heldAt(const QList<SourceOf> &sources, const QString &date) const
{
    Figures f;
    for (const SourceOf &s : sources)
        f += heldAt(s, date);
    return f;
}

Figures Rules::heldAtStart(const QList<SourceOf> &sources, const QString &date) const
{
    return heldAt(sources, DayBefore(date));
}

Figures Rules::additions(const QList<SourceOf> &sources, const QString &start, const QString &end) const
{
    Figures f;
    for (const SourceOf &s : sources)
        f += additions(s, start, end);
    return f;
}

Figures Rules::reductions(const QList<SourceOf> &sources, const QString &start, const QString &end, Taken taken) const
{
    Figures f;
    for (const SourceOf &s : sources)
        f += reductions(s, start, end, taken);
    return f;
}

}  // namespace quorin::statistics
