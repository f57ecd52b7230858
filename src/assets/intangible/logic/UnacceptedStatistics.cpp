#include "assets/intangible/logic/UnacceptedStatistics.h"

#include <cmath>
#include <functional>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "statistics/logic/ClassTablePrints.h"
#include "statistics/logic/ResultTables.h"
#include "statistics/logic/UnitDistribution.h"

namespace quorin::intangible {

// The rules and the run, apart from the other statistics of the library (it is built as one unit).
namespace unaccepted {

namespace {

// ---------------------------------------------------------------- the rules as data

// Which registration dates a sum takes.
enum class Window {
    AsOf,        // optiondate not later than the date
    Opening,     // optiondate earlier than the start
    Additions,   // optiondate from the start to the end, both included
};

// One table's part of a class: its unaccepted rows under the class's condition, and the columns
// summed (empty: the table adds nothing of that kind).
struct SumSource {
    QString table;
    QString condition;       // " and ..." program text, the unaccepted state and a class test
    QString classColumn;     // bound to the class code ("03"), when the class is a column's value
    QString quantity;
    QString value;
    QString addedQuantity;   // the columns of additions in a period, when they differ
    QString addedValue;
    bool wholeQuantity = false;   // the quantity sum is read as a whole number

    QString quantityOf(Window w) const { return w == Window::Additions && !addedQuantity.isEmpty() ? addedQuantity : quantity; }
    QString valueOf(Window w) const { return w == Window::Additions && !addedValue.isEmpty() ? addedValue : value; }
};

// The state of a card not yet accepted.
const QString kUnaccepted = QStringLiteral("4");
// a project without a state has not been turned into property either
const QString kProjectUnaccepted = QStringLiteral(" and isnull(state,'')<>'已转为财产'");

// The construction projects (zjgc) of this register: their planned area and budget.
SumSource projects()
{
    return {QStringLiteral("zjgc"), kProjectUnaccepted, {}, QStringLiteral("fundbuildarea"), QStringLiteral("budgetsum"), {}, {}};
}

// The cards of a kind in a state (unaccepted unless named): its present figures, and for additions
// in a period what its cards were registered with.
SumSource cards(const QString &key, bool withQuantity = true, bool whole = false, const QString &state = kUnaccepted)
{
    const AssetKind &k = KindOf(key);
    SumSource s{k.table, QStringLiteral(" and %1='%2'").arg(k.stateColumn, state), {},
                withQuantity ? k.count : QString(), k.value, withQuantity ? k.registeredCount : QString(),
                k.registeredValue};
    s.wholeQuantity = whole;
    return s;
}

// Which class column of equipment and accessories a sum reads.
enum class Classes { Eleven, Six };

QString classColumnOf(const QString &key, Classes classes)
{
    const AssetKind &k = KindOf(key);
    return classes == Classes::Eleven ? k.elevenClassColumn : k.sixClassColumn;
}

// Equipment (accessories) of the class bound to the row's code, or of a fixed six-class code.
SumSource classCards(const QString &key, Classes classes, bool whole, const QString &sixClass = {},
                     const QString &state = kUnaccepted)
{
    SumSource s = cards(key, true, whole, state);
    if (sixClass.isEmpty())
        s.classColumn = classColumnOf(key, classes);
    else
        s.condition += QStringLiteral(" and %1='%2'").arg(classColumnOf(key, Classes::Six), sixClass);
    return s;
}

SumSource equipment(Classes classes, bool whole, const QString &sixClass = {}, const QString &state = kUnaccepted)
{
    return classCards(QStringLiteral("equipment"), classes, whole, sixClass, state);
}

// accessories add value only
SumSource accessories(Classes classes, const QString &sixClass = {}, const QString &state = kUnaccepted)
{
    return classCards(QStringLiteral("accessories"), classes, false, sixClass, state);
}

SumSource furniture(bool whole, const QString &state = kUnaccepted)
{
    return cards(QStringLiteral("furniture"), true, whole, state);
}

// Equipment (and accessories) whose class is none of the codes.
QList<SumSource> unclassified(Classes classes, const QStringList &equipmentCodes, const QStringList &accessoryCodes, bool whole,
                              const QString &state = kUnaccepted)
{
    const auto notIn = [classes](SumSource s, const QString &key, const QStringList &codes) {
        s.condition += QStringLiteral(" and isnull(%1,'') not in ('%2')")
                           .arg(classColumnOf(key, classes), codes.join(QStringLiteral("','")));
        return s;
    };
    return {notIn(cards(QStringLiteral("equipment"), true, whole, state), QStringLiteral("equipment"), equipmentCodes),
            notIn(cards(QStringLiteral("accessories"), true, false, state), QStringLiteral("accessories"), accessoryCodes)};
}

enum class Rounding { ValuesOnly, QuantitiesAndValues };
enum class TotalQuantities { None, Zero, Null };

struct UnacceptedDefinition {
    QString classTable;
    QString resultTable;
    std::function<QList<SumSource>(int code)> rule;
    QList<SumSource> others;   // the row "其他"
    Rounding rounding = Rounding::ValuesOnly;
    TotalQuantities totalRow = TotalQuantities::None;
};

QStringList twoDigitCodes(int from, int to)
{
    QStringList codes;
    for (int c = from; c <= to; ++c)
        codes << QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
    return codes;
}

QList<SumSource> elevenClassRule(int code, const CardStateTable &t)
{
    if (code == 1 && t.landCounted)
        return {cards(QStringLiteral("land"), true, false, t.state)};
    if (code == 2 && t.buildingCardsCounted)
        return {cards(QStringLiteral("buildings"), true, false, t.state)};
    if (code == 2)
        return {projects()};
    if (code >= 3 && code <= 9)
        return {equipment(Classes::Eleven, false, {}, t.state), accessories(Classes::Eleven, {}, t.state)};
    if (code == 10)
        return {cards(QStringLiteral("books"), true, false, t.state), cards(QStringLiteral("relics"), true, false, t.state)};
    if (code == 11)
        return {furniture(false, t.state), cards(QStringLiteral("clothing"), true, false, t.state),
                cards(QStringLiteral("things"), true, false, t.state)};
    return {};   // class 1 (land, unless counted) and codes without a rule: 0
}

QList<SumSource> sixClassRule(int code)
{
    switch (code) {
    case 1:
        return {projects()};
    case 2:
        return {equipment(Classes::Six, true, QStringLiteral("02"))};
    case 3:
        return {furniture(true), equipment(Classes::Six, true, QStringLiteral("03")),
                accessories(Classes::Six, QStringLiteral("03"))};
    case 4:
        return {cards(QStringLiteral("relics"), true, true)};
    case 5:
        return {cards(QStringLiteral("books"), true, true)};
    case 6:
        return {cards(QStringLiteral("clothing"), false), cards(QStringLiteral("things"), false)};
    default:
        return {};
    }
}

UnacceptedDefinition elevenClassTable(const CardStateTable &t)
{
    return {QStringLiteral("classify11"), QStringLiteral("gz16tj"), [t](int code) { return elevenClassRule(code, t); },
            unclassified(Classes::Eleven, twoDigitCodes(3, 9), twoDigitCodes(3, 9), false, t.state),
            Rounding::QuantitiesAndValues, TotalQuantities::None};
}

const UnacceptedDefinition &elevenClassChanges()
{
    static const UnacceptedDefinition d{QStringLiteral("classify11"), QStringLiteral("gz16zj"),
                                        [](int code) { return elevenClassRule(code, UnacceptedTable()); },
                                        unclassified(Classes::Eleven, twoDigitCodes(3, 9), twoDigitCodes(3, 9), false),
                                        Rounding::ValuesOnly, TotalQuantities::Zero};
    return d;
}

const UnacceptedDefinition &sixClassChanges()
{
    // accessories count with class 3 alone
    static const UnacceptedDefinition d{QStringLiteral("classify6"), QStringLiteral("gz6zj"), sixClassRule,
                                        unclassified(Classes::Six, {QStringLiteral("02"), QStringLiteral("03")},
                                                     {QStringLiteral("03")}, true),
                                        Rounding::QuantitiesAndValues, TotalQuantities::Null};
    return d;
}

// ---------------------------------------------------------------- the run

struct Figures {
    double quantity = 0;
    double value = 0;
    bool any = false;   // some row counted

