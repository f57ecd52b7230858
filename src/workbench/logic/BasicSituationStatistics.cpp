#include "workbench/logic/BasicSituationStatistics.h"

#include <cmath>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/ScratchRuns.h"
#include "core/data/Session.h"
#include "core/data/Thresholds.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "statistics/logic/BasicSituation.h"

using namespace Qt::StringLiterals;

namespace quorin::workbench {

namespace {

// The sums of many terms in one statement: each table is scanned once, every term a conditional
// sum over its rows (alias a) of the units counted, the tables' single rows joined side by side.
// A term matching rows of another table tests them with exists(...) on the same unit, so a change
// record or a card is counted once however many disposal rows match it.
class TermSums {
public:
    // The sum of `value` over the rows of `table` that meet `when` (" and ..."); its index.
    int add(const QString &table, const QString &value, const SqlCondition &when)
    {
        if (!m_byTable.contains(table))
            m_tables << table;
        m_byTable[table] << int(m_terms.size());
        m_terms.append({value, when});
        return int(m_terms.size() - 1);
    }

    // The same, the term joining a group with its sign.
    void add(QList<std::pair<int, int>> &group, const QString &table, const QString &value, const SqlCondition &when,
             int sign = 1)
    {
        group.append({add(table, value, when), sign});
    }

    // Runs the statement; an engine failure stops the run with its message (DbError).
    void run(const db::Database &db, const SqlCondition &unitsOfA)
    {
        QStringList parts;
        QVariantList params;
        for (const QString &table : std::as_const(m_tables)) {
            QStringList sums;
            for (int i : m_byTable.value(table)) {
                const Term &t = m_terms.at(i);
                sums << u"sum(case when 1=1"_s + t.when.text + u" then "_s + t.value + u" else 0 end) as t"_s
                        + QString::number(i);
                params += t.when.params;
            }
            parts << u"(select "_s + sums.join(u", "_s) + u" from "_s + table + u" a where 1=1"_s + unitsOfA.text
                    + u") q"_s + QString::number(parts.size());
            params += unitsOfA.params;
        }
        const QVariantMap row = db.row(u"select * from "_s + parts.join(u" cross join "_s), params);
        m_values.clear();
        for (int i = 0; i < m_terms.size(); ++i)
            m_values << row.value(u"t%1"_s.arg(i)).toDouble();
    }

