/*
 * Computes five analyses of an accounting period, each as a list of lines in the zjtemp layout
 * shared with the depreciation table. ComputePeriodAnalysis resolves the period to its end date,
 * calls the matching builder and stores its lines as a scratch run; PeriodAnalysisColumns then
 * says which columns of that layout the analysis shows. The builders reuse the same fields for
 * different figures, so a builder and its column list must be changed together. Percentages all go
 * through ShareText, apart from the fixed 100% texts of the composition.
 */
#include "ledgers/depreciation/logic/ValueAnalyses.h"

#include <QVariantMap>
#include <algorithm>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Thresholds.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "ledgers/depreciation/logic/DepreciationLines.h"
#include "ledgers/depreciation/logic/DepreciationTable.h"

namespace quorin::ledgers {

namespace {

using namespace Qt::StringLiterals;

const QString kSubtotal = u"  小  计"_s;
const QString kTotal = u"  合  计"_s;

// The depreciation base rows of a source's kind joined to their cards by unit and number (then
// add source.card).
QString baseOfCards(const LineSource &source)
{
    // Has no period condition, so the sums over it do not depend on the end date. Its single
    // placeholder is the kind; a base row without a matching card drops out of the inner join.
    return u" from zjbase a join %1 b on b.%2=a.drinum and b.dwbm=a.dwbm where a.classify=?"_s.arg(source.kind->table,
                                                                                                  source.kind->codeColumn);
}

// Base rows, their cards and their accrual rows of a period, all of one unit, kind and number.
QString accruedBaseOfCards(const LineSource &source)
{
    // The aliases are fixed for the callers: a is the base row, b the card, c the accrual row. The
    // period's end is bound first, then the kind, then whatever the caller appends.
    return u" from zjbase a join %1 b on b.%2=a.drinum and b.dwbm=a.dwbm"
           " join fqzj c on c.drinum=a.drinum and c.classify=a.classify and c.dwbm=a.dwbm"
           " where c.enddate=? and a.classify=?"_s.arg(source.kind->table, source.kind->codeColumn);
}

// One line per row found, a subtotal per class and a grand total. nzjl is the share of ljzj in
// source, jzl the share of jz in source.
QList<QVariantList> valueStructure(const db::Database &db, const UnitScope &scope, const QString &end)
{
    const SqlCondition units = scope.condition(u"a.dwbm"_s);
    QList<QVariantList> lines;
    ZjtempLine total{{}, {}, kTotal};
    for (const LineGroup &group : ClassGroups()) {
        ZjtempLine sums{group.label, {}, kSubtotal};
        // Stays true across the sources of a group, so the class label appears once, on the first
        // line of the whole group, even if the first source has no rows.
        bool first = true;
        for (const LineSource &source : group.sources) {
            // The parameters follow the text: period end and kind for FromCards, then the card
            // condition, then the units.
            for (const QVariantMap &r :
                 db.rows(u"select a.drinum, a.driname, a.source, a.ljzj, a.jz, a.bqzj, a.synx"_s + FromCards(source) +
                             source.card.text + units.text + u" order by a.dwbm, a.drinum"_s,
                         QVariantList{end, source.kind->changeKind} + source.card.params + units.params)) {
                ZjtempLine line{first ? group.label : QString(), SqlText(r.value(u"drinum"_s)), SqlText(r.value(u"driname"_s)),
                                r.value(u"source"_s).toDouble(), r.value(u"ljzj"_s).toDouble(), r.value(u"jz"_s).toDouble(),
                                r.value(u"bqzj"_s).toDouble(), r.value(u"synx"_s).toInt()};
                line.nzjl = ShareText(line.ljzj, line.source);
                line.jzl = ShareText(line.jz, line.source);
                lines << ZjtempValues(line);
                first = false;
                sums.source += line.source;
                sums.ljzj += line.ljzj;
                sums.jz += line.jz;
                sums.bqzj += line.bqzj;
            }
        }
        // Taken from the sums, not averaged over the lines: 50 of 100 and 10 of 300 give 60 of
        // 400, so 15%. A class without rows still gets its subtotal, with zero shares.
        sums.nzjl = ShareText(sums.ljzj, sums.source);
        sums.jzl = ShareText(sums.jz, sums.source);
        lines << ZjtempValues(sums);
        // The grand total is built from the subtotals, so each line enters it once.
        total.source += sums.source;
        total.ljzj += sums.ljzj;
        total.jz += sums.jz;
        total.bqzj += sums.bqzj;
    }
    total.nzjl = ShareText(total.ljzj, total.source);
    total.jzl = ShareText(total.jz, total.source);
    lines << ZjtempValues(total);
    return lines;
}

// Each line's source as a share of its class (nzjl) and of everything (jzl). Both divisors are
// sums over the base rows and have to be known before the first line is written, hence the
// separate queries ahead of the listing.
QList<QVariantList> composition(const db::Database &db, const UnitScope &scope, const QString &end)
{
    const SqlCondition units = scope.condition(u"a.dwbm"_s);
    // Rows in state 报损 are left out, and in SQL a null zjstate fails the comparison as well. The
    // from text must name zjbase as a and already contain a where, because the conditions are
    // appended with "and".
    const auto baseTotal = [&](const QString &from, const QVariantList &params) {
        return db.scalar(u"select sum(a.source)"_s + from + u" and a.zjstate<>'报损'"_s + units.text, params + units.params)
            .toDouble();
    };
    // The empty parameter list matches a text without placeholders; 1=1 only provides the where
    // that the appended conditions need.
    const double all = baseTotal(u" from zjbase a where 1=1"_s, {});
    QList<QVariantList> lines;
    for (const LineGroup &group : ClassGroups()) {
        double classTotal = 0;
        for (const LineSource &source : group.sources)
            // the equipment classes are told apart by their cards; buildings and furniture by kind alone
            classTotal += source.card.text.isEmpty()
                              ? baseTotal(u" from zjbase a where a.classify=?"_s, {source.kind->changeKind})
                              : baseTotal(baseOfCards(source) + source.card.text,
                                          QVariantList{source.kind->changeKind} + source.card.params);
        // Decides how the label is shown: on every line when the group's first source has no card
        // condition, otherwise on the first line only. It needs at least one source in each group.
        const bool everyLine = group.sources.first().card.text.isEmpty();
        bool first = true;
        for (const LineSource &source : group.sources) {
            for (const QVariantMap &r : db.rows(u"select a.drinum, a.driname, a.source"_s + FromCards(source) + source.card.text +
                                                    units.text + u" order by a.dwbm, a.drinum"_s,
                                                QVariantList{end, source.kind->changeKind} + source.card.params + units.params)) {
                ZjtempLine line{first || everyLine ? group.label : QString(), SqlText(r.value(u"drinum"_s)),
                                SqlText(r.value(u"driname"_s)), r.value(u"source"_s).toDouble()};
                // A line of 200 in a class of 800 and an overall sum of 2000 shows 25% in nzjl and
                // 10% in jzl.
                line.nzjl = ShareText(line.source, classTotal);
                line.jzl = ShareText(line.source, all);
                lines << ZjtempValues(line);
                first = false;
            }
        }
        // The class is the whole for nzjl, so that share is written as a fixed text; only the
        // share in the overall sum is calculated.
        ZjtempLine subtotal{group.label, {}, u"  小 计"_s, classTotal};
        subtotal.nzjl = u"100%"_s;
        subtotal.jzl = ShareText(classTotal, all);
        lines << ZjtempValues(subtotal);
    }
    ZjtempLine total{{}, {}, kTotal, all};
    total.jzl = u"100%"_s;
    lines << ZjtempValues(total);
    return lines;
}

// One line per class without a total. num and source cover all rows of the period not in state 报损,
// while field1 to field5 take only those in state 逾龄, so the bands need not add up to source.
QList<QVariantList> overAgeByClass(const db::Database &db, const UnitScope &scope, const QString &end)
{
    const SqlCondition units = scope.condition(u"a.dwbm"_s);
    // the bands of the months beyond the life: up to 1, 2, 3, 5 years and above
    const QStringList limits{u"a.yqmonth<=12"_s, u"a.yqmonth>12 and a.yqmonth<=24"_s, u"a.yqmonth>24 and a.yqmonth<=36"_s,
                             u"a.yqmonth>36 and a.yqmonth<=60"_s, u"a.yqmonth>60"_s};
    QStringList bandSums;
    // The bands share no month and leave no gap: 24 months falls in f2, 25 in f3. The aliases f1
    // to f5 are read back by number below, so the loop there must match the number of limits.
    for (int i = 0; i < limits.size(); ++i)
        bandSums << u"sum(case when a.zjstate='逾龄' and %1 then a.source else 0 end) as f%2"_s.arg(limits.at(i)).arg(i + 1);
    const QString bands = bandSums.join(u", "_s);
    QList<QVariantList> lines;
    for (const LineGroup &group : ClassGroups()) {
        ZjtempLine line{group.label};
        // Set explicitly because the counts of the sources are added to it.
        line.num = 0;
        for (const LineSource &source : group.sources) {
            const bool buildings = source.kind->key == u"buildings"_s;
            // A building counts as one per row, other cards by their own num. An aggregate query
            // without grouping gives one row even when nothing matches; its null sums then add 0.
            const QVariantMap r = db.row(u"select %1 as num, sum(a.source) as source, "_s.arg(
                                             buildings ? u"count(*)"_s : u"sum(b.num)"_s) +
                                             bands + accruedBaseOfCards(source) + u" and a.zjstate<>'报损'"_s +
                                             source.card.text + units.text,
                                         QVariantList{end, source.kind->changeKind} + source.card.params + units.params);
            line.num += r.value(u"num"_s).toInt();
            line.source += r.value(u"source"_s).toDouble();
            for (int i = 0; i < 5; ++i)
                line.field[i] += r.value(u"f%1"_s.arg(i + 1)).toDouble();
        }
        lines << ZjtempValues(line);
    }
    return lines;
}

// A sum over no rows is null, which converts to 0.
double sumOf(const db::Database &db, const QString &sql, const QVariantList &params)
{
    return db.scalar(sql, params).toDouble();
}

// The kinds whose cards a department's value takes by the department they name: the column naming
// it, empty for the description's department column (an expansion names the department using it).
// Every other kind the registers describe (land, animals and plants, bedding and clothing, relics,
// intangible assets, a kind described later) is held by no department and counts whole with the
// unit's own.
const QList<QPair<QString, QString>> &departmentalKinds()
{
    static const QList<QPair<QString, QString>> kinds{{u"equipment"_s, {}}, {u"accessories"_s, {}},
                                                      {u"furniture"_s, {}}, {u"buildings"_s, {}},
                                                      {u"expansions"_s, u"useoffice"_s}, {u"books"_s, {}}};
    return kinds;
}

// Per department the value of its cards, with the over-age and idle parts and their shares. The
// value is read from the card registers as they stand and does not depend on the period; the two
// parts come from the accrual rows of the period.
QList<QVariantList> overAgeAndIdle(const db::Database &db, const UnitScope &scope, const QString &end)
{
    const Thresholds thresholds = ReadThresholds(db);
    const SqlCondition cardUnits = scope.condition(u"a.dwbm"_s);
    // the present value of the kind's cards held on the books (in use or idle), from its threshold on
    const auto held = [&](const AssetKind &kind, const SqlCondition &where) {
        // Starts from the caller's condition and appends threshold and units with their
        // parameters, so the values stay in placeholder order. A kind with neither threshold is
        // not limited by amount.
        SqlCondition c = where;
        if (kind.threshold == ThresholdKind::Equipment)
            c += SqlCondition{u" and %1>=?"_s.arg(kind.thresholdColumn), {thresholds.equipment}};
        else if (kind.threshold == ThresholdKind::Furniture)
            c += SqlCondition{u" and %1>=?"_s.arg(kind.thresholdColumn), {thresholds.furniture}};
        c += scope.condition(kind.unitColumn);
        return sumOf(db, u"select sum(%1) from %2 where 1=1"_s.arg(kind.value, kind.table) + kind.heldCondition({}) + c.text,
                     c.params);
    };
    QList<QVariantList> lines;
    ZjtempLine total{kTotal};
    for (const Department &d : Departments(db, scope)) {
        // A prefix match, so a department also takes the cards of codes that begin with its own.
        const QString office = db::likePrefix(d.code);
        double value = 0;
        for (const auto &[key, column] : departmentalKinds()) {
            const AssetKind &kind = KindOf(key);
            value += held(kind, {u" and %1 like ?"_s.arg(column.isEmpty() ? kind.departmentColumn : column), {office}});
        }
        // the assets held by no department count with the unit's own
        if (d.code == u"00000"_s) {
            // Kinds absent from departmentalKinds() are added whole, with no department condition.
            // Because this is the exact complement of the loop above, no kind is counted by both.
            for (const AssetKind &kind : AssetKinds::instance().all())
                if (std::none_of(departmentalKinds().cbegin(), departmentalKinds().cend(),
                                 [&](const auto &k) { return k.first == kind.key; }))
                    value += held(kind, {});
        }
        double overAge = 0, idle = 0;
        for (const QString &key : {u"equipment"_s, u"furniture"_s, u"buildings"_s}) {
            const AssetKind *kind = &KindOf(key);
            const LineSource source{kind, {}};
            // Shared by both queries below. The held and idle conditions stand between or before
            // these placeholders and get no values here, so they must not contain placeholders of
            // their own.
            const QVariantList params = QVariantList{end, kind->changeKind, office} + cardUnits.params;
            // over age and idle: the cards among those held on the books the value counts; buildings
            // have no idle figure
            overAge += sumOf(db, u"select sum(c.source)"_s + accruedBaseOfCards(source) + kind->heldCondition(u"b"_s) +
                                     u" and a.zjstate='逾龄' and b.office like ?"_s + cardUnits.text,
                             params);
            if (kind->key != u"buildings"_s)
                idle += sumOf(db, u"select sum(c.source)"_s + accruedBaseOfCards(source) + kind->heldCondition(u"b"_s) +
                                      u" and "_s + kind->idleCondition(u"b"_s) + u" and b.office like ?"_s + cardUnits.text,
                              params);
        }
        // The text fields drinum and driname carry the two percentages here. PeriodAnalysisColumns
        // places them right after field1 and field2, the amounts they belong to.
        ZjtempLine line{d.name, ShareText(overAge, value), ShareText(idle, value), value};
        line.field[0] = overAge;
        line.field[1] = idle;
        lines << ZjtempValues(line);
        total.source += value;
        total.field[0] += overAge;
        total.field[1] += idle;
    }
    // Worked out after the loop from the summed amounts, since the percentages of the departments
    // cannot be added.
    total.drinum = ShareText(total.field[0], total.source);
    total.driname = ShareText(total.field[1], total.source);
    lines << ZjtempValues(total);
    return lines;
}

// Per department the number and accrued source of the over-age cards, side by side for each
// depreciated kind, then a total line.
QList<QVariantList> overAgeByDepartment(const db::Database &db, const UnitScope &scope, const QString &end)
{
    const SqlCondition units = scope.condition(u"a.dwbm"_s);
    QList<QVariantList> lines;
    ZjtempLine total{kTotal};
    // Cleared before the departments' counts are added to them.
    total.num = total.times = 0;
    for (const Department &d : Departments(db, scope)) {
        ZjtempLine line{d.name};
        // Three slots, matching the three pairs of columns shown. The loop runs over
        // DepreciatedKinds() without a bound of its own, so that list must not grow beyond three
        // kinds.
        int counts[3] = {0, 0, 0};
        int i = 0;
        for (const AssetKind *kind : DepreciatedKinds()) {
            const LineSource source{kind, {}};
            const QVariantMap r = db.row(u"select count(*) as sl, sum(c.source) as je"_s + accruedBaseOfCards(source) +
                                             u" and a.zjstate='逾龄' and b.office like ?"_s + units.text,
                                         QVariantList{end, kind->changeKind, db::likePrefix(d.code)} + units.params);
            // The position of a kind in DepreciatedKinds() picks its slot, so reordering that list
            // moves its figures to another pair of columns.
            counts[i] = r.value(u"sl"_s).toInt();
            line.field[i] = r.value(u"je"_s).toDouble();
            total.field[i] += line.field[i];
            ++i;
        }
        // num, times and synx serve as the counts of the first, second and third kind, each shown
        // before the amount in field1, field2 and field3.
        line.num = counts[0];
        line.times = counts[1];
        line.synx = counts[2];
        total.num += counts[0];
        total.times += counts[1];
        total.synx += counts[2];
        lines << ZjtempValues(line);
    }
    lines << ZjtempValues(total);
    return lines;
}

}  // namespace

// The share as a percentage rounded to two decimals: 1 of 3 gives 33.33%. A whole of 0 yields a
// zero share instead of a division by zero, which empty classes and departments rely on.
QString ShareText(double part, double whole)
{
    const double rate = whole == 0 ? 0 : part / whole * 100;
    return DecimalText(RoundTo(rate, 2), 2) + u"%"_s;
}

// The order is the order on screen. A name listed here must be one the analysis's builder fills,
// as the run itself holds the full zjtemp layout.
QStringList PeriodAnalysisColumns(PeriodAnalysis analysis)
{
    switch (analysis) {
    case PeriodAnalysis::ValueStructure:
        return {u"classify"_s, u"drinum"_s, u"driname"_s, u"source"_s, u"ljzj"_s, u"jz"_s, u"nzjl"_s, u"jzl"_s};
    case PeriodAnalysis::Composition:
        return {u"classify"_s, u"drinum"_s, u"driname"_s, u"source"_s, u"nzjl"_s, u"jzl"_s};
    case PeriodAnalysis::OverAgeByClass:
        return {u"classify"_s, u"num"_s, u"source"_s, u"field1"_s, u"field2"_s, u"field3"_s, u"field4"_s, u"field5"_s};
    case PeriodAnalysis::OverAgeAndIdle:
        return {u"classify"_s, u"source"_s, u"field1"_s, u"drinum"_s, u"field2"_s, u"driname"_s};
    case PeriodAnalysis::OverAgeByDepartment:
        break;
    }
    // Count and amount alternate, one pair per depreciated kind, as overAgeByDepartment fills
    // them.
    return {u"classify"_s, u"num"_s, u"field1"_s, u"times"_s, u"field2"_s, u"synx"_s, u"field3"_s};
}

ScratchRun ComputePeriodAnalysis(const db::Database &db, const Session &session, const UnitScope &scope,
                                 PeriodAnalysis analysis, const QString &period, const ScratchRun &replaced)
{
    const QString end = PeriodEnd(period);
    // Refused before the transaction is opened, so a call without a period neither reads nor
    // replaces anything.
    if (end.isEmpty())
        throw Refusal(u"请选择会计期间"_s, u"tjsj"_s);
    // Covers the builder's queries as well as the writing, so the several sums behind one analysis
    // and the new run belong to the same transaction.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    QList<QVariantList> lines;
    // There is no default: a new analysis needs a case here, or its run would be written without
    // lines.
    switch (analysis) {
    case PeriodAnalysis::ValueStructure:
        lines = valueStructure(db, scope, end);
        break;
    case PeriodAnalysis::Composition:
        lines = composition(db, scope, end);
        break;
    case PeriodAnalysis::OverAgeByClass:
        lines = overAgeByClass(db, scope, end);
        break;
    case PeriodAnalysis::OverAgeAndIdle:
        lines = overAgeAndIdle(db, scope, end);
        break;
    case PeriodAnalysis::OverAgeByDepartment:
        lines = overAgeByDepartment(db, scope, end);
        break;
    }
    // Started only once all lines are built, so an error in a builder comes before the replaced
    // run is touched. The run goes to the same scratch table as the depreciation report.
    const ScratchRun run = StartScratchRun(db, kDepreciationScratchTable, session, replaced);
    AppendRows(db, run, ZjtempLineColumns(), lines);
    transaction.commit();
    return run;
}

}  // namespace quorin::ledgers