    Figures &operator+=(const Figures &o)
    {
        quantity += o.quantity;
        value += o.value;
        any = any || o.any;
        return *this;
    }
};

struct Dates {
    QString first;    // the cut-off date, or the start of the period
    QString second;   // the end of the period
};

SqlCondition windowCondition(Window w, const Dates &dates)
{
    switch (w) {
    case Window::AsOf:
        return {QStringLiteral(" and optiondate<=?"), {dates.first}};
    case Window::Opening:
        return {QStringLiteral(" and optiondate<?"), {dates.first}};
    case Window::Additions:
        break;
    }
    return {QStringLiteral(" and optiondate>=? and optiondate<=?"), {dates.first, dates.second}};
}

// Where the sums are read, and the statements read kept in order when asked for.
struct Reader {
    const db::Database &db;
    QList<ListQuery> *read = nullptr;
};

// One aggregate row of a table: the sums (NULL over no rows counts as 0) and whether any row counted.
Figures sumOf(const Reader &reader, const QString &table, const QString &quantity, const QString &value,
              const SqlCondition &where)
{
    const QString sql = QStringLiteral("select count(*) as n, %1 as sl, %2 as je from %3 where 1=1")
                            .arg(quantity.isEmpty() ? QStringLiteral("0") : QStringLiteral("sum(%1)").arg(quantity),
                                 value.isEmpty() ? QStringLiteral("0") : QStringLiteral("sum(%1)").arg(value), table)
        + where.text;
    if (reader.read)
        reader.read->append({sql, where.params});
    const QVariantMap row = reader.db.row(sql, where.params);
    return {row.value(QStringLiteral("sl")).toDouble(), row.value(QStringLiteral("je")).toDouble(),
            row.value(QStringLiteral("n")).toInt() > 0};
}

Figures sumSources(const Reader &reader, const QList<SumSource> &sources, const QString &classCode, Window w,
                   const Dates &dates, const SqlCondition &units)
{
    Figures figures;
    for (const SumSource &s : sources) {
        SqlCondition where{s.condition, {}};
        if (!s.classColumn.isEmpty())
            where += SqlCondition{QStringLiteral(" and %1=?").arg(s.classColumn), {classCode}};
        where += windowCondition(w, dates);
        where += units;
        Figures f = sumOf(reader, s.table, s.quantityOf(w), s.valueOf(w), where);
        if (s.wholeQuantity)
            f.quantity = std::round(f.quantity);
        figures += f;
    }
    return figures;
}

struct ClassRow {
    QString classify;   // the class code as the class table holds it; "其他" for the row of that name
    QString name;
    Figures first;      // as of the date, or the opening balance
    Figures added;      // additions in the period
};

// Every class of the definition's class table in code order, then "其他" when any card falls
// outside the classes.
QList<ClassRow> classRows(const Reader &reader, const UnacceptedDefinition &d, const QList<Window> &windows,
                          const Dates &dates, const SqlCondition &units)
{
    const auto figuresOf = [&](const QList<SumSource> &sources, const QString &code, ClassRow &row) {
        row.first = sumSources(reader, sources, code, windows.at(0), dates, units);
        if (windows.size() > 1)
            row.added = sumSources(reader, sources, code, windows.at(1), dates, units);
    };
    QList<ClassRow> rows;
    const QString classes = QStringLiteral("select code, name from %1 order by code").arg(d.classTable);
    if (reader.read)
        reader.read->append({classes, {}});
    for (const QVariantMap &c : reader.db.rows(classes)) {
        const QString code = c.value(QStringLiteral("code")).toString().trimmed();
        ClassRow row{code, c.value(QStringLiteral("name")).toString(), {}, {}};
        figuresOf(d.rule(code.toInt()), QStringLiteral("%1").arg(code.toInt(), 2, 10, QLatin1Char('0')), row);
        rows << row;
    }
    // a key of its own, apart from the total row's empty one
    ClassRow other{OtherClassName(), OtherClassName(), {}, {}};
    figuresOf(d.others, QString(), other);
    if (other.first.any || other.added.any)
        rows << other;
    return rows;
}

double fen(double value)
{
    return RoundTo(value, 2);
}

// The rows of an increase/decrease table (gz16zj, gz6zj), the total row last.
QList<QVariantMap> changeRows(const UnacceptedDefinition &d, const QList<ClassRow> &rows)
{
    const bool roundQuantities = d.rounding == Rounding::QuantitiesAndValues;
    const auto quantity = [roundQuantities](double q) { return roundQuantities ? fen(q) : q; };
    QList<QVariantMap> out;
    double start = 0, add = 0;
    for (const ClassRow &r : rows) {
        out << QVariantMap{{QStringLiteral("classify"), r.classify},
                           {QStringLiteral("name"), r.name},
                           {QStringLiteral("startnum"), quantity(r.first.quantity)},
                           {QStringLiteral("starttotal"), fen(r.first.value)},
                           {QStringLiteral("addnum"), quantity(r.added.quantity)},
                           {QStringLiteral("addtotal"), fen(r.added.value)},
                           {QStringLiteral("subnum"), 0.0},
                           {QStringLiteral("subtotal"), 0.0},
                           {QStringLiteral("endnum"), quantity(r.first.quantity + r.added.quantity)},
                           {QStringLiteral("endtotal"), fen(r.first.value + r.added.value)}};
        start += r.first.value;
        add += r.added.value;
    }
    const QVariant totalQuantity = d.totalRow == TotalQuantities::Null ? QVariant(QMetaType::fromType<double>()) : QVariant(0.0);
    out << QVariantMap{{QStringLiteral("classify"), QString()},
                       {QStringLiteral("name"), TotalRowName()},
                       {QStringLiteral("startnum"), totalQuantity},
                       {QStringLiteral("starttotal"), fen(start)},
                       {QStringLiteral("addnum"), totalQuantity},
                       {QStringLiteral("addtotal"), fen(add)},
                       {QStringLiteral("subnum"), totalQuantity},
                       {QStringLiteral("subtotal"), 0.0},
                       {QStringLiteral("endnum"), totalQuantity},
                       {QStringLiteral("endtotal"), fen(start + add)}};
    return out;
}


// The chosen units that lie in the scope; refused before anything is read when none was chosen.
SqlCondition chosenUnits(const UnitScope &scope, const QStringList &units)
{
    if (units.isEmpty())
        throw Refusal(NoUnitChosenText());
    return InListCondition(QStringLiteral("dwbm"), scope.within(units));
}

QString checkedDate(const QString &text, const char *field, const QString &caption)
{
    return CheckedDate(text, {QString::fromLatin1(field), caption}, EmptyDate::Refused);
}

// ---------------------------------------------------------------- the printed tables

}  // namespace

}  // namespace unaccepted


QString NoUnitChosenText()
{
    using namespace unaccepted;
    return QStringLiteral("请先选择单位");
}

QString OtherClassName()
{
    using namespace unaccepted;
    return QStringLiteral("其他");
}

QString TotalRowName()
{
    using namespace unaccepted;
    return QStringLiteral("合  计");
}

CardStateTable UnacceptedTable()
{
    using namespace unaccepted;
    return {kUnaccepted, false, QStringLiteral("未验收资产十一类统计表")};
}

ChosenUnits ChooseUnits(const db::Database &db, const Session &session, const UnitScope &scope, const QString &unitCode)
{
    using namespace unaccepted;
    ChosenUnits chosen;
    const QString code = unitCode.trimmed();
    if (code.isEmpty())
        return chosen;
    chosen.codes = scope.within({code});
    for (const QString &below : scope.within(SubUnitCodes(db, session, code))) {
        if (chosen.codes.contains(below))
            continue;
        chosen.codes << below;
        chosen.items << below + QLatin1Char('.') + UnitNameOf(db, below);
    }
    return chosen;
}

double RunElevenClassTable(const db::Database &db, const Session &session, const UnitScope &scope,
                           const QStringList &units, const QString &asOf, ScratchRun &run, const CardStateTable &counted)
{
    using namespace unaccepted;
    const SqlCondition unitCondition = chosenUnits(scope, units);
    const Dates dates{checkedDate(asOf, "optiondate", QStringLiteral("截止时间")), {}};
    // the sums and the rows written of one state of the cards (and on SQLite one lock for them all)
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const QList<ClassRow> rows = classRows({db}, elevenClassTable(counted), {Window::AsOf}, dates, unitCondition);
    QList<QVariantMap> written;
    double total = 0;
    for (const ClassRow &r : rows) {
        written << QVariantMap{{QStringLiteral("classify"), r.classify},  {QStringLiteral("code"), QString()},
                               {QStringLiteral("name"), r.name},          {QStringLiteral("specify"), QString()},
                               {QStringLiteral("price"), fen(r.first.quantity)}, {QStringLiteral("num"), 0.0},
                               {QStringLiteral("total"), fen(r.first.value)}};
        // the total under the table is the sum of the rows as printed
        total += fen(r.first.value);
    }
    statistics::WriteResultRun(db, session, QStringLiteral("gz16tj"), written, run);
    transaction.commit();
    return fen(total);
}

void RunElevenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                           const QStringList &units, const QString &startDate, const QString &endDate, ScratchRun &run)
{
    using namespace unaccepted;
    const SqlCondition unitCondition = chosenUnits(scope, units);
    const Dates dates{checkedDate(startDate, "startdate", QStringLiteral("起始时间")),
                      checkedDate(endDate, "enddate", QStringLiteral("终止时间"))};
    const UnacceptedDefinition &d = elevenClassChanges();
    db::Transaction transaction(db, db::TransactionStart::Writing);   // (as the table above)
    statistics::WriteResultRun(db, session, d.resultTable,
             changeRows(d, classRows({db}, d, {Window::Opening, Window::Additions}, dates, unitCondition)), run);
    transaction.commit();
}

