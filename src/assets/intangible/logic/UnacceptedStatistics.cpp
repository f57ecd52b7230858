#include "assets/intangible/logic/UnacceptedStatistics.h"

#include <cmath>
#include <functional>
#include <optional>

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

const QString kSignUnaccepted = QStringLiteral(" and sign='4'");
const QString kStateUnaccepted = QStringLiteral(" and state='4'");
// a project without a state has not been turned into property either
const QString kProjectUnaccepted = QStringLiteral(" and isnull(state,'')<>'已转为财产'");

SumSource projects()
{
    return {QStringLiteral("zjgc"), kProjectUnaccepted, {}, QStringLiteral("fundbuildarea"), QStringLiteral("budgetsum"), {}, {}};
}

SumSource equipment(const QString &classColumn, bool whole)
{
    SumSource s{QStringLiteral("apparatus"), kSignUnaccepted, classColumn, QStringLiteral("num"), QStringLiteral("price"), {}, {}};
    s.wholeQuantity = whole;
    return s;
}

// accessories add value only
SumSource accessories(const QString &classColumn)
{
    return {QStringLiteral("accessory"), kSignUnaccepted, classColumn, {}, QStringLiteral("price"), {}, {}};
}

SumSource furniture(bool whole)
{
    SumSource s{QStringLiteral("fitment"), kSignUnaccepted, {}, QStringLiteral("num"), QStringLiteral("price"),
                QStringLiteral("startnum"), QStringLiteral("startprice")};
    s.wholeQuantity = whole;
    return s;
}

// books, relics and clothing: additions count the registered figures
SumSource stock(const QString &table, bool withQuantity, bool whole)
{
    SumSource s{table, kStateUnaccepted, {}, withQuantity ? QStringLiteral("num") : QString(), QStringLiteral("total"),
                withQuantity ? QStringLiteral("kc_num") : QString(), QStringLiteral("kc_total")};
    s.wholeQuantity = whole;
    return s;
}

SumSource animalsAndPlants(bool withQuantity)
{
    return {QStringLiteral("things"), kStateUnaccepted, {}, withQuantity ? QStringLiteral("num") : QString(),
            QStringLiteral("total"), {}, {}};
}