    double operator[](int i) const { return m_values.value(i); }
    // The signed sum of a group's terms.
    double total(const QList<std::pair<int, int>> &group) const
    {
        double sum = 0;
        for (const auto &[term, sign] : group)
            sum += sign * m_values.value(term);
        return sum;
    }

private:
    struct Term {
        QString value;
        SqlCondition when;
    };
    QStringList m_tables;
    QMap<QString, QList<int>> m_byTable;
    QList<Term> m_terms;
    QList<double> m_values;
};

SqlCondition when(const QString &text, const QVariantList &params = {})
{
    return {u" and "_s + text, params};
}

// " and exists(...)": a row of `table` (alias b) of the same unit, joined on `join`, meeting `also`.
SqlCondition matched(const QString &table, const QString &join, const SqlCondition &also = {})
{
    return {u" and exists(select 1 from %1 b where %2 and b.dwbm=a.dwbm"_s.arg(table, join) + also.text + u")"_s,
            also.params};
}

double twoDecimals(double v)
{
    return RoundTo(v, 2);
}

// Halves to the even neighbour, as the table's whole-number rows have always been rounded.
double whole(double v)
{
    return std::nearbyint(v);
}

// The vehicle kinds: their count box, amount box and the national class codes that begin them.
struct VehicleKind {
    QString countBox;
    QString amountBox;
    QStringList prefixes;
    bool countsCards;   // the number of cards, not the sum of their quantities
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

// "(<column> like ? or ...)" over the prefixes.
SqlCondition beginsWithAny(const QString &column, const QStringList &prefixes, bool negated = false)
{
    QStringList likes;
    QVariantList params;
    for (const QString &p : prefixes) {
        likes << u"coalesce(%1,'') like ?"_s.arg(column);
        params << db::likePrefix(p);
    }
    const QString any = u"("_s + likes.join(u" or "_s) + u")"_s;
    return when(negated ? u"not "_s + any : any, params);
}

SqlCondition inCodes(const QString &column, const QStringList &codes)
{
    QStringList marks;
    QVariantList params;
    for (const QString &c : codes) {
        marks << u"?"_s;
        params << c;
    }
    return when(u"%1 in (%2)"_s.arg(column, marks.join(QLatin1Char(','))), params);
}

// A group of terms, each with its sign.
using Group = QList<std::pair<int, int>>;

// A kind of card with disposal rows and change records of its own.
struct Family {
    QString card;
    QString lose;        // the disposal table
    QString number;      // the card number, in the card and the disposal table
    QString type;        // bdk.type of its changes
    QString live;        // the status column ("0" in use, "1" disposed)
    QString amount;
    QString threshold;   // the card's test against the base ("" : none)
    double base = 0;
};

SqlCondition thresholdOf(const Family &f)
{
    return f.threshold.isEmpty() ? SqlCondition{} : when(f.threshold, {f.base});
}

// The cards of the family held at the start of S at their present figures, less the changes
// since S of the cards registered before it (those of disposed cards matched to their disposals).
void heldAtStart(TermSums &t, Group &g, const Family &f, const QString &S)
{
    t.add(g, f.card, u"a."_s + f.amount, when(u"a.optiondate<? and a.%1='0'"_s.arg(f.live), {S}) + thresholdOf(f));
    t.add(g, u"bdk"_s, u"a.total"_s, when(u"a.sj>=? and a.olddate<? and a.type=? and a.sign='0'"_s, {S, S, f.type}), -1);
    t.add(g, u"bdk"_s, u"a.total"_s,
          when(u"a.sj>=? and a.olddate<? and a.type=? and a.sign='1'"_s, {S, S, f.type})
              + matched(f.lose, u"b.%1=a.code"_s.arg(f.number)),
          -1);
}

// How the figures held at E are taken from a family's cards.
struct AtEnd {
    QString changedAfter;      // the changes of cards in use that come off (two dates, E and E)
    SqlCondition cards;        // the cards counted (their own columns)
    SqlCondition changes;      // the changes counted (bdk's own columns)
    QString amount;            // the card's column ("" : the family's amount)
    QString changeAmount = QStringLiteral("total");
};

// The cards in use at E at their present figures, less the changes after E of those in use and
// of those disposed of since E.
void heldAtEnd(TermSums &t, Group &g, const Family &f, const QString &E, const AtEnd &how)
{
    const QString amount = how.amount.isEmpty() ? f.amount : how.amount;
    t.add(g, f.card, u"a."_s + amount,
          when(u"a.optiondate<=? and a.%1='0'"_s.arg(f.live), {E}) + thresholdOf(f) + how.cards);
    t.add(g, u"bdk"_s, u"a."_s + how.changeAmount,
          when(u"a.type=? and a.sign='0' and "_s + how.changedAfter, {f.type, E, E}) + how.changes, -1);
    t.add(g, u"bdk"_s, u"a."_s + how.changeAmount,
          when(u"a.sj>=? and a.olddate<? and a.type=? and a.sign='1'"_s, {E, E, f.type}) + how.changes
              + matched(f.lose, u"b.%1=a.code"_s.arg(f.number), when(u"b.optiondate>=?"_s, {E})),
          -1);
}

// The idle cards of the family at E: those in use at their present figures, less the falls of
// value after E of those in use and every change after E of those disposed of since.
void idleAtEnd(TermSums &t, Group &g, const Family &f, const QString &E)
{
    const SqlCondition idleCard = matched(f.card, u"b.%1=a.code"_s.arg(f.number), when(u"b.state='闲置'"_s));
    t.add(g, f.card, u"a."_s + f.amount,
          when(u"a.optiondate<=? and a.%1='0' and a.state='闲置'"_s.arg(f.live), {E}) + thresholdOf(f));
    t.add(g, u"bdk"_s, u"a.total"_s,
          when(u"a.type=? and a.sign='0' and a.total<0 and a.sj>=? and a.olddate<?"_s, {f.type, E, E}) + idleCard, -1);
    t.add(g, u"bdk"_s, u"a.total"_s,
          when(u"a.sj>=? and a.olddate<? and a.type=? and a.sign='1'"_s, {E, E, f.type})
              + matched(f.lose, u"b.%1=a.code"_s.arg(f.number), when(u"b.optiondate>=?"_s, {E})) + idleCard,
          -1);
}

const QStringList kOfficeCodes{u"01010103"_s, u"01010203"_s, u"01010303"_s, u"01010403"_s,
                               u"01010503"_s, u"01010603"_s, u"01010703"_s};
const QStringList kDormitoryCodes{u"01010111"_s, u"01010211"_s, u"01010311"_s, u"01010411"_s,
                                  u"01010511"_s, u"01010611"_s, u"01010711"_s};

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

