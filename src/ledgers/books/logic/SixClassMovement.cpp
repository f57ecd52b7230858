#include "ledgers/books/logic/SixClassMovement.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "core/data/SqlCondition.h"
#include "core/data/Thresholds.h"
#include "core/util/Text.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

enum class Side { OpeningPlus, OpeningMinus, Addition, Reduction };

// A disposal counts only with its card (its number in its own unit), the same card whose
// figures the opening holds: a disposal of no card moves no balance.
//
// One aggregate: the sums of a quantity and an amount over the rows of `from` (the card alias c,
// whose unit the scope limits) that meet `where`. The where text names the period's bounds and
// the thresholds as :S, :E, :B and :B1.
struct Term {
    Side side;
    QString from;
    QString where;
    QString quantity;   // empty: the term adds to the amount only
    QString amount;
    bool whole = false;
};

const QString kHeld = u"coalesce(c.%1,'') not in ('1','2')"_s;
const QString kNotLost = u"coalesce(c.%1,'')<>'2'"_s;
const QString kLost = u"c.%1='2'"_s;

QString held(const QString &status) { return kHeld.arg(status); }
QString notLost(const QString &status) { return kNotLost.arg(status); }
QString lost(const QString &status) { return kLost.arg(status); }

QString joined(const QString &cards, const QString &disposals, const QString &number, const QString &kind = {})
{
    QString on = u"%1 c join %2 d on d.%3=c.%3 and coalesce(d.dwbm,'')=coalesce(c.dwbm,'')"_s.arg(cards, disposals, number);
    if (!kind.isEmpty())
        on += u" and d.classify='%1'"_s.arg(kind);
    return on;
}

const QString kBefore = u"c.optiondate<:S"_s;
const QString kWithin = u"c.optiondate>=:S and c.optiondate<=:E"_s;
const QString kDisposedLater = u"d.optiondate>=:S"_s;
const QString kDisposedWithin = u"d.optiondate>=:S and d.optiondate<=:E"_s;

// Equipment of one class6 code with its accessories and disposals, above the threshold base.
QList<Term> equipmentTerms(const QString &class6)
{
    const QString cls = u" and c.class6='%1' and c.price>=:B"_s.arg(class6);
    const QString disposed = u" and d.class6='%1' and c.price>=:B"_s.arg(class6);
    const QString withDisposals = joined(u"apparatus"_s, u"fixlose"_s, u"fixtureno"_s);
    const QString a = u"apparatus c"_s;
    const QString x = u"accessory c"_s;
    // an accessory leaves with no disposal record of its own: a disposed one ('1') counts nowhere
    const QString accessoryHeld = u"coalesce(c.sign,'') not in ('1','2')"_s;
    return {
        {Side::OpeningPlus, a, kBefore + u" and "_s + held(u"sign"_s) + cls, u"c.num"_s, u"c.price"_s},
        {Side::OpeningMinus, a, kBefore + u" and "_s + lost(u"sign"_s) + cls, u"c.num"_s, u"c.price"_s},
        {Side::OpeningPlus, x, kBefore + u" and "_s + accessoryHeld + cls, {}, u"c.price"_s},
        {Side::OpeningMinus, x, kBefore + u" and "_s + lost(u"sign"_s) + cls, {}, u"c.price"_s},
        {Side::OpeningPlus, withDisposals, kBefore + u" and "_s + kDisposedLater + disposed, u"d.num"_s, u"d.price"_s},
        {Side::Addition, a, kWithin + u" and "_s + notLost(u"sign"_s) + cls, u"c.num"_s, u"c.price"_s, true},
        {Side::Addition, x, kWithin + u" and "_s + accessoryHeld + cls, {}, u"c.price"_s},
        {Side::Reduction, withDisposals, kDisposedWithin + disposed, u"d.num"_s, u"d.price"_s, true},
        {Side::Reduction, a, kWithin + u" and "_s + lost(u"sign"_s) + cls, u"c.num"_s, u"c.price"_s, true},
        {Side::Reduction, x, kWithin + u" and "_s + lost(u"sign"_s) + cls, {}, u"c.price"_s},
    };
}

