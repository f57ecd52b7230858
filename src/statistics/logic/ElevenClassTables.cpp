/*
 * Maps the eleven asset classes to the card sources that make them up and builds two tables on
 * that mapping: holdings at a date (gz16tj) and changes over a period. Rows are computed through
 * Rules in a reading transaction and then written as a result run, from which the lists, the chart
 * bars and the printed pages are read. changeRows serves class change tables in general, steered
 * by a ClassChangesDefinition, and also fills the yearly per-unit table gz11zj. Throughout, source
 * lists and result figures are matched by position, with the sources of "其他" last.
 */
#include "statistics/logic/ElevenClassTables.h"

#include <algorithm>
#include <cmath>

#include "core/data/FieldChecks.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrades.h"
#include "core/util/Decimal.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "statistics/logic/ClassTablePrints.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::statistics {

namespace {

// The column by which equipment and accessories are divided among the classes; the remaining
// sources belong to a class as a whole.
const QString kEquipmentClasses = QStringLiteral("class11");

// Gives the form the class filter compares with: 3 becomes "03", 10 stays "10".
QString twoDigits(int code)
{
    return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
}

// The false makes the filter take the listed codes; ElevenClassOtherSources passes true to take
// the cards outside its list. Accessories follow the same filter as equipment, so both land in the
// same row.
QList<SourceOf> equipmentOf(const QString &code)
{
    const ClassFilter classes{kEquipmentClasses, {code}, false};
    return {{QStringLiteral("equipment"), classes}, {QStringLiteral("accessories"), classes}};
}

// A class of the table and its sources.
struct ClassOfTable {
    QString classify;
    QString name;
    QList<SourceOf> sources;
};

// A code that classify11 holds twice gives two entries, and a code outside 1 to 11 gives an entry
// without sources. With record set, the statement is noted as well as run.
QList<ClassOfTable> classesOf(const db::Database &db, QList<ListQuery> *record = nullptr)
{
    QList<ClassOfTable> classes;
    const QString sql = QStringLiteral("select code, name from classify11 order by code");
    if (record)
        record->append({sql, {}});
    for (const QVariantMap &row : db.rows(sql)) {
        const QString code = row.value(QStringLiteral("code")).toString().trimmed();
        classes.append({code, row.value(QStringLiteral("name")).toString().trimmed(), ElevenClassSources(code.toInt())});
    }
    return classes;
}

// Quantity or amount alone is enough: a figure of 0 pieces and 50 yuan holds something. Anything
// that rounds to 0 at six places, such as 0.0000004, counts as nothing.
bool holdsSomething(const Figures &f)
{
    return RoundTo(f.quantity, 6) != 0 || RoundTo(f.amount, 6) != 0;
}

// Applied when a figure is stored or returned, not while summing: 12.346 becomes 12.35.
double fen(double value)
{
    return RoundTo(value, 2);
}

// Empty dates are refused for every table that goes through here; field and caption tell
// CheckedDate which input is meant.
QString checkedDate(const QString &text, const char *field, const QString &caption)
{
    return CheckedDate(text, {QString::fromLatin1(field), caption}, EmptyDate::Refused);
}

// nd receives the date exactly as passed, a full date for the result runs. gz11zj stores a year in
// its nd and so does not take these values.
QVariantMap stamps(const OwnUnitCover &own, const QString &date)
{
    return {{QStringLiteral("dwbm"), SqlText(own.code)},
            {QStringLiteral("dwname"), SqlText(own.name)},
            {QStringLiteral("updwdm"), SqlText(own.upperCode)},
            {QStringLiteral("nd"), date}};
}


// The holdings of every class, then of "其他" when it holds something.
struct Holding {
    QString classify;
    QString name;
    Figures held;
};

// One call sums all the rows together, and its result is matched by index: held.at(i) belongs to
// classes.at(i), and the last entry to "其他". That last source list is appended even if classify11
// is empty, so constLast() has something to return.
QList<Holding> holdings(const db::Database &db, const Rules &rules, const QString &asOf, QList<ListQuery> *record = nullptr)
{
    const QList<ClassOfTable> classes = classesOf(db, record);
    QList<QList<SourceOf>> sources;
    for (const ClassOfTable &c : classes)
        sources << c.sources;
    sources << ElevenClassOtherSources();
    const QList<Figures> held = rules.heldAtEach(sources, asOf);
    QList<Holding> rows;
    for (int i = 0; i < classes.size(); ++i)
        rows.append({classes.at(i).classify, classes.at(i).name, held.at(i)});
    // The row appears when equipment or accessories fall outside classes 03 to 10, so that the
    // total still covers them.
    if (holdsSomething(held.constLast()))
        rows.append({OtherClassRowKey(), OtherClassRowName(), held.constLast()});
    return rows;
}

}  // namespace