void RunSixClassChanges(const db::Database &db, const Session &session, const UnitScope &scope, const QString &startDate,
                        const QString &endDate, ScratchRun &run)
{
    using namespace unaccepted;
    const Dates dates{checkedDate(startDate, "startdate", QStringLiteral("起始时间")),
                      checkedDate(endDate, "enddate", QStringLiteral("终止时间"))};
    const UnacceptedDefinition &d = sixClassChanges();
    db::Transaction transaction(db, db::TransactionStart::Writing);   // (as the tables above)
    // every unit of the scope, projects not yet stamped with a unit included
    statistics::WriteResultRun(db, session, d.resultTable,
             changeRows(d, classRows({db}, d, {Window::Opening, Window::Additions}, dates, scope.conditionWithUnstamped())),
             run);
    transaction.commit();
}

const statistics::DistributionDefinition &UnacceptedDistribution()
{
    using namespace unaccepted;
    static const statistics::DistributionDefinition definition = [] {
        const auto part = [](const char *q, const char *v, const QString &kind) {
            return statistics::KindPart(QString::fromLatin1(q), QString::fromLatin1(v), kind, CardSet::Unaccepted);
        };
        // equipment in state 5 too
        statistics::DistributionPart equipment = part("yqsl", "yqje", QStringLiteral("equipment"));
        equipment.condition = QStringLiteral(" and %1 in ('%2','5')").arg(KindOf(QStringLiteral("equipment")).stateColumn, kUnaccepted);
        statistics::DistributionDefinition d;
        d.parts = {
            equipment,
            part("yqsl", "yqje", QStringLiteral("accessories")),
            part("jjsl", "jjje", QStringLiteral("furniture")),
            UnfinishedProjectsPart(),
            part("tssl", "tsje", QStringLiteral("books")),
        };
        // counted once, on the row of the unit "00000", over every unit of the scope
        d.otherAssets = {
            part("tdsl", "tdje", QStringLiteral("land")),
            part("sxsl", "sxje", QStringLiteral("things")),
            part("bfsl", "bfje", QStringLiteral("clothing")),
            part("wwsl", "wwje", QStringLiteral("relics")),
        };
        d.wholeOnUnit00000 = true;
        return d;
    }();
    return definition;
}