    // One transaction: every sum sees the same cards, and the vehicle list of the run is gone
    // again when it ends.
    db::Transaction tx(db, sixteen ? db::TransactionStart::Writing : db::TransactionStart::Reading);
    const Thresholds thresholds = ReadThresholds(db);
    const double B = thresholds.equipment, B1 = thresholds.furniture;
    const SqlCondition unitsOfA = InListCondition(u"a.dwbm"_s, units);

    // The vehicles on the books at E and disposed of after it (sixteen classes): a run of appjtls.
    ScratchRun vehicleRun;
    if (sixteen) {
        vehicleRun = StartScratchRun(db, u"appjtls"_s, session);
        const QStringList columns{u"fixtureno"_s, u"classifyno"_s, u"name"_s, u"num"_s,
                                  u"price"_s,     u"optiondate"_s, u"sign"_s, u"dwbm"_s};
        QStringList expressions;
        for (const QString &c : columns)
            expressions << u"a."_s + c;
        SqlCondition where = when(u"coalesce(a.classifyno,'') like ? and a.sign='1' and a.optiondate<=?"_s,
                                  {db::likePrefix(u"0413"_s), E})
            + matched(u"fixlose"_s, u"b.fixtureno=a.fixtureno"_s, when(u"b.optiondate>?"_s, {E})) + unitsOfA;
        CopyRows(db, vehicleRun, columns, {{u"apparatus a"_s, expressions, where}}, u"dwbm, fixtureno"_s);
    }

    TermSums t;
    const Family equipment{u"apparatus"_s, u"fixlose"_s, u"fixtureno"_s, u"设备"_s, u"sign"_s, u"price"_s, u"a.price>=?"_s, B};
    const Family furniture{u"fitment"_s, u"fitlose"_s, u"fitmentno"_s, u"家具"_s, u"sign"_s, u"price"_s, u"a.dj>=?"_s, B1};
    const Family buildings{u"house"_s, u"houselose"_s, u"code"_s, u"房屋"_s, u"state"_s, u"total"_s, {}, 0};
    const QString notUnderCheck = u"a.%1 not in ('2','3','4')"_s;