// Written with one space, where ChangesTotalName has two. HoldingsBars finds the total row by
// comparing this exact text, so the two are not interchangeable.
QString HoldingsTotalName()
{
    return QStringLiteral("合 计");
}

QString ChangesTotalName()
{
    return QStringLiteral("合  计");
}

QString OtherClassRowName()
{
    return QStringLiteral("其他");
}

// Stored in the classify column in place of a code. It is not a number, so toInt() on it gives 0,
// which matches no class.
QString OtherClassRowKey()
{
    return QStringLiteral("其他");
}

// Classes 3 to 9 are parts of the equipment and accessories, told apart by class11. Class 10
// combines whole sources (books, relics) with the equipment coded "10"; the other classes take
// their sources unfiltered.
QList<SourceOf> ElevenClassSources(int code)
{
    if (code == 1)
        return {{QStringLiteral("land"), {}}};
    if (code == 2)
        return {{QStringLiteral("buildings"), {}}, {QStringLiteral("expansions"), {}}};
    if (code >= 3 && code <= 9)
        return equipmentOf(twoDigits(code));
    if (code == 10)
        return QList<SourceOf>{{QStringLiteral("books"), {}}, {QStringLiteral("relics"), {}}} + equipmentOf(twoDigits(code));
    if (code == 11)
        return {{QStringLiteral("furniture"), {}}, {QStringLiteral("clothing"), {}}, {QStringLiteral("things"), {}}};
    return {};
}

// The complement of the equipment filters above: codes "03" to "10" are excluded, so equipment
// coded "01" or "11" ends up here too. The range has to change together with the one in
// ElevenClassSources, or cards would be counted twice or dropped.
QList<SourceOf> ElevenClassOtherSources()
{
    QStringList codes;
    for (int c = 3; c <= 10; ++c)
        codes << twoDigits(c);
    const ClassFilter others{kEquipmentClasses, codes, true};
    return {{QStringLiteral("equipment"), others}, {QStringLiteral("accessories"), others}};
}

// Takes the first row of fmb; with the table empty, code, name and upper code are all empty.
OwnUnitCover ReadOwnUnitCover(const db::Database &db)
{
    const QList<QVariantMap> rows = db.rows(QStringLiteral("select dwdm, a1, updwdm from fmb"));
    if (rows.isEmpty())
        return {};
    const QVariantMap &row = rows.first();
    return {row.value(QStringLiteral("dwdm")).toString().trimmed(), row.value(QStringLiteral("a1")).toString().trimmed(),
            row.value(QStringLiteral("updwdm")).toString().trimmed()};
}

// The own unit is answered from fmb, another one from hzfmb. A unit that hzfmb lacks keeps its
// code and gets an empty name and upper code, so rows can still be stamped.
OwnUnitCover ReadUnitCover(const db::Database &db, const QString &unitCode)
{
    const OwnUnitCover own = ReadOwnUnitCover(db);
    if (unitCode.trimmed() == own.code)
        return own;
    const QList<QVariantMap> rows =
        db.rows(QStringLiteral("select a1, updwdm from hzfmb where dwdm=?"), {SqlText(unitCode.trimmed())});
    if (rows.isEmpty())
        return {unitCode.trimmed(), {}, {}};
    return {unitCode.trimmed(), rows.first().value(QStringLiteral("a1")).toString().trimmed(),
            rows.first().value(QStringLiteral("updwdm")).toString().trimmed()};
}