QList<Term> termsOf(int classNumber)
{
    switch (classNumber) {
    case 1: {
        const QString h = u"house c"_s;
        const QString e = u"houseexpand c"_s;
        return {
            {Side::OpeningPlus, h, kBefore + u" and "_s + held(u"state"_s), u"c.buildarea"_s, u"c.total"_s},
            {Side::OpeningMinus, h, kBefore + u" and "_s + lost(u"state"_s), u"c.buildarea"_s, u"c.total"_s},
            {Side::OpeningPlus, e, kBefore + u" and "_s + held(u"state"_s), u"c.buildarea"_s, u"c.total"_s},
            {Side::OpeningMinus, e, kBefore + u" and "_s + lost(u"state"_s), u"c.buildarea"_s, u"c.total"_s},
            {Side::OpeningPlus, joined(u"house"_s, u"houselose"_s, u"code"_s),
             kBefore + u" and c.state='1' and "_s + kDisposedLater, u"c.buildarea"_s, u"c.total"_s},
            // an expansion disposed of with its building carries the disposal date in buildyear
            {Side::OpeningPlus, e, kBefore + u" and c.state='1' and c.buildyear>=:S"_s, u"c.buildarea"_s, u"c.total"_s},
            {Side::Addition, h, kWithin + u" and "_s + notLost(u"state"_s), u"c.buildarea"_s, u"c.total"_s},
            {Side::Addition, e, kWithin + u" and "_s + notLost(u"state"_s), u"c.buildarea"_s, u"c.total"_s},
            {Side::Reduction, joined(u"house"_s, u"houselose"_s, u"code"_s), u"c.state='1' and "_s + kDisposedWithin,
             u"d.buildarea"_s, u"d.total"_s},
            {Side::Reduction, e, u"c.state='1' and c.buildyear>=:S and c.buildyear<=:E"_s, u"c.buildarea"_s, u"c.total"_s},
            {Side::Reduction, h, kWithin + u" and "_s + lost(u"state"_s), u"c.buildarea"_s, u"c.total"_s},
            {Side::Reduction, e, kWithin + u" and "_s + lost(u"state"_s), u"c.buildarea"_s, u"c.total"_s},
        };
    }
    case 2:
        return equipmentTerms(u"02"_s);
    case 3: {
        const QString f = u"fitment c"_s;
        const QString cls = u" and c.dj>=:B1"_s;
        QList<Term> terms{
            {Side::OpeningPlus, f, kBefore + u" and "_s + held(u"sign"_s) + cls, u"c.num"_s, u"c.price"_s},
            {Side::OpeningMinus, f, kBefore + u" and "_s + lost(u"sign"_s) + cls, u"c.num"_s, u"c.price"_s},
            {Side::OpeningPlus, joined(u"fitment"_s, u"fitlose"_s, u"fitmentno"_s), kBefore + u" and "_s + kDisposedLater + cls,
             u"d.num"_s, u"d.price"_s},
            {Side::Addition, f, kWithin + u" and "_s + notLost(u"sign"_s) + cls, u"c.startnum"_s, u"c.startprice"_s, true},
            // a furniture disposal counts by its card's unit price, as the card did
            {Side::Reduction, joined(u"fitment"_s, u"fitlose"_s, u"fitmentno"_s), kDisposedWithin + cls, u"d.num"_s, u"d.price"_s,
             true},
            {Side::Reduction, f, kWithin + u" and "_s + lost(u"sign"_s) + cls, u"c.num"_s, u"c.price"_s, true},
        };
        return terms + equipmentTerms(u"03"_s);
    }
    case 4: {
        const QString r = u"relic c"_s;
        return {
            {Side::OpeningPlus, r, kBefore + u" and "_s + held(u"state"_s), u"c.num"_s, u"c.total"_s, true},
            {Side::OpeningMinus, r, kBefore + u" and "_s + lost(u"state"_s), u"c.num"_s, u"c.total"_s, true},
            {Side::OpeningPlus, joined(u"relic"_s, u"qtlose"_s, u"code"_s, u"04"_s), kBefore + u" and "_s + kDisposedLater,
             u"d.num"_s, u"d.total"_s, true},
            {Side::Addition, r, kWithin + u" and "_s + notLost(u"state"_s), u"c.kc_num"_s, u"c.kc_total"_s, true},
            {Side::Reduction, joined(u"relic"_s, u"qtlose"_s, u"code"_s, u"04"_s), kDisposedWithin, u"d.num"_s, u"d.total"_s, true},
            {Side::Reduction, r, kWithin + u" and "_s + lost(u"state"_s), u"c.num"_s, u"c.total"_s, true},
        };
    }
    case 5: {
        const QString b = u"books c"_s;
        return {
            {Side::OpeningPlus, b, kBefore + u" and "_s + held(u"state"_s), u"c.num"_s, u"c.total"_s},
            {Side::OpeningMinus, b, kBefore + u" and "_s + lost(u"state"_s), u"c.num"_s, u"c.total"_s},
            {Side::OpeningPlus, joined(u"books"_s, u"bookslose"_s, u"code"_s), kBefore + u" and "_s + kDisposedLater, u"d.num"_s,
             u"d.total"_s},
            {Side::Addition, b, kWithin + u" and "_s + notLost(u"state"_s), u"c.kc_num"_s, u"c.kc_total"_s, true},
            {Side::Reduction, joined(u"books"_s, u"bookslose"_s, u"code"_s), kDisposedWithin, u"d.num"_s, u"d.total"_s, true},
            {Side::Reduction, b, kWithin + u" and "_s + lost(u"state"_s), u"c.num"_s, u"c.total"_s, true},
        };
    }
    case 6: {
        QList<Term> terms;
        const QString earth = u"earth c"_s;
        terms << Term{Side::OpeningPlus, earth, kBefore + u" and "_s + held(u"state"_s), {}, u"c.total"_s}
              << Term{Side::OpeningMinus, earth, kBefore + u" and "_s + lost(u"state"_s), {}, u"c.total"_s}
              << Term{Side::OpeningPlus, joined(u"earth"_s, u"qtlose"_s, u"code"_s, u"02"_s),
                      kBefore + u" and c.state='1' and "_s + kDisposedLater, {}, u"c.total"_s}
              << Term{Side::Addition, earth, kWithin + u" and "_s + notLost(u"state"_s), {}, u"c.total"_s}
              << Term{Side::Reduction, earth, kWithin + u" and "_s + lost(u"state"_s), {}, u"c.total"_s}
              << Term{Side::Reduction, joined(u"earth"_s, u"qtlose"_s, u"code"_s, u"02"_s), u"c.state='1' and "_s + kDisposedWithin,
                      {}, u"d.total"_s};
        for (const auto &[table, kind, added] : {std::tuple{u"clothing"_s, u"15"_s, u"c.kc_total"_s},
                                                 std::tuple{u"things"_s, u"16"_s, u"c.total"_s}}) {
            const QString t = table + u" c"_s;
            terms << Term{Side::OpeningPlus, t, kBefore + u" and "_s + held(u"state"_s), {}, u"c.total"_s}
                  << Term{Side::OpeningMinus, t, kBefore + u" and "_s + lost(u"state"_s), {}, u"c.total"_s}
                  << Term{Side::OpeningPlus, joined(table, u"qtlose"_s, u"code"_s, kind), kBefore + u" and "_s + kDisposedLater,
                          {}, u"d.total"_s}
                  << Term{Side::Addition, t, kWithin + u" and "_s + notLost(u"state"_s), {}, added}
                  << Term{Side::Reduction, t, kWithin + u" and "_s + lost(u"state"_s), {}, u"c.total"_s}
                  << Term{Side::Reduction, joined(table, u"qtlose"_s, u"code"_s, kind), kDisposedWithin, {}, u"d.total"_s};
        }
        return terms;
    }
    default:
        return {};
    }
}