statistics::DistributionPart UnfinishedProjectsPart()
{
    using namespace unaccepted;
    const SumSource p = projects();
    return {QStringLiteral("fwsl"), QStringLiteral("fwje"), p.table, p.quantity, p.value, p.condition};
}

void RunUnitDistribution(const db::Database &db, const Session &session, const UnitScope &scope, ScratchRun &run)
{
    statistics::RunUnitDistribution(db, session, scope, UnacceptedDistribution(), run);
}

QList<ListQuery> ElevenClassStatements(const db::Database &db, const UnitScope &scope, const QStringList &units,
                                       const QString &asOf, const CardStateTable &counted)
{
    using namespace unaccepted;
    QList<ListQuery> read;
    classRows({db, &read}, elevenClassTable(counted), {Window::AsOf}, {asOf, {}}, chosenUnits(scope, units));
    return read;
}

QList<ListQuery> ElevenClassChangeStatements(const db::Database &db, const UnitScope &scope, const QStringList &units,
                                             const QString &startDate, const QString &endDate)
{
    using namespace unaccepted;
    QList<ListQuery> read;
    classRows({db, &read}, elevenClassChanges(), {Window::Opening, Window::Additions}, {startDate, endDate},
              chosenUnits(scope, units));
    return read;
}

ListQuery ElevenClassList(const ScratchRun &run)
{
    using namespace unaccepted;
    return RunRowsList(run, statistics::ElevenClassFields());
}