QString MissingUpperCodeText()
{
    return QStringLiteral("上级单位编码不能为空，请填写！");
}

double RunElevenClassTable(const db::Database &db, const Session &session, const UnitScope &scope,
                           const UnitChoice &units, const QString &asOf, ScratchRun &run, const HoldingOptions &options)
{
    const QString date = checkedDate(asOf, "optiondate", QStringLiteral("截止时间"));
    const OwnUnitCover own = ReadOwnUnitCover(db);
    Rules rules(db, session, scope, units);
    // Options go in before the first sum, since they affect what the rules count.
    rules.setOptions(options);
    // Declared outside the block because the rows outlive the reading transaction, which is
    // finished before WriteResultRun starts to write.
    QList<Holding> held;
    {
        // the sums read every card of the units counted: in parallel, in a transaction of their own
        db::Transaction reading(db);
        SetUpCardSums(db);
        held = holdings(db, rules, date);
        reading.commit();
    }
    QList<QVariantMap> written;
    // Sums the unrounded amounts: three classes of 0.004 yuan store 0.00 each, while the total
    // stores 0.01.
    double total = 0;
    for (const Holding &h : held) {
        // The quantity goes into price, the field the printed table heads 数量（或面积）; num is 0 in
        // every row.
        QVariantMap row{{QStringLiteral("classify"), h.classify}, {QStringLiteral("code"), QString()},
                        {QStringLiteral("name"), h.name},         {QStringLiteral("specify"), QString()},
                        {QStringLiteral("price"), fen(h.held.quantity)}, {QStringLiteral("num"), 0.0},
                        {QStringLiteral("total"), fen(h.held.amount)}};
        row.insert(stamps(own, date));
        written << row;
        total += h.held.amount;
    }
    QVariantMap totalRow{{QStringLiteral("classify"), QString()}, {QStringLiteral("code"), QString()},
                         {QStringLiteral("name"), HoldingsTotalName()}, {QStringLiteral("specify"), QString()},
                         {QStringLiteral("price"), 0.0},          {QStringLiteral("num"), 0.0},
                         {QStringLiteral("total"), fen(total)}};
    totalRow.insert(stamps(own, date));
    written << totalRow;
    WriteResultRun(db, session, QStringLiteral("gz16tj"), written, run);
    // The same rounding as in the total row, so the caller shows the figure that was stored.
    return fen(total);
}

// Gives each unit the grand total of its own table without writing a run. No holding options are
// set here, so the rules count with their defaults.
QHash<QString, double> ElevenClassTotalsByUnit(const db::Database &db, const Session &session, const UnitScope &scope,
                                               const QStringList &units, const QString &asOf)
{
    const QString date = checkedDate(asOf, "optiondate", QStringLiteral("截止时间"));
    const Rules rules(db, session, scope, UnitChoice::listed(units));
    // The rows of the table itself: the classes classify11 holds, then "其他"; a class the table
    // lacks counts nowhere, a class it holds twice twice, as in the table.
    const QList<ClassOfTable> classes = classesOf(db);
    QList<QList<SourceOf>> rows;
    for (const ClassOfTable &c : classes)
        rows << c.sources;
    rows << ElevenClassOtherSources();
    // With the eleven classes each once, every card of each of their sources counts once (equipment
    // and accessories by class, the class codes of the table or none of them), so the grand total
    // is what those sources hold whatever their class: one row of them, summed by unit alone.
    QList<int> codes;
    // A code that is not a number turns into 0 here, which fails the comparison below and leaves
    // the row by row sum in place.
    for (const ClassOfTable &c : classes)
        codes << c.classify.toInt();
    // Sorted as numbers, so the comparison depends on which codes exist and not on the order
    // classify11 returns them in.
    std::sort(codes.begin(), codes.end());
    if (codes == QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        // Equipment occurs in the rows of classes 3 to 10 and again in "其他"; it is kept once, with
        // an empty filter. The result is a single row of ten sources.
        QList<SourceOf> all;
        for (const QList<SourceOf> &row : rows)
            for (const SourceOf &s : row)
                if (std::none_of(all.begin(), all.end(), [&s](const SourceOf &a) { return a.source == s.source; }))
                    all << SourceOf{s.source, {}};
        rows = {all};
    }
    // The list held for a unit has one entry after the shortcut and one per table row otherwise;
    // the loop below adds up either.
    const QHash<QString, QList<Figures>> held = rules.heldAtEachByUnit(rows, date);
    QHash<QString, double> totals;
    // Runs over the units asked for, not those found: a unit without cards gets an empty list and
    // so a total of 0. The keys are the trimmed codes.
    for (const QString &unit : units) {
        double total = 0;
        for (const Figures &f : held.value(unit.trimmed()))
            total += f.amount;
        totals.insert(unit.trimmed(), fen(total));
    }
    return totals;
}