struct Bounds {
    QString start;
    QString end;
    double base = 0;
    double base1 = 0;
};

// The where text with its tokens bound in order.
SqlCondition bind(const QString &where, const Bounds &bounds)
{
    static const QRegularExpression token(u":(S|E|B1|B)\\b"_s);
    SqlCondition c;
    int from = 0;
    QRegularExpressionMatchIterator it = token.globalMatch(where);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        c.text += where.mid(from, m.capturedStart() - from) + u"?"_s;
        from = int(m.capturedEnd());
        const QString name = m.captured(1);
        if (name == u"S"_s)
            c.params << bounds.start;
        else if (name == u"E"_s)
            c.params << bounds.end;
        else if (name == u"B"_s)
            c.params << bounds.base;
        else
            c.params << bounds.base1;
    }
    c.text = u" and "_s + c.text + where.mid(from);
    return c;
}

ListQuery termStatement(const Term &term, const Bounds &bounds, const UnitScope &scope)
{
    SqlCondition where = bind(term.where, bounds);
    where += scope.conditionWithUnstamped(u"c.dwbm"_s);
    const QString quantity = term.quantity.isEmpty() ? u"0"_s : term.quantity;
    return {u"select coalesce(sum(%1),0) as q, coalesce(sum(%2),0) as a from %3 where 1=1"_s.arg(quantity, term.amount, term.from)
                + where.text,
            where.params};
}