    // Opening value: what was held at the start of S. The add-backs of disposed cards take cards
    // registered before S (one registered on S is an addition) and disposals dated on or after S
    // (a disposal on S is a reduction of the period, so the card was held at its start).
    Group opening;
    heldAtStart(t, opening, equipment, S);
    t.add(opening, u"fixlose"_s, u"a.price"_s,
          when(u"a.optiondate>=? and a.price>=?"_s, {S, B})
              + matched(u"apparatus"_s, u"b.fixtureno=a.fixtureno"_s, when(u"b.sign='1' and b.optiondate<?"_s, {S})));
    t.add(opening, u"accessory"_s, u"a.price"_s, when(u"a.optiondate<? and a.sign='0' and a.price>=?"_s, {S, B}));
    if (sixteen)
        t.add(opening, u"accessory"_s, u"a.price"_s,
              when(u"a.optiondate<? and a.sign='1'"_s, {S})
                  + matched(u"fixlose"_s, u"b.fixtureno=a.fixtureno"_s,
                            when(u"b.optiondate>? and coalesce(b.abstract,'') like 's%'"_s, {S})));
    heldAtStart(t, opening, furniture, S);
    t.add(opening, u"fitlose"_s, u"a.price"_s,
          when(u"a.optiondate>=? and a.price>=?"_s, {S, B1})
              + matched(u"fitment"_s, u"b.fitmentno=a.fitmentno"_s, when(u"b.optiondate<?"_s, {S})));
    heldAtStart(t, opening, buildings, S);
    t.add(opening, u"house"_s, u"a.total"_s,
          when(u"a.optiondate<? and a.state='1'"_s, {S})
              + matched(u"houselose"_s, u"b.code=a.code"_s, when(u"b.optiondate>=?"_s, {S})));
    t.add(opening, u"houseexpand"_s, u"a.total"_s, when(u"a.optiondate<? and a.state='0'"_s, {S}));
    t.add(opening, u"houseexpand"_s, u"a.total"_s, when(u"a.optiondate<? and a.state='1' and a.buildyear>=?"_s, {S, S}));
    t.add(opening, u"books"_s, u"a.total"_s, when(u"a.optiondate<? and a.state='0'"_s, {S}));
    if (sixteen) {
        t.add(opening, u"bdk"_s, u"a.total"_s, when(u"a.sj>? and a.olddate<=? and a.type='图书'"_s, {S, S}), -1);
        t.add(opening, u"bdk"_s, u"a.total"_s,
              when(u"a.sj>? and a.olddate<=? and a.type='图书' and a.classify='调整'"_s, {E, E}), -1);
    }
    t.add(opening, u"bookslose"_s, u"a.total"_s,
          when(u"a.optiondate>=?"_s, {S}) + matched(u"books"_s, u"b.code=a.code"_s, when(u"b.optiondate<?"_s, {S})));
    t.add(opening, u"earth"_s, u"a.total"_s, when(u"a.optiondate<? and a.state='0'"_s, {S}));
    t.add(opening, u"earth"_s, u"a.total"_s,
          when(u"a.optiondate<? and a.state='1'"_s, {S})
              + matched(u"qtlose"_s, u"b.code=a.code"_s, when(u"b.classify='02' and b.optiondate>=?"_s, {S})));
    for (const auto &[table, kind] : {std::pair{u"things"_s, u"16"_s}, std::pair{u"clothing"_s, u"15"_s}}) {
        t.add(opening, table, u"a.total"_s, when(u"a.optiondate<? and a.state='0'"_s, {S}));
        t.add(opening, u"qtlose"_s, u"a.total"_s,
              when(u"a.classify=? and a.optiondate>=?"_s, {kind, S})
                  + matched(table, u"b.code=a.code"_s, when(u"b.optiondate<?"_s, {S})));
    }