namespace {

// The rows of the increase/decrease table of [s, e] by the rules, the total row last, stamped.
QList<QVariantMap> changeRows(const db::Database &db, const Rules &rules, const ClassChangesDefinition &definition,
                              const OwnUnitCover &own, const QString &s, const QString &e)
{
    struct Movement {
        QString classify;
        QString name;
        Figures start, added, taken;
        // False stores 0 for the row's quantities; its amounts are unaffected.
        bool quantities = true;
        // True marks a row that is listed but left out of the totals, because its amount is
        // already part of another row.
        bool ofWhich = false;
    };
    // every row's sources (and the sources a scheme row takes the amount of alone), summed together;
    // a row of pieces takes each term of its sources whole (the cards held, those disposed of since,
    // those added, the disposals, ...) before it adds them
    const auto counted = [&definition](const QString &classify, QList<SourceOf> row) {
        // row is a copy, so the flag does not reach the definition's own lists. The callback may
        // be unset and is therefore tested before it is called.
        if (definition.wholeCounts && definition.wholeCounts(classify))
            for (SourceOf &source : row)
                source.classes.wholeCounts = true;
        return row;
    };
    QList<QList<SourceOf>> sources;
    // A scheme row adds two entries, its sources and those counted by amount alone. Three scheme
    // rows fill positions 0 to 5 and "其他" takes 6.
    for (const SchemeRow &r : definition.scheme)
        sources << counted(r.classify, r.sources) << r.amountOnly;
    // A scheme replaces the class table: with scheme rows present no class is read, so one of the
    // two loops over the sources runs empty.
    const QList<QVariantMap> classRows = definition.scheme.isEmpty()
        ? db.rows(QStringLiteral("select code, name from %1 order by code").arg(definition.classTable))
        : QList<QVariantMap>{};
    for (const QVariantMap &c : classRows) {
        const QString code = c.value(QStringLiteral("code")).toString().trimmed();
        sources << counted(code, definition.sources(code.toInt()));
    }
    sources << definition.others;
    // the opening, additions and reductions in one reading of each table
    const Movements sums = rules.movementsEach(sources, {s}, e);
    const auto figuresOf = [&](qsizetype i) {
        return Movement{{}, {}, sums.opening.at(i), sums.additions.constFirst().at(i), sums.reductions.constFirst().at(i)};
    };

    QList<Movement> movements;
    // Walks the figures in the order the sources were appended above. The scheme rows, class rows
    // and "其他" have to keep the same order in both places, or figures slip to the wrong row.
    qsizetype next = 0;
    for (const SchemeRow &r : definition.scheme) {
        Movement m = figuresOf(next++);
        // Of this second entry the amounts are added and the quantities dropped: 10 pieces worth
        // 500 plus an entry of 3 pieces worth 40 give 10 pieces and 540 yuan.
        const Movement amounts = figuresOf(next++);
        m.start.amount += amounts.start.amount;
        m.added.amount += amounts.added.amount;
        m.taken.amount += amounts.taken.amount;
        m.classify = r.classify;
        m.name = r.name;
        m.ofWhich = r.ofWhich;
        movements << m;
    }
    for (const QVariantMap &c : classRows) {
        const QString code = c.value(QStringLiteral("code")).toString().trimmed();
        Movement m = figuresOf(next++);
        m.classify = code;
        m.name = c.value(QStringLiteral("name")).toString().trimmed();
        // Without the callback a class keeps its quantities; likewise it counts in the totals
        // unless outsideTotals says otherwise.
        m.quantities = !definition.withoutQuantities || !definition.withoutQuantities(code.toInt());
        m.ofWhich = definition.outsideTotals && definition.outsideTotals(code.toInt());
        movements << m;
    }
    // next now points at the last entry. Opening, additions and reductions are tested separately,
    // so additions that cancel out with reductions still bring the row.
    Movement other = figuresOf(next);
    if (holdsSomething(other.start) || holdsSomething(other.added) || holdsSomething(other.taken)) {
        other.classify = OtherClassRowKey();
        other.name = OtherClassRowName();
        movements << other;
    }

    // to the hundredth where the table keeps them so; else unrounded, as the cards' figures sum: the
    // cards hold pieces and areas to a millionth at most, so a sum is taken to that place, dropping
    // the binary noise of the engine's float sums below it (9081.199999999999 for 9081.2), and every
    // engine stores the same figure
    const auto quantity = [&definition](const Movement &m, double q) -> QVariant {
        // Comes before the rounding, so it holds for the closing quantity as well.
        if (!m.quantities)
            return 0.0;
        return definition.roundQuantities ? fen(q) : RoundTo(q, 6);
    };
    QList<QVariantMap> written;
    double startTotal = 0, addTotal = 0, subTotal = 0, endTotal = 0;
    for (const Movement &m : movements) {
        // The closing follows from the other three, unrounded: 100 + 30 - 25 = 105.
        Figures closing = m.start;
        closing += m.added;
        closing -= m.taken;
        QVariantMap row{{QStringLiteral("classify"), m.classify},                 {QStringLiteral("name"), m.name},
                        {QStringLiteral("startnum"), quantity(m, m.start.quantity)}, {QStringLiteral("starttotal"), fen(m.start.amount)},
                        {QStringLiteral("addnum"), quantity(m, m.added.quantity)},   {QStringLiteral("addtotal"), fen(m.added.amount)},
                        {QStringLiteral("subnum"), quantity(m, m.taken.quantity)},   {QStringLiteral("subtotal"), fen(m.taken.amount)},
                        {QStringLiteral("endnum"), quantity(m, closing.quantity)},   {QStringLiteral("endtotal"), fen(closing.amount)}};
        row.insert(stamps(own, e));
        written << row;
        // Has to stay after the row is written and before the sums: the row is listed, yet its
        // amounts would otherwise count twice in the total.
        if (m.ofWhich)
            continue;
        startTotal += m.start.amount;
        addTotal += m.added.amount;
        subTotal += m.taken.amount;
        endTotal += closing.amount;
    }
    // A typed null is stored as an empty field, which a reader can tell from a counted 0.
    const QVariant totalQuantity = definition.totalQuantitiesNull ? QVariant(QMetaType::fromType<double>()) : QVariant(0.0);
    QVariantMap totalRow{{QStringLiteral("classify"), QString()},    {QStringLiteral("name"), ChangesTotalName()},
                         {QStringLiteral("startnum"), totalQuantity}, {QStringLiteral("starttotal"), fen(startTotal)},
                         {QStringLiteral("addnum"), totalQuantity},   {QStringLiteral("addtotal"), fen(addTotal)},
                         {QStringLiteral("subnum"), totalQuantity},   {QStringLiteral("subtotal"), fen(subTotal)},
                         {QStringLiteral("endnum"), totalQuantity},   {QStringLiteral("endtotal"), fen(endTotal)}};
    totalRow.insert(stamps(own, e));
    written << totalRow;
    return written;
}

}  // namespace

