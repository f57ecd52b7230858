#include "ledgers/books/logic/SixClassMovement.h"

#include <QDate>
#include <cmath>

#include "core/util/Text.h"
#include "statistics/logic/HoldingRules.h"
#include "statistics/logic/SixClassTables.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

using statistics::Figures;
using statistics::Rules;
using statistics::SourceOf;

// A class of classify6 and the cards it sums.
struct SixClass {
    QString code;
    QString name;
    int number = 0;
    QList<SourceOf> sources;
};

QList<SixClass> sixClasses(const db::Database &db)
{
    QList<SixClass> classes;
    for (const QVariantMap &row : db.rows(u"select code, name from classify6"_s)) {
        SixClass c{SqlText(row.value(u"code"_s)).trimmed(), SqlText(row.value(u"name"_s)), 0, {}};
        c.number = c.code.toInt();
        c.sources = statistics::SixClassSources(c.number);
        classes << c;
    }
    return classes;
}

QList<QList<SourceOf>> sourcesOf(const QList<SixClass> &classes)
{
    QList<QList<SourceOf>> rows;
    for (const SixClass &c : classes)
        rows << c.sources;
    return rows;
}

// The books count every unit of the scope and the cards of no unit yet; furniture from the unit
// price base1 on.
Rules ledgerRules(const db::Database &db, const UnitScope &scope, QList<ListQuery> *record = nullptr)
{
    Rules rules(db, scope, statistics::UnitChoice::everyWithUnstamped());
    rules.setFurnitureThreshold(true);
    if (record)
        rules.recordStatements(record);
    return rules;
}

// A class's figures as the books show them: class 6 (land beside pieces) has no quantity, the
// classes of pieces count whole pieces, buildings keep the fractions of their area.
Figures shown(const SixClass &c, Figures f)
{
    if (c.number == 6)
        f.quantity = 0;
    else if (c.number >= 2 && c.number <= 5)
        f.quantity = std::round(f.quantity);
    return f;
}

// The amounts of a movement's total row, summed from the classes' unrounded figures.
struct Totals {
    double start = 0;
    double add = 0;
    double sub = 0;
    double end = 0;
};

// A class's closing figures, then the class added to the movement with its figures rounded.
void closeClass(SixClassMovement &movement, const SixClass &c, const Figures &start, const Figures &add, const Figures &sub,
                Totals &totals)
{
    SixClassFigures f;
    f.classify = c.code;
    f.name = c.name;
    f.startNum = start.quantity;
    f.startTotal = start.amount;
    f.addNum = add.quantity;
    f.addTotal = add.amount;
    f.subNum = sub.quantity;
    f.subTotal = sub.amount;
    f.endNum = f.startNum + f.addNum - f.subNum;
    f.endTotal = f.startTotal + f.addTotal - f.subTotal;
    totals.start += f.startTotal;
    totals.add += f.addTotal;
    totals.sub += f.subTotal;
    totals.end += f.endTotal;
    for (double *figure : {&f.startNum, &f.startTotal, &f.addNum, &f.addTotal, &f.subNum, &f.subTotal, &f.endNum, &f.endTotal})
        *figure = RoundTo(*figure, 2);
    movement.classes << f;
}

SixClassMovement movementOf(const QList<SixClass> &classes, const QList<Figures> &start, const QList<Figures> &add,
                            const QList<Figures> &sub)
{
    SixClassMovement movement;
    movement.total.name = u"合  计"_s;
    Totals totals;
    for (int i = 0; i < classes.size(); ++i) {
        const SixClass &c = classes.at(i);
        closeClass(movement, c, shown(c, start.value(i)), shown(c, add.value(i)), shown(c, sub.value(i)), totals);
    }
    movement.total.startTotal = RoundTo(totals.start, 2);
    movement.total.addTotal = RoundTo(totals.add, 2);
    movement.total.subTotal = RoundTo(totals.sub, 2);
    movement.total.endTotal = RoundTo(totals.end, 2);
    return movement;
}

QString dayText(const QDate &day)
{
    return day.toString(u"yyyy-MM-dd"_s);
}

SixClassYear yearOf(const db::Database &db, const UnitScope &scope, int year, int months, QList<ListQuery> *record)
{
    const QList<SixClass> classes = sixClasses(db);
    const QList<QList<SourceOf>> rows = sourcesOf(classes);
    // the months' terms all at once: each card, disposal and change table read once
    // (no month begun: the opening alone, of a period that ends before it starts)
    QStringList starts{dayText(QDate(year, 1, 1))};
    for (int m = 2; m <= months; ++m)
        starts << dayText(QDate(year, m, 1));
    const QDate end = months > 0 ? QDate(year, months, 1).addMonths(1).addDays(-1) : QDate(year, 1, 1).addDays(-1);
    const statistics::Movements sums = ledgerRules(db, scope, record).movementsEach(rows, starts, dayText(end));
    SixClassYear out;
    out.opening = movementOf(classes, sums.opening, {}, {});
    for (int m = 0; m < months; ++m)
        out.months << movementOf(classes, {}, sums.additions.at(m), sums.reductions.at(m));
    return out;
}

}  // namespace

const SixClassFigures *SixClassMovement::find(const QString &classify) const &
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
    const QList<SixClass> classes = sixClasses(db);
    const QList<QList<SourceOf>> rows = sourcesOf(classes);
    const statistics::Movements m = ledgerRules(db, scope).movementsEach(rows, {start}, end);
    return movementOf(classes, m.opening, m.additions.constFirst(), m.reductions.constFirst());
}

SixClassYear ComputeSixClassYear(const db::Database &db, const UnitScope &scope, int year, int months)
{
    return yearOf(db, scope, year, months, nullptr);
}

QList<ListQuery> SixClassYearStatements(const db::Database &db, const UnitScope &scope, int year, int months)
{
    QList<ListQuery> statements;
    yearOf(db, scope, year, months, &statements);
    return statements;
}

}  // namespace quorin::ledgers