double roundedFigure(double value)
{
    return RoundTo(value, 2);
}

// Moves a class's figures by a term's sums.
void addTerm(SixClassFigures &f, Side side, double q, double a)
{
    switch (side) {
    case Side::OpeningPlus:
        f.startNum += q;
        f.startTotal += a;
        break;
    case Side::OpeningMinus:
        f.startNum -= q;
        f.startTotal -= a;
        break;
    case Side::Addition:
        f.addNum += q;
        f.addTotal += a;
        break;
    case Side::Reduction:
        f.subNum += q;
        f.subTotal += a;
        break;
    }
}

// The amounts of a movement's total row, summed from the classes' unrounded figures.
struct Totals {
    double start = 0;
    double add = 0;
    double sub = 0;
    double end = 0;
};

// A class's closing figures, then the class added to the movement with its figures rounded.
void closeClass(SixClassMovement &movement, SixClassFigures f, Totals &totals)
{
    f.endNum = f.startNum + f.addNum - f.subNum;
    f.endTotal = f.startTotal + f.addTotal - f.subTotal;
    totals.start += f.startTotal;
    totals.add += f.addTotal;
    totals.sub += f.subTotal;
    totals.end += f.endTotal;
    for (double *figure : {&f.startNum, &f.startTotal, &f.addNum, &f.addTotal, &f.subNum, &f.subTotal, &f.endNum, &f.endTotal})
        *figure = roundedFigure(*figure);
    movement.classes << f;
}

void closeTotal(SixClassMovement &movement, const Totals &totals)
{
    movement.total.startTotal = roundedFigure(totals.start);
    movement.total.addTotal = roundedFigure(totals.add);
    movement.total.subTotal = roundedFigure(totals.sub);
    movement.total.endTotal = roundedFigure(totals.end);
}

bool isOpening(const Term &term)
{
    return term.side == Side::OpeningPlus || term.side == Side::OpeningMinus;
}

// The date a movement term falls on: its disposal's, an expansion's disposal date (buildyear) or
// its card's.
QString datedBy(const Term &term)
{
    if (term.where.contains(u"c.buildyear>=:S"_s))
        return u"c.buildyear"_s;
    if (term.where.contains(kDisposedWithin))
        return u"d.optiondate"_s;
    return u"c.optiondate"_s;
}

// A movement term over the whole of [start, end], its sums by month ("YYYY-MM" as m).
ListQuery monthlyStatement(const Term &term, const Bounds &bounds, const UnitScope &scope)
{
    SqlCondition where = bind(term.where, bounds);
    where += scope.conditionWithUnstamped(u"c.dwbm"_s);
    const QString quantity = term.quantity.isEmpty() ? u"0"_s : term.quantity;
    const QString month = u"substr(%1,1,7)"_s.arg(datedBy(term));
    return {u"select %1 as m, coalesce(sum(%2),0) as q, coalesce(sum(%3),0) as a from %4 where 1=1"_s.arg(month, quantity,
                                                                                                        term.amount, term.from)
                + where.text + u" group by "_s + month,
            where.params};
}

// The statements of a year: per class of classify6 (its code's number) each term, the openings
// at 1 January, the movements over the months.
struct YearTerm {
    int classNumber;
    Term term;
    ListQuery statement;
};

// 1 January to the end of the last month.
Bounds yearBounds(int year, int months, double base, double base1)
{
    const QDate last = QDate(year, months, 1);
    return {QDate(year, 1, 1).toString(u"yyyy-MM-dd"_s), last.addDays(last.daysInMonth() - 1).toString(u"yyyy-MM-dd"_s), base,
            base1};
}

QList<YearTerm> yearTerms(const QList<int> &classNumbers, const UnitScope &scope, int year, int months, double base,
                          double base1)
{
    const Bounds bounds = yearBounds(year, months, base, base1);
    QList<YearTerm> terms;
    for (int n : classNumbers)
        for (const Term &term : termsOf(n))
            terms.append({n, term, isOpening(term) ? termStatement(term, bounds, scope) : monthlyStatement(term, bounds, scope)});
    return terms;
}