// Built on the first call and then shared, so the reference stays valid for the rest of the
// program. No scheme is set, so changeRows takes its rows from classify11.
const ClassChangesDefinition &ElevenClassChangesDefinition()
{
    static const ClassChangesDefinition d = [] {
        ClassChangesDefinition def;
        def.classTable = QStringLiteral("classify11");
        def.resultTable = QStringLiteral("gz16zj");
        def.sources = ElevenClassSources;
        def.others = ElevenClassOtherSources();
        // areas and pieces to the hundredth, as the table shows them, so both engines store the
        // same figures
        def.roundQuantities = true;
        return def;
    }();
    return d;
}

void RunClassChanges(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units,
                     const QString &start, const QString &end, const ClassChangesDefinition &definition, ScratchRun &run)
{
    const QString s = checkedDate(start, "startdate", QStringLiteral("起始时间"));
    const QString e = checkedDate(end, "enddate", QStringLiteral("终止时间"));
    // the unit computed names the rows; several units (or the lsh selection): the own unit
    const QStringList counted = scope.within(units.codes);
    const OwnUnitCover own = definition.stampSingleUnit && units.kind == UnitChoice::Kind::Listed && counted.size() == 1
        ? ReadUnitCover(db, counted.first())
        : ReadOwnUnitCover(db);
    Rules rules(db, session, scope, units);
    // The threshold belongs to the table's definition and has to be set before changeRows takes
    // its sums.
    rules.setFurnitureThreshold(definition.furnitureThreshold);
    QList<QVariantMap> rows;
    {
        // the movements read every card of the units counted: in parallel, as the holdings do
        db::Transaction reading(db);
        SetUpCardSums(db);
        rows = changeRows(db, rules, definition, own, s, e);
        reading.commit();
    }
    // Outside the block: the reading transaction is over by the time the run is written.
    WriteResultRun(db, session, definition.resultTable, rows, run);
}

void RunElevenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                           const UnitChoice &units, const QString &start, const QString &end, ScratchRun &run)
{
    RunClassChanges(db, session, scope, units, start, end, ElevenClassChangesDefinition(), run);
}

void DeclareQuickReportElevenClass(db::SchemaRegistry &schema)
{
    // Leaves a table that is already declared as it is, so a second call adds no duplicate table,
    // index or upgrade.
    if (schema.knowsTable(QStringLiteral("gz11zj")))
        return;
    schema.table(QStringLiteral("gz11zj"),
                 QStringLiteral("id:id, xh:i, classify:v10, name:v100, startnum:f, starttotal:f, addnum:f, addtotal:f,"
                                "subnum:f, subtotal:f, endnum:f, endtotal:f, dwbm:v50, nd:v10"),
                 QStringLiteral("statistics"));
    // Serves the delete by dwbm and nd in FillQuickReportElevenClass.
    schema.index(QStringLiteral("gz11zj"), QStringLiteral("ix_gz11zj_dwbm_nd"), {QStringLiteral("dwbm"), QStringLiteral("nd")});
    // a unit's line of a year is stored once, whichever run writes it
    schema.upgrade(QStringLiteral("gz11zj: one line per unit and year"), [](const db::Database &db) {
        db::EnsureUniqueKey(db, QStringLiteral("gz11zj"), {QStringLiteral("dwbm"), QStringLiteral("nd"), QStringLiteral("xh")},
                            QStringLiteral("ux_gz11zj_line"), QStringLiteral("十一类增减表（单位/年度/序号）"));
    }, QStringLiteral("statistics"));
}