// Equipment (and accessories) whose class is none of the codes.
QList<SumSource> unclassified(const QString &classColumn, const QStringList &equipmentCodes, const QStringList &accessoryCodes,
                              bool whole)
{
    const auto notIn = [&classColumn](const QStringList &codes) {
        return QStringLiteral(" and isnull(%1,'') not in ('%2')").arg(classColumn, codes.join(QStringLiteral("','")));
    };
    SumSource items = equipment({}, whole);
    items.condition += notIn(equipmentCodes);
    SumSource parts = accessories({});
    parts.condition += notIn(accessoryCodes);
    return {items, parts};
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

QList<SumSource> elevenClassRule(int code)
{
    if (code == 2)
        return {projects()};
    if (code >= 3 && code <= 9)
        return {equipment(QStringLiteral("class11"), false), accessories(QStringLiteral("class11"))};
    if (code == 10)
        return {stock(QStringLiteral("books"), true, false), stock(QStringLiteral("relic"), true, false)};
    if (code == 11)
        return {furniture(false), stock(QStringLiteral("clothing"), true, false), animalsAndPlants(true)};
    return {};   // class 1 (land) and codes without a rule: 0
}

QList<SumSource> sixClassRule(int code)
{
    switch (code) {
    case 1:
        return {projects()};
    case 2: {
        SumSource s = equipment({}, true);
        s.condition += QStringLiteral(" and class6='02'");
        return {s};
    }
    case 3: {
        SumSource items = equipment({}, true);
        items.condition += QStringLiteral(" and class6='03'");
        SumSource parts = accessories({});
        parts.condition += QStringLiteral(" and class6='03'");
        return {furniture(true), items, parts};
    }
    case 4:
        return {stock(QStringLiteral("relic"), true, true)};
    case 5:
        return {stock(QStringLiteral("books"), true, true)};
    case 6:
        return {stock(QStringLiteral("clothing"), false, false), animalsAndPlants(false)};
    default:
        return {};
    }
}

const UnacceptedDefinition &elevenClassTable()
{
    static const UnacceptedDefinition d{QStringLiteral("classify11"), QStringLiteral("gz16tj"), elevenClassRule,
                                        unclassified(QStringLiteral("class11"), twoDigitCodes(3, 9), twoDigitCodes(3, 9), false),
                                        Rounding::QuantitiesAndValues, TotalQuantities::None};
    return d;
}

const UnacceptedDefinition &elevenClassChanges()
{
    static const UnacceptedDefinition d{QStringLiteral("classify11"), QStringLiteral("gz16zj"), elevenClassRule,
                                        unclassified(QStringLiteral("class11"), twoDigitCodes(3, 9), twoDigitCodes(3, 9), false),
                                        Rounding::ValuesOnly, TotalQuantities::Zero};
    return d;
}

const UnacceptedDefinition &sixClassChanges()
{
    // accessories count with class 3 alone
    static const UnacceptedDefinition d{QStringLiteral("classify6"), QStringLiteral("gz6zj"), sixClassRule,
                                        unclassified(QStringLiteral("class6"), {QStringLiteral("02"), QStringLiteral("03")},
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
    QString classify;   // the class code as the class table holds it; empty for "其他"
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
    ClassRow other{QString(), OtherClassName(), {}, {}};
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
                           const QStringList &units, const QString &asOf, ScratchRun &run)
{
    using namespace unaccepted;
    const SqlCondition unitCondition = chosenUnits(scope, units);
    const Dates dates{checkedDate(asOf, "optiondate", QStringLiteral("截止时间")), {}};
    const QList<ClassRow> rows = classRows({db}, elevenClassTable(), {Window::AsOf}, dates, unitCondition);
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
    statistics::WriteResultRun(db, session, d.resultTable,
             changeRows(d, classRows({db}, d, {Window::Opening, Window::Additions}, dates, unitCondition)), run);
}

void RunSixClassChanges(const db::Database &db, const Session &session, const UnitScope &scope, const QString &startDate,
                        const QString &endDate, ScratchRun &run)
{
    using namespace unaccepted;
    const Dates dates{checkedDate(startDate, "startdate", QStringLiteral("起始时间")),
                      checkedDate(endDate, "enddate", QStringLiteral("终止时间"))};
    const UnacceptedDefinition &d = sixClassChanges();
    // every unit of the scope, projects not yet stamped with a unit included
    statistics::WriteResultRun(db, session, d.resultTable,
             changeRows(d, classRows({db}, d, {Window::Opening, Window::Additions}, dates, scope.conditionWithUnstamped())),
             run);
}

void RunUnitDistribution(const db::Database &db, const Session &session, const UnitScope &scope, ScratchRun &run)
{
    using namespace unaccepted;
    // the thresholds of equipment (and accessories) and of furniture; none without a base row
    const QList<QVariantMap> base = db.rows(QStringLiteral("select base, base1 from base"));
    const double equipmentBase = base.isEmpty() ? 0 : base.first().value(QStringLiteral("base")).toDouble();
    const double furnitureBase = base.isEmpty() ? 0 : base.first().value(QStringLiteral("base1")).toDouble();
    const SqlCondition units = scope.condition(QStringLiteral("dwdm"));

    struct Part {
        const char *quantity;   // the columns of bmb
        const char *value;
        QString table;
        QString sums;           // "<quantity> as sl, <value> as je"
        QString condition;
        std::optional<double> threshold;
    };
    const QList<Part> ownParts{
        {"yqsl", "yqje", QStringLiteral("apparatus"), QStringLiteral("sum(num) as sl, sum(price) as je"),
         QStringLiteral(" and price>=? and (sign='4' or sign='5')"), equipmentBase},
        {"yqsl", "yqje", QStringLiteral("accessory"), QStringLiteral("0 as sl, sum(price) as je"),
         QStringLiteral(" and price>=? and sign='4'"), equipmentBase},
        {"jjsl", "jjje", QStringLiteral("fitment"), QStringLiteral("sum(num) as sl, sum(price) as je"),
         QStringLiteral(" and price>=? and sign='4'"), furnitureBase},
        {"fwsl", "fwje", QStringLiteral("zjgc"), QStringLiteral("sum(fundbuildarea) as sl, sum(budgetsum) as je"),
         kProjectUnaccepted, std::nullopt},
        {"tssl", "tsje", QStringLiteral("books"), QStringLiteral("sum(num) as sl, sum(total) as je"), kStateUnaccepted,
         std::nullopt},
    };
    // counted once, on the row of the unit "00000", over every unit of the scope
    const QList<Part> wholeParts{
        {"tdsl", "tdje", QStringLiteral("earth"), QStringLiteral("sum(area) as sl, sum(total) as je"), kStateUnaccepted, std::nullopt},
        {"sxsl", "sxje", QStringLiteral("things"), QStringLiteral("sum(num) as sl, sum(total) as je"), kStateUnaccepted, std::nullopt},
        {"bfsl", "bfje", QStringLiteral("clothing"), QStringLiteral("sum(num) as sl, sum(total) as je"), kStateUnaccepted,
         std::nullopt},
        {"wwsl", "wwje", QStringLiteral("relic"), QStringLiteral("sum(num) as sl, sum(total) as je"), kStateUnaccepted, std::nullopt},
    };
    const auto add = [&db](QVariantMap &row, const Part &part, const SqlCondition &unit) {
        SqlCondition where{part.condition, {}};
        if (part.threshold)
            where.params << *part.threshold;
        where += unit;
        const QVariantMap sums = db.row(QStringLiteral("select ") + part.sums + QStringLiteral(" from ") + part.table
                                            + QStringLiteral(" where 1=1") + where.text,
                                        where.params);
        const QString q = QString::fromLatin1(part.quantity), v = QString::fromLatin1(part.value);
        row[q] = row.value(q).toDouble() + sums.value(QStringLiteral("sl")).toDouble();
        row[v] = row.value(v).toDouble() + sums.value(QStringLiteral("je")).toDouble();
    };

    QList<QVariantMap> written;
    const QStringList figures = statistics::DistributionFields().mid(2, 16);
    for (const QVariantMap &unit : db.rows(QStringLiteral("select dwdm, a1 from hzfmb where 1=1") + units.text
                                               + QStringLiteral(" order by xx_1, shenh, dwdm"),
                                           units.params)) {
        const QString code = unit.value(QStringLiteral("dwdm")).toString().trimmed();
        QVariantMap row{{QStringLiteral("name"), unit.value(QStringLiteral("a1")).toString()}, {QStringLiteral("dwbm"), code}};
        for (const QString &f : figures)
            row[f] = 0.0;
        // a unit's own rows: its code compared whole, as every unit code is
        for (const Part &part : ownParts)
            add(row, part, SqlCondition{QStringLiteral(" and dwbm=?"), {code}});
        if (code == QStringLiteral("00000"))
            for (const Part &part : wholeParts)
                add(row, part, scope.conditionWithUnstamped());
        double total = 0;
        for (int i = 1; i < figures.size(); i += 2)
            total += row.value(figures.at(i)).toDouble();
        row[QStringLiteral("hj")] = total;
        written << row;
    }
    statistics::WriteResultRun(db, session, QStringLiteral("bmb"), written, run);
}

QList<ListQuery> ElevenClassStatements(const db::Database &db, const UnitScope &scope, const QStringList &units,
                                       const QString &asOf)
{
    using namespace unaccepted;
    QList<ListQuery> read;
    classRows({db, &read}, elevenClassTable(), {Window::AsOf}, {asOf, {}}, chosenUnits(scope, units));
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
    using namespace unaccepted;
    return RunRowsList(run, statistics::DistributionFields());
}

report::LaidOutDocument ElevenClassDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode, double total)
{
    using namespace unaccepted;
    using report::Element;
    report::ReportLayout layout = statistics::HoldingsTableLayout(
        QStringLiteral("未验收资产十一类统计表"), PrintedUnitOf(db, unitCode).line(), {QPageSize::A4, QPageLayout::Portrait});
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
    using namespace unaccepted;
    report::TableDesign design;
    design.title = QStringLiteral("未验收资产部门分布情况表");
    design.unitLeft = PrintedUnitOf(db, unitCode).line();
    // a page 420 mm wide and 297 mm long, 10 mm margins
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Landscape;
    design.paper.margins = {10, 10, 10, 10};
    const QStringList heads{QStringLiteral("序号"),     QStringLiteral("部门"),         QStringLiteral("设备数量"),
                            QStringLiteral("设备金额"), QStringLiteral("家具数量"),     QStringLiteral("家具金额"),
                            QStringLiteral("房屋建筑面积"), QStringLiteral("房屋总造价"), QStringLiteral("图书数量"),
                            QStringLiteral("图书金额"), QStringLiteral("土地数量"),     QStringLiteral("土地金额"),
                            QStringLiteral("牲畜数量"), QStringLiteral("牲畜金额"),     QStringLiteral("被服数量"),
                            QStringLiteral("被服金额"), QStringLiteral("文物数量"),     QStringLiteral("文物金额"),
                            QStringLiteral("合计金额")};
    const QStringList fields = statistics::DistributionFields();
    const double width = design.paper.contentWidth();
    const double figureWidth = (width - 10 - 40) / 17;
    for (int i = 0; i < fields.size(); ++i) {
        const double w = i == 0 ? 10 : i == 1 ? 40 : figureWidth;
        design.columns << report::tableColumn(heads.at(i), fields.at(i), w, i < 2 ? Qt::AlignLeft : Qt::AlignRight,
                                              i == 0 ? 0 : i == 1 ? -1 : 2);
    }
    design.fontSize = 8;
    design.footerLeft = QStringLiteral("第.{page}.页");
    design.footerCenter.clear();
    design.footerRight = QStringLiteral("打印时间：{date}");
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(DistributionList(run).rows(db), fields));
}

}  // namespace quorin::intangible