    // Additions within [S, E].
    Group additions;
    const QString inUse = sixteen ? u"a.sign='0'"_s : notUnderCheck.arg(u"sign"_s);
    const auto changes = [&](const QString &type) {
        t.add(additions, u"bdk"_s, u"a.total"_s,
              when(u"a.sj>=? and a.sj<=? and a.olddate<=? and a.type=? and a.total>0"_s, {S, E, E, type}));
        // changes after E of cards registered in the period come off their present figures
        t.add(additions, u"bdk"_s, u"a.total"_s,
              when(u"a.sj>? and a.olddate>=? and a.olddate<=? and a.type=?"_s, {E, S, E, type}), -1);
    };
    t.add(additions, u"apparatus"_s, u"a.price"_s,
          when(u"a.optiondate>=? and a.optiondate<=? and a.price>=? and "_s + inUse, {S, E, B}));
    changes(equipment.type);
    t.add(additions, u"accessory"_s, u"a.price"_s, when(u"a.optiondate>=? and a.optiondate<=? and "_s + inUse, {S, E}));
    t.add(additions, u"fitment"_s, u"a.startprice"_s,
          when(u"a.optiondate>=? and a.optiondate<=? and a.dj>=? and "_s + notUnderCheck.arg(u"sign"_s), {S, E, B1}));
    changes(furniture.type);
    if (sixteen)
        t.add(additions, u"fixlose"_s, u"a.price"_s,
              matched(u"apparatus"_s, u"b.fixtureno=a.fixtureno"_s, when(u"b.optiondate>=? and b.optiondate<=?"_s, {S, E})));
    t.add(additions, u"house"_s, u"a.total"_s,
          when(u"a.optiondate>=? and a.optiondate<=? and a.state not in ('2','3')"_s, {S, E}));
    changes(buildings.type);
    t.add(additions, u"houseexpand"_s, u"a.total"_s, when(u"a.optiondate>=? and a.optiondate<=?"_s, {S, E}));
    t.add(additions, u"books"_s, u"a.kc_total"_s,
          when(u"a.optiondate>=? and a.optiondate<=? and "_s + notUnderCheck.arg(u"state"_s), {S, E}));
    if (sixteen)
        t.add(additions, u"bdk"_s, u"a.total"_s,
              when(u"a.sj>=? and a.sj<=? and a.olddate<=? and a.type='图书' and a.total>0"_s, {S, E, E}));
    t.add(additions, u"earth"_s, u"a.total"_s, when(u"a.optiondate>=? and a.optiondate<=?"_s, {S, E}));
    t.add(additions, u"things"_s, u"a.total"_s,
          when(u"a.optiondate>=? and a.optiondate<=? and "_s + notUnderCheck.arg(u"state"_s), {S, E}));
    t.add(additions, u"clothing"_s, u"a.kc_total"_s,
          when(u"a.optiondate>=? and a.optiondate<=? and "_s + notUnderCheck.arg(u"state"_s), {S, E}));

    // Reductions within [S, E]; the falls of value as positive figures.
    Group reductions;
    QStringList lowered{equipment.type, furniture.type, buildings.type};
    if (sixteen)
        lowered << u"图书"_s;
    for (const QString &type : lowered)
        t.add(reductions, u"bdk"_s, u"-a.total"_s,
              when(u"a.sj>=? and a.sj<=? and a.olddate<=? and a.type=? and a.total<0"_s, {S, E, E, type}));
    t.add(reductions, u"fixlose"_s, u"a.price"_s, when(u"a.optiondate>=? and a.optiondate<=? and a.price>=?"_s, {S, E, B}));
    t.add(reductions, u"fitlose"_s, u"a.price"_s, when(u"a.optiondate>=? and a.optiondate<=? and a.price>=?"_s, {S, E, B1}));
    for (const char16_t *table : {u"houselose", u"bookslose", u"qtlose"})
        t.add(reductions, QString::fromUtf16(table), u"a.total"_s, when(u"a.optiondate>=? and a.optiondate<=?"_s, {S, E}));
    t.add(reductions, u"houseexpand"_s, u"a.total"_s, when(u"a.buildyear>=? and a.buildyear<=? and a.state='1'"_s, {S, E}));

    // Idle equipment, accessories and furniture held at E.
    Group idle;
    idleAtEnd(t, idle, equipment, E);
    t.add(idle, u"accessory"_s, u"a.price"_s,
          when(u"a.optiondate<=? and a.price>=? and a.sign='0' and a.state='闲置'"_s, {E, B}));
    idleAtEnd(t, idle, furniture, E);