ListQuery ChangesList(const ScratchRun &run)
{
    using namespace unaccepted;
    return RunRowsList(run, statistics::IncreaseDecreaseFields());
}

ListQuery DistributionList(const ScratchRun &run)
{
    return statistics::DistributionList(run);
}

report::LaidOutDocument ElevenClassDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode, double total,
                                            const QString &title)
{
    using namespace unaccepted;
    using report::Element;
    report::ReportLayout layout = statistics::HoldingsTableLayout(
        title, PrintedUnitOf(db, unitCode).line(), {QPageSize::A4, QPageLayout::Portrait});
    const double fontSize = report::TableDesign().fontSize;
    const double width = layout.paper.contentWidth();
    const double y = layout.summary.height - 8;
    layout.summary.add(Element::label({width - 95, y, 25, 7}, QStringLiteral("合   计：")).withFont(fontSize));
    Element sum = Element::label({width - 70, y, 70, 7}, NumberText(total)).withFont(fontSize);
    layout.summary.add(sum.aligned(Qt::AlignRight | Qt::AlignVCenter));
    const QStringList fields = statistics::ElevenClassFields();
    return report::layoutReport(layout, report::ReportTable::fromMaps(ElevenClassList(run).rows(db), fields));
}

report::LaidOutDocument ChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                        const QString &startDate, const QString &endDate, bool sixClasses)
{
    using namespace unaccepted;
    const QString title = sixClasses ? QStringLiteral("未验收资产六类增减表") : QStringLiteral("未验收资产十一类增减表");
    const QString period = statistics::PeriodLine(startDate, endDate);
    const QStringList fields = statistics::IncreaseDecreaseFields();
    const statistics::ClassTablePaper paper{sixClasses ? QPageSize::A3 : QPageSize::A4, QPageLayout::Portrait};
    return report::layoutReport(statistics::ChangesTableLayout(title, PrintedUnitOf(db, unitCode).line(), period, paper),
                                report::ReportTable::fromMaps(ChangesList(run).rows(db), fields));
}

report::LaidOutDocument DistributionDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode)
{
    return statistics::DistributionDocument(db, run, unitCode, QStringLiteral("未验收资产部门分布情况表"));
}

}  // namespace quorin::intangible