int FillQuickReportElevenClass(const db::Database &db, const Session &session, const UnitScope &scope, const QString &start,
                               const QString &end, const std::function<void(int, const QString &)> &progress)
{
    const QString s = checkedDate(start, "startdate", QStringLiteral("起始时间"));
    const QString e = checkedDate(end, "enddate", QStringLiteral("终止时间"));
    // Relies on the date starting with its year: "2023-12-31" gives "2023". Rows are stored under
    // the year of the end date, whatever the start.
    const QString year = e.left(4);
    const SqlCondition visible = scope.condition(QStringLiteral("dwdm"));
    // The placeholder for nd stands before those of the scope's condition, so year has to come
    // first among the parameters.
    const QList<QVariantMap> units =
        db.rows(QStringLiteral("select dwdm, a1 from hzfmb_nb where nd=? and tblx='填报单位'") + visible.text
                    + QStringLiteral(" order by xx_1, dwdm"),
                QVariantList{year} + visible.params);
    const OwnUnitCover own = ReadOwnUnitCover(db);
    const QStringList columns{QStringLiteral("xh"),       QStringLiteral("classify"), QStringLiteral("name"),
                              QStringLiteral("startnum"), QStringLiteral("starttotal"), QStringLiteral("addnum"),
                              QStringLiteral("addtotal"), QStringLiteral("subnum"),   QStringLiteral("subtotal"),
                              QStringLiteral("endnum"),   QStringLiteral("endtotal"), QStringLiteral("dwbm"),
                              QStringLiteral("nd")};
    // One transaction spans the units and is committed after the last, so the year's rows become
    // visible together.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // the units' rows of the year are replaced: a second run for them waits, then replaces what the
    // first wrote instead of adding to it
    QStringList codes;
    for (const QVariantMap &unit : units)
        codes << unit.value(QStringLiteral("dwdm")).toString().trimmed();
    // Taken for the whole list of units before the first delete, not unit by unit.
    LockRun(db, {QStringLiteral("gz11zj"), codes, year});
    int k = 0;
    for (const QVariantMap &unit : units) {
        ++k;
        const QString code = unit.value(QStringLiteral("dwdm")).toString().trimmed();
        // Reported before the unit is computed: three units give 33, 66 and 100. With no units the
        // loop does not run, so there is no division by zero.
        if (progress)
            progress(k * 100 / int(units.size()), unit.value(QStringLiteral("a1")).toString().trimmed());
        // the unit alone, its rows of the year replaced
        const Rules rules(db, session, scope, UnitChoice::listed({code}));
        // The rows are stamped with the own unit, but those stamps are not stored: the insert
        // below takes dwbm and nd from code and year.
        const QList<QVariantMap> rows = changeRows(db, rules, ElevenClassChangesDefinition(), own, s, e);
        db.execute(QStringLiteral("delete from gz11zj where dwbm=? and nd=?"), {code, year});
        db::BatchInsert batch = db.batchInsert(QStringLiteral("gz11zj"), columns);
        for (int i = 0; i < rows.size(); ++i) {
            // Lines are numbered from 1 within a unit. Together with dwbm and nd this number is
            // the table's unique key, so the delete above has to come first.
            QVariantList v{i + 1};
            // mid(1, 10) covers classify to endtotal, leaving out xh in front and dwbm and nd
            // behind; the values have to follow the order of columns.
            for (const QString &c : columns.mid(1, 10))
                v << rows.at(i).value(c);
            v << code << year;
            batch.add(v);
        }
        batch.finish();
    }
    transaction.commit();
    return int(units.size());
}

// Goes through the same holdings() as the table, so the statements listed follow its source lists.
// The one that reads classify11 comes first. asOf is used as given, so it has to be a valid date
// already.
QList<ListQuery> ElevenClassTableStatements(const db::Database &db, const Session &session, const UnitScope &scope,
                                            const UnitChoice &units, const QString &asOf)
{
    QList<ListQuery> read;
    Rules rules(db, session, scope, units);
    rules.recordStatements(&read);
    holdings(db, rules, asOf, &read);
    return read;
}