    // Buildings held at E: value and area. The eleven classes take off the changes dated on E too.
    const QString changedSince = u"a.sj>=? and a.olddate<?"_s;
    Group buildingValue, buildingArea;
    heldAtEnd(t, buildingValue, buildings, E, {sixteen ? u"a.sj>? and a.olddate<?"_s : changedSince});
    t.add(buildingValue, u"houseexpand"_s, u"a.total"_s, when(u"a.optiondate<=? and a.state='0'"_s, {E}));
    t.add(buildingValue, u"houselose"_s, u"a.total"_s,
          when(u"a.optiondate>?"_s, {E}) + matched(u"house"_s, u"b.code=a.code"_s, when(u"b.optiondate<=?"_s, {E})));
    heldAtEnd(t, buildingArea, buildings, E,
              {sixteen ? u"a.sj>? and a.olddate<=?"_s : changedSince, {}, {}, u"buildarea"_s, u"buildarea"_s});
    t.add(buildingArea, u"houseexpand"_s, u"a.buildarea"_s, when(u"a.optiondate<=? and a.state='0'"_s, {E}));

    // Equipment of a class6 held at E (special "02", general "03"), with its accessories and the
    // disposals after E of cards registered by then.
    const auto equipmentOf = [&](const QString &k) {
        Group g;
        const SqlCondition ofClass = when(u"a.class6=?"_s, {k});
        heldAtEnd(t, g, equipment, E, {changedSince, ofClass, ofClass});
        t.add(g, u"accessory"_s, u"a.price"_s, when(u"a.optiondate<=? and a.price>=? and a.sign='0'"_s, {E, B}) + ofClass);
        t.add(g, u"fixlose"_s, u"a.price"_s,
              when(u"a.optiondate>? and a.price>=?"_s, {E, B}) + ofClass
                  + matched(u"apparatus"_s, u"b.fixtureno=a.fixtureno"_s, when(u"b.optiondate<=?"_s, {E})));
        return g;
    };
    const Group special = equipmentOf(u"02"_s);
    Group general = equipmentOf(u"03"_s);
    heldAtEnd(t, general, furniture, E, {changedSince});
    t.add(general, u"fitlose"_s, u"a.price"_s,
          when(u"a.optiondate>? and a.price>=?"_s, {E, B1})
              + matched(u"fitment"_s, u"b.fitmentno=a.fitmentno"_s, when(u"b.optiondate<=?"_s, {E})));

    // Eleven classes: the pieces of special equipment on the books at E (disposed of since, too).
    int specialPieces = -1;
    if (!sixteen)
        specialPieces = t.add(u"apparatus"_s, u"a.num"_s,
                              when(u"a.optiondate<=? and a.class6='02' and a.price>=?"_s, {E, B})
                                  + when(u"(a.sign='0' or (a.sign='1' and exists(select 1 from fixlose d where"
                                         " d.fixtureno=a.fixtureno and d.dwbm=a.dwbm and d.optiondate>?)))"_s,
                                         {E}));

    // Sixteen classes: relics (equipment of the national codes 10...), books and the other assets
    // held at E.
    Group relics, books, others;
    int bookChangesAfterE = -1;
    if (sixteen) {
        const SqlCondition relic = beginsWithAny(u"a.classifyno"_s, {u"10"_s});
        heldAtEnd(t, relics, equipment, E, {changedSince, relic, relic});
        t.add(books, u"books"_s, u"a.total"_s, when(u"a.optiondate<=? and a.state='0'"_s, {E}));
        bookChangesAfterE = t.add(u"bdk"_s, u"a.total"_s, when(u"a.sj>? and a.olddate<=? and a.type='图书'"_s, {E, E}));
        for (const char16_t *table : {u"earth", u"things", u"clothing"})
            t.add(others, QString::fromUtf16(table), u"a.total"_s, when(u"a.optiondate<=? and a.state='0'"_s, {E}));
    }