// The year's terms read together: every term over one table (with its disposals) and dated by one
// column is a pair of columns (q<i>, a<i>) of one statement, so a class reads each of its tables
// once or twice rather than once a term. A grouped statement gives its sums by month ("YYYY-MM" as
// m) of that date; an opening's sums are those of all its rows, summed over the months.
struct YearStatement {
    QList<int> terms;   // indexes into the year's terms
    bool grouped = false;
    ListQuery statement;
};

QList<YearStatement> yearStatements(const QList<YearTerm> &terms, const UnitScope &scope, const Bounds &bounds, bool together)
{
    // the groups: a table's movement terms by their date column, its openings with the first of them
    struct Group {
        int classNumber;
        QString from;
        QString dated;   // empty: openings alone
        QList<int> terms;
    };
    QList<Group> groups;
    const auto groupOf = [&groups, together](int classNumber, const QString &from, const QString &dated) -> Group & {
        for (Group &g : groups) {
            if (together && g.classNumber == classNumber && g.from == from && (dated.isNull() || g.dated == dated))
                return g;
        }
        groups.append({classNumber, from, dated.isNull() ? QString(u""_s) : dated, {}});
        return groups.last();
    };
    for (int i = 0; i < terms.size(); ++i) {
        if (!isOpening(terms.at(i).term))
            groupOf(terms.at(i).classNumber, terms.at(i).term.from, datedBy(terms.at(i).term)).terms << i;
    }
    for (int i = 0; i < terms.size(); ++i) {
        if (isOpening(terms.at(i).term))
            groupOf(terms.at(i).classNumber, terms.at(i).term.from, QString()).terms << i;
    }

    QList<YearStatement> statements;
    for (const Group &g : groups) {
        QStringList columns;
        QVariantList params;
        QStringList any;
        SqlCondition where;
        const QString month = u"substr(%1,1,7)"_s.arg(g.dated);
        if (!g.dated.isEmpty())
            columns << month + u" as m"_s;
        for (int i : g.terms) {
            const Term &term = terms.at(i).term;
            const SqlCondition met = bind(term.where, bounds);
            // a term alone is all its statement reads
            const auto summed = [&](const QString &figure) {
                return g.terms.size() == 1 ? figure : u"case when 1=1"_s + met.text + u" then "_s + figure + u" end"_s;
            };
            if (term.quantity.isEmpty()) {
                columns << u"0 as q%1"_s.arg(i);
            } else {
                columns << u"coalesce(sum(%1),0) as q%2"_s.arg(summed(term.quantity), QString::number(i));
                if (g.terms.size() > 1)
                    params += met.params;
            }
            columns << u"coalesce(sum(%1),0) as a%2"_s.arg(summed(term.amount), QString::number(i));
            if (g.terms.size() > 1)
                params += met.params;
            any << u"(1=1"_s + met.text + u")"_s;
            where.params += met.params;
        }
        where.text = u" and ("_s + any.join(u" or "_s) + u")"_s;
        where += scope.conditionWithUnstamped(u"c.dwbm"_s);
        QString sql = u"select "_s + columns.join(u", "_s) + u" from "_s + g.from + u" where 1=1"_s + where.text;
        if (!g.dated.isEmpty())
            sql += u" group by "_s + month;
        statements.append({g.terms, !g.dated.isEmpty(), {sql, params + where.params}});
    }
    return statements;
}

}  // namespace

QList<ListQuery> SixClassTermStatements(int classNumber, const UnitScope &scope, const QString &start, const QString &end,
                                        double base, double base1)
{
    const Bounds bounds{start, end, base, base1};
    QList<ListQuery> statements;
    for (const Term &term : termsOf(classNumber))
        statements << termStatement(term, bounds, scope);
    return statements;
}

QList<ListQuery> SixClassYearStatements(const UnitScope &scope, int year, int months, double base, double base1)
{
    QList<ListQuery> statements;
    for (const YearTerm &t : yearTerms({1, 2, 3, 4, 5, 6}, scope, year, months, base, base1))
        statements << t.statement;
    return statements;
}