// Lists what the rules record while changeRows runs; the reading of classify11 is not among them.
// start and end go in without a date check, and the computed rows are discarded.
QList<ListQuery> ElevenClassChangeStatements(const db::Database &db, const Session &session, const UnitScope &scope,
                                             const UnitChoice &units, const QString &start, const QString &end)
{
    QList<ListQuery> read;
    Rules rules(db, session, scope, units);
    rules.recordStatements(&read);
    changeRows(db, rules, ElevenClassChangesDefinition(), ReadOwnUnitCover(db), start, end);
    return read;
}

// The rows as the run holds them: the total row's quantities read as its table has them (0 where
// the classes' areas and pieces are not added up, empty where the table keeps none).
ListQuery HoldingsList(const ScratchRun &run)
{
    return RunRowsList(run, ElevenClassFields() + QStringList{QStringLiteral("dwname"), QStringLiteral("updwdm"),
                                                              QStringLiteral("nd")});
}

// Returns the stamps behind the table's own fields; the printed document picks
// IncreaseDecreaseFields alone.
ListQuery ChangesList(const ScratchRun &run)
{
    return RunRowsList(run, IncreaseDecreaseFields() + QStringList{QStringLiteral("dwname"), QStringLiteral("updwdm"),
                                                                   QStringLiteral("nd")});
}

QString HoldingsStatusText(double total)
{
    return QStringLiteral("  总计金额：  ") + DecimalText(total, 2) + QStringLiteral("元.");
}

QList<HoldingsBar> HoldingsBars(const db::Database &db, const Session &session, const QString &runId)
{
    QString run = runId;
    // No run given means the user's latest. Grouping reduces a run's rows to one line, and runid
    // settles the order of runs made at the same time. A user without a run gets no bars.
    if (run.isEmpty()) {
        const QList<QVariantMap> latest = db.rows(
            QStringLiteral("select runid, made from gz16tj where djh=? group by runid, made order by made desc, runid desc"),
            {SqlText(session.CurUserID)});
        if (latest.isEmpty())
            return {};
        run = latest.first().value(QStringLiteral("runid")).toString();
    }
    QList<HoldingsBar> bars;
    // The user is part of the condition even for a run given by id, so another user's run yields
    // an empty list. xh keeps the bars in table order.
    for (const QVariantMap &row : db.rows(QStringLiteral("select name, total, classify from gz16tj where runid=? and djh=? order by xh"),
                                          {run, SqlText(session.CurUserID)})) {
        const QString name = row.value(QStringLiteral("name")).toString();
        // The last value flags the total, so a chart can tell it from the classes it sums.
        bars.append({name, row.value(QStringLiteral("total")).toDouble(), name == HoldingsTotalName()});
    }
    return bars;
}

report::LaidOutDocument ElevenClassTableDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode)
{
    // The unit line comes from unitCode and not from the stamps of the rows, so the caller names
    // the unit the run was made for.
    const report::ReportLayout layout = HoldingsTableLayout(QStringLiteral("固定资产十一类统计表"),
                                                            PrintedUnitOf(db, unitCode).line(),
                                                            {QPageSize::A4, QPageLayout::Landscape});
    return report::layoutReport(layout, report::ReportTable::fromMaps(HoldingsList(run).rows(db), ElevenClassFields()));
}

report::LaidOutDocument ClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &title,
                                             const QString &unitCode, const QString &start, const QString &end,
                                             const ClassTablePaper &paper)
{
    // Period and unit are printed as passed and not compared with the run; the caller hands over
    // those it was computed with.
    const report::ReportLayout layout = ChangesTableLayout(title, PrintedUnitOf(db, unitCode).line(), PeriodLine(start, end), paper);
    return report::layoutReport(layout,
                                report::ReportTable::fromMaps(ChangesList(run).rows(db), IncreaseDecreaseFields()));
}

report::LaidOutDocument ElevenClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                   const QString &start, const QString &end)
{
    return ClassChangesDocument(db, run, QStringLiteral("固定资产十一类增减表"), unitCode, start, end);
}

}  // namespace quorin::statistics