    // Buildings by use, held at E from the cards alone.
    int office = -1, officeArea = -1, dormitory = -1, dormitoryArea = -1, special18 = -1, specialArea = -1,
        rest = -1, restArea = -1;
    Group dormitoryValue;
    const SqlCondition current = when(u"a.optiondate<=? and a.state='0'"_s, {E});
    if (sixteen) {
        const SqlCondition offices = inCodes(u"a.classifyno"_s, kOfficeCodes);
        const SqlCondition dormitories = inCodes(u"a.classifyno"_s, kDormitoryCodes);
        office = t.add(u"house"_s, u"a.total"_s, current + offices);
        officeArea = t.add(u"house"_s, u"a.buildarea"_s, current + offices);
        dormitoryArea = t.add(u"house"_s, u"a.buildarea"_s, current + dormitories);
        // the dormitories held at E: in use, or disposed of after it
        t.add(dormitoryValue, u"house"_s, u"a.total"_s,
              when(u"a.optiondate<=?"_s, {E}) + dormitories
                  + when(u"(a.state='0' or (a.state='1' and exists(select 1 from houselose h where h.code=a.code"
                         " and h.dwbm=a.dwbm and h.optiondate>?)))"_s,
                         {E}));
        t.add(dormitoryValue, u"bdk"_s, u"a.total"_s,
              when(u"a.type='房屋' and a.sign='0' and a.sj>?"_s, {E})
                  + matched(u"house"_s, u"b.code=a.code"_s,
                            when(u"b.optiondate<=?"_s, {E}) + inCodes(u"b.classifyno"_s, kDormitoryCodes)),
              -1);
        t.add(dormitoryValue, u"bdk"_s, u"a.total"_s,
              when(u"a.sj>? and a.olddate<? and a.type='房屋' and a.sign='1'"_s, {E, E})
                  + matched(u"houselose"_s, u"b.code=a.code"_s,
                            when(u"b.optiondate>=?"_s, {E}) + inCodes(u"b.classifyno"_s, kDormitoryCodes)),
              -1);
    } else {
        const auto ofUse = [&](const QStringList &prefixes, bool negated, int &value, int &area) {
            const SqlCondition use = beginsWithAny(u"a.classifyno"_s, prefixes, negated);
            value = t.add(u"house"_s, u"a.total"_s, current + use);
            area = t.add(u"house"_s, u"a.buildarea"_s, current + use);
        };
        ofUse({u"023"_s}, false, office, officeArea);
        ofUse({u"023"_s, u"028"_s, u"027"_s}, true, rest, restArea);
        ofUse({u"028"_s}, false, dormitory, dormitoryArea);
        ofUse({u"027"_s}, false, special18, specialArea);
    }

    // Vehicles on the books at E above the threshold; the sixteen classes add those disposed of
    // after E (the run's list), by their disposal rows.
    struct VehicleTerms {
        int count, amount, laterCount = -1, laterAmount = -1;
    };
    const QList<VehicleKind> kinds = sixteen ? sixteenClassVehicles() : elevenClassVehicles();
    QList<VehicleTerms> vehicleTerms;
    QStringList everyKind;
    for (const VehicleKind &k : kinds)
        everyKind += k.prefixes;
    const SqlCondition live = when(u"a.optiondate<=? and a.sign='0' and a.price>?"_s, {E, B});
    for (const VehicleKind &k : kinds) {
        const SqlCondition ofKind = live + beginsWithAny(u"a.classifyno"_s, k.prefixes);
        VehicleTerms v{t.add(u"apparatus"_s, k.countsCards ? u"1"_s : u"a.num"_s, ofKind),
                       t.add(u"apparatus"_s, u"a.price"_s, ofKind)};
        if (sixteen) {
            const SqlCondition ofKindListed = when(u"j.runid=?"_s, {vehicleRun.id})
                + beginsWithAny(u"j.classifyno"_s, k.prefixes);
            const SqlCondition later{u" and exists(select 1 from appjtls j where j.fixtureno=a.fixtureno"
                                     " and j.dwbm=a.dwbm"_s + ofKindListed.text + u")"_s,
                                     ofKindListed.params};
            v.laterCount = t.add(u"fixlose"_s, u"1"_s, later);
            v.laterAmount = t.add(u"fixlose"_s, u"a.price"_s, later);
        }
        vehicleTerms << v;
    }
    int otherVehicles = -1, otherVehicleAmount = -1;
    if (!sixteen) {
        const SqlCondition ofOthers =
            live + beginsWithAny(u"a.classifyno"_s, {u"53"_s}) + beginsWithAny(u"a.classifyno"_s, everyKind, true);
        otherVehicles = t.add(u"apparatus"_s, u"a.num"_s, ofOthers);
        otherVehicleAmount = t.add(u"apparatus"_s, u"a.price"_s, ofOthers);
    }