SixClassYear ComputeSixClassYear(const db::Database &db, const UnitScope &scope, int year, int months)
{
    const Thresholds thresholds = ReadThresholds(db);
    const QList<QVariantMap> classRows = db.rows(u"select code, name from classify6"_s);
    QList<int> numbers;
    for (const QVariantMap &cls : classRows)
        numbers << SqlText(cls.value(u"code"_s)).trimmed().toInt();
    // every class's terms read once, by month
    struct Sums {
        double q = 0;
        double a = 0;
    };
    const double base = thresholds.equipment;
    const double base1 = thresholds.furniture;
    const QList<YearTerm> terms = yearTerms(numbers, scope, year, months, base, base1);
    QList<QList<Sums>> byMonth(terms.size(), QList<Sums>(months + 1));   // per term: [0] the opening, [1 .. months] the months
    // PostgreSQL reads a card table once for all of a class's terms over it; SQLite answers each term
    // along its indexes faster than it scans the whole table once
    const bool together = db.engine() == db::Engine::PostgreSQL;
    for (const YearStatement &s : yearStatements(terms, scope, yearBounds(year, months, base, base1), together)) {
        for (const QVariantMap &row : db.rows(s.statement.sql, s.statement.params)) {
            int m = 0;
            if (s.grouped) {
                const QString month = SqlText(row.value(u"m"_s));
                m = month.mid(5, 2).toInt();
                if (month.left(4).toInt() != year || m < 1 || m > months)
                    m = -1;   // outside the year: only the openings take it
            }
            for (int t : s.terms) {
                const double q = row.value(u"q%1"_s.arg(t)).toDouble();
                const double a = row.value(u"a%1"_s.arg(t)).toDouble();
                if (isOpening(terms.at(t).term)) {
                    byMonth[t][0].q += q;
                    byMonth[t][0].a += a;
                } else if (m > 0) {
                    byMonth[t][m] = {terms.at(t).term.whole ? std::round(q) : q, a};
                }
            }
        }
    }
    for (int t = 0; t < terms.size(); ++t) {
        if (terms.at(t).term.whole)
            byMonth[t][0].q = std::round(byMonth[t][0].q);
    }

    SixClassYear out;
    for (int m = 0; m <= months; ++m) {
        SixClassMovement movement;
        movement.total.name = u"合  计"_s;
        Totals totals;
        for (int c = 0; c < classRows.size(); ++c) {
            SixClassFigures f;
            f.classify = SqlText(classRows.at(c).value(u"code"_s)).trimmed();
            f.name = SqlText(classRows.at(c).value(u"name"_s));
            for (int t = 0; t < terms.size(); ++t) {
                if (terms.at(t).classNumber != numbers.at(c) || isOpening(terms.at(t).term) != (m == 0))
                    continue;
                const Sums &s = byMonth.at(t).at(m);
                addTerm(f, terms.at(t).term.side, s.q, s.a);
            }
            closeClass(movement, f, totals);
        }
        closeTotal(movement, totals);
        if (m == 0)
            out.opening = movement;
        else
            out.months << movement;
    }
    return out;
}

const SixClassFigures *SixClassMovement::find(const QString &classify) const
{
    for (const SixClassFigures &f : classes) {
        if (f.classify == classify)
            return &f;
    }
    return nullptr;
}

SixClassMovement ComputeSixClassMovement(const db::Database &db, const UnitScope &scope, const QString &start,
                                         const QString &end)
{
    Bounds bounds{start, end};
    const Thresholds thresholds = ReadThresholds(db);
    bounds.base = thresholds.equipment;
    bounds.base1 = thresholds.furniture;

    SixClassMovement movement;
    movement.total.name = u"合  计"_s;
    Totals totals;
    for (const QVariantMap &cls : db.rows(u"select code, name from classify6"_s)) {
        SixClassFigures f;
        f.classify = SqlText(cls.value(u"code"_s)).trimmed();
        f.name = SqlText(cls.value(u"name"_s));
        const QList<Term> terms = termsOf(f.classify.toInt());
        for (const Term &term : terms) {
            const ListQuery statement = termStatement(term, bounds, scope);
            const QVariantMap sums = db.row(statement.sql, statement.params);
            double q = sums.value(u"q"_s).toDouble();
            if (term.whole)
                q = std::round(q);
            addTerm(f, term.side, q, sums.value(u"a"_s).toDouble());
        }
        closeClass(movement, f, totals);
    }
    closeTotal(movement, totals);
    return movement;
}

}  // namespace quorin::ledgers