    t.run(db, unitsOfA);
    const statistics::DangerousAreas dangerous =
        statistics::DangerousBuildingAreas(db, InListCondition(u"dwbm"_s, units), S, E);
    if (sixteen)
        EndScratchRun(db, vehicleRun);
    tx.commit();

    // The figures, rounded as their boxes show them: a figure computed from another box takes
    // that box's figure as shown.
    BasicSituationFigures f;
    const double openingValue = t.total(opening), added = t.total(additions), taken = t.total(reductions);
    f[u"ed2"_s] = twoDecimals(openingValue);
    f[u"ed3"_s] = twoDecimals(added);
    f[u"ed4"_s] = twoDecimals(taken);
    f[u"ed5"_s] = twoDecimals(openingValue + added - taken);
    const double idleValue = t.total(idle);
    f[u"ed11"_s] = twoDecimals(idleValue);
    f[u"ed10"_s] = twoDecimals(f.value(u"ed5"_s) - idleValue);
    f[u"ed15"_s] = twoDecimals(t.total(buildingValue));
    f[u"ed20"_s] = twoDecimals(t.total(special));
    f[u"ed21"_s] = twoDecimals(t.total(general));
    f[u"ed34"_s] = twoDecimals(t.total(buildingArea));
    f[u"ed47"_s] = twoDecimals(dangerous.lastYearEnd);
    f[u"ed48"_s] = twoDecimals(dangerous.added);
    f[u"ed49"_s] = twoDecimals(dangerous.removed);
    f[u"ed50"_s] = twoDecimals(dangerous.repaired);
    f[u"ed51"_s] = twoDecimals(f.value(u"ed47"_s) + f.value(u"ed48"_s) - f.value(u"ed49"_s));
    f[u"ed16"_s] = t[office];
    f[u"ed35"_s] = t[officeArea];
    f[u"ed36"_s] = t[dormitoryArea];
    if (sixteen) {
        f[u"ed28"_s] = twoDecimals(t.total(relics));
        f[u"ed29"_s] = twoDecimals(twoDecimals(t.total(books)) - t[bookChangesAfterE]);
        f[u"ed30"_s] = twoDecimals(t.total(others));
        f[u"ed17"_s] = twoDecimals(t.total(dormitoryValue));
        // the special-purpose rows are typed: they come off as the boxes hold them
        f[u"ed19"_s] = f.value(u"ed15"_s) - f.value(u"ed16"_s) - f.value(u"ed17"_s) - request.standing.value(u"ed18"_s);
        f[u"ed38"_s] = f.value(u"ed34"_s) - f.value(u"ed35"_s) - f.value(u"ed36"_s) - request.standing.value(u"ed37"_s);
        for (int i = 0; i < kinds.size(); ++i) {
            const VehicleTerms &v = vehicleTerms.at(i);
            f[kinds.at(i).countBox] = whole(t[v.count] + t[v.laterCount]);
            f[kinds.at(i).amountBox] = twoDecimals(t[v.amount] + t[v.laterAmount]);
        }
    } else {
        f[u"ed17"_s] = twoDecimals(t[dormitory]);
        f[u"ed18"_s] = twoDecimals(t[special18]);
        f[u"ed19"_s] = t[rest];
        f[u"ed37"_s] = t[specialArea];
        f[u"ed38"_s] = t[restArea];
        f[u"zysl"_s] = t[specialPieces];
        for (int i = 0; i < kinds.size(); ++i) {
            f[kinds.at(i).countBox] = whole(t[vehicleTerms.at(i).count]);
            f[kinds.at(i).amountBox] = whole(t[vehicleTerms.at(i).amount]);
        }
        f[u"ed65"_s] = whole(t[otherVehicles]);
        f[u"ed27"_s] = whole(t[otherVehicleAmount]);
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
    return QString::number(figure, 'f', 2);
}

}  // namespace quorin::workbench
