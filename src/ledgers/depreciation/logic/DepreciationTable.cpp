/*
 * Computes the depreciation report and the change table of one accrued period into scratch tables,
 * and supplies the groups, joins and line layout they are built from. PeriodEnd cuts the chosen
 * period text down to its end date, FromCards joins the accrual rows of a kind to their cards, and
 * each group adds its own card condition. Lines are collected in memory first; then
 * StartScratchRun opens a run and AppendRows fills it, in the same transaction as the reads. The
 * parameter lists must follow the order of the placeholders in the assembled SQL.
 */
#include "ledgers/depreciation/logic/DepreciationTable.h"
#include "ledgers/depreciation/logic/DepreciationLines.h"
#include "ledgers/depreciation/logic/DetailAccount.h"

#include <QDate>
#include <QHash>

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin::ledgers {

namespace {

using namespace Qt::StringLiterals;


// Running amounts of a line, a group or the whole report. Brace initialisers must follow the order
// source, bqzj, ljzj, jz, which differs from the order in ZjtempLine.
struct LineSums {
    double source = 0, bqzj = 0, ljzj = 0, jz = 0;
    void add(const LineSums &o)
    {
        source += o.source;
        bqzj += o.bqzj;
        ljzj += o.ljzj;
        jz += o.jz;
    }
};

// Maps the sums to the member order of ZjtempLine (source, ljzj, jz, bqzj). All four are doubles,
// so a swapped pair would compile and put amounts under the wrong heading. num and times keep
// their default of 1, the five extra fields 0.
QVariantList reportLine(const QString &classify, const QString &drinum, const QString &driname, const LineSums &s, int synx,
                        const QString &nzjl, const QString &jzl)
{
    ZjtempLine line{classify, drinum, driname, s.source, s.ljzj, s.jz, s.bqzj, synx, nzjl, jzl};
    return ZjtempValues(line);
}

}  // namespace

// The column names here must include those that ChangeTableColumns and ZjtempLineColumns list,
// since the lines are appended under those names.
void DeclareDepreciationScratchTable(db::SchemaRegistry &schema, const QString &owner)
{
    DeclareScratchTable(schema, kChangeTableScratchTable,
                        u"classify:v200, code:v50, name:v200, yzqc:f, yzjf:f, yzdf:f, yzqm:f, ljqc:f, ljjf:f, ljdf:f, ljqm:f,"
                        u"qcjz:f, qmjz:f, dwbm:v50"_s,
                        owner);
    DeclareScratchTable(schema, kDepreciationScratchTable,
                        u"classify:v200, jsdate:v20, drinum:v50, driname:v200, num:i, times:i, source:f, ljzj:f, jz:f,"
                        u"bqzj:f, synx:i, nzjl:v20, jzl:v20, startdate:v20, enddate:v20, field1:f, field2:f, field3:f,"
                        u"field4:f, field5:f, dwbm:v50"_s,
                        owner);
    DeclareDetailAccountTable(schema, owner);
}

// Gives each start and end pair once, oldest end first; the dates are stored as year-month-day
// text, so text order is date order. The separator written between them is the one PeriodEnd
// searches for, so the two must change together.
QStringList DepreciationPeriods(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition units = scope.condition();
    QStringList periods;
    for (const QVariantMap &r : db.rows(u"select distinct startdate, enddate from fqzj where 1=1"_s + units.text +
                                            u" order by enddate, startdate"_s,
                                        units.params))
        periods << SqlText(r.value(u"startdate"_s)) + u"至"_s + SqlText(r.value(u"enddate"_s));
    return periods;
}

QString NoAccruedPeriodText()
{
    return u"还没有会计期间：会计期间由“计提折旧”生成。请先在资产卡片的“折旧资料”页保存折旧资料，"
           "再用“计提折旧”计提一个期间，然后在“会计期间”中选择它统计。"_s;
}

// Takes the text after the separator: "A至B" gives "B". An empty or unseparated text gives an empty
// result, which the callers refuse as no period chosen.
QString PeriodEnd(const QString &period)
{
    const qsizetype at = period.indexOf(u"至"_s);
    return at < 0 ? QString() : period.mid(at + 1).trimmed();
}

// The grid columns of the two report shapes. The summary has no number or name column, which is
// why its total label goes into classify while the detailed report puts it into driname.
QStringList DepreciationReportColumns(DepreciationReport report)
{
    if (report == DepreciationReport::Summary)
        return {u"classify"_s, u"source"_s, u"bqzj"_s, u"ljzj"_s, u"jz"_s};
    return {u"classify"_s, u"drinum"_s, u"driname"_s, u"source"_s, u"synx"_s, u"nzjl"_s, u"bqzj"_s, u"ljzj"_s, u"jz"_s};
}

// Builds the lines group by group. The summary lets the database add up each source and writes one
// line per group; the detailed report writes a line per accrual row, then a subtotal. Rows are
// matched on the end date alone, the start of the period is not used.
ScratchRun ComputeDepreciationReport(const db::Database &db, const Session &session, const UnitScope &scope,
                                     DepreciationReport report, const QString &period, DepreciationGrouping grouping,
                                     const ScratchRun &replaced)
{
    const QString end = PeriodEnd(period);
    // Refused before the transaction starts, so the replaced run is left as it was.
    if (end.isEmpty())
        throw Refusal(u"请选择会计期间"_s, u"tjsj"_s);
    const SqlCondition units = scope.condition(u"a.dwbm"_s);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    const QList<LineGroup> groups = grouping == DepreciationGrouping::Class ? ClassGroups() : DepartmentGroups(db, scope);
    QList<QVariantList> lines;
    LineSums total;
    for (const LineGroup &group : groups) {
        LineSums sums;
        // Belongs to the group, not the source: a department with buildings and equipment shows
        // its label once, on its first row, whichever kind supplies it.
        bool first = true;
        for (const LineSource &source : group.sources) {
            // Same order as the placeholders: end date and kind from FromCards, then the card
            // condition, then the units.
            const QVariantList params = QVariantList{end, source.kind->changeKind} + source.card.params + units.params;
            if (report == DepreciationReport::Summary) {
                const QVariantMap s = db.row(u"select sum(a.source) as source, sum(a.bqzj) as bqzj, sum(a.ljzj) as ljzj,"
                                             " sum(a.jz) as jz"_s +
                                                 FromCards(source) + source.card.text + units.text,
                                             params);
                // A sum over no rows is null and reads as 0, so a group without accruals still
                // gets a summary line of zeros.
                sums.add({s.value(u"source"_s).toDouble(), s.value(u"bqzj"_s).toDouble(), s.value(u"ljzj"_s).toDouble(),
                          s.value(u"jz"_s).toDouble()});
                continue;
            }
            for (const QVariantMap &r : db.rows(u"select a.drinum, a.driname, a.source, a.ljzj, a.jz, a.bqzj, a.synx, a.nzjl"_s +
                                                    FromCards(source) + source.card.text + units.text +
                                                    u" order by a.dwbm, a.drinum"_s,
                                                params)) {
                // Filled in LineSums order, which is not the column order of the select above.
                const LineSums s{r.value(u"source"_s).toDouble(), r.value(u"bqzj"_s).toDouble(), r.value(u"ljzj"_s).toDouble(),
                             r.value(u"jz"_s).toDouble()};
                lines << reportLine(first ? group.label : QString(), SqlText(r.value(u"drinum"_s)), SqlText(r.value(u"driname"_s)),
                              s, r.value(u"synx"_s).toInt(), SqlText(r.value(u"nzjl"_s)), u"0"_s);
                first = false;
                sums.add(s);
            }
        }
        if (report == DepreciationReport::Summary) {
            // Changed on a copy, so that total still receives the stored values. With source 1000,
            // ljzj 950 and a stored jz of 0, the class line shows 50 and the total adds 0.
            LineSums shown = sums;
            // by class the net value is shown as what has not accrued (an over-age card's history
            // row stores 0); the total adds the stored net values
            if (grouping == DepreciationGrouping::Class)
                shown.jz = sums.source - sums.ljzj;
            lines << reportLine(group.label, u""_s, u""_s, shown, 0, u""_s,
                          grouping == DepreciationGrouping::Class ? u"0"_s : u""_s);
        } else {
            // Written even when the group had no rows, giving a subtotal of zeros; the change
            // table leaves such a subtotal out.
            lines << reportLine(group.label, u""_s, u"  小  计"_s, sums, 0, u""_s, u""_s);
        }
        total.add(sums);
    }
    if (report == DepreciationReport::Summary)
        lines << reportLine(u"  合  计"_s, u""_s, u""_s, total, 0, u""_s, u""_s);
    else
        lines << reportLine(u""_s, u""_s, u"  合  计"_s, total, 0, u""_s, u""_s);

    // The run is started once all lines are ready, and it is committed together with them, so an
    // error while reading leaves no half-filled run.
    const ScratchRun run = StartScratchRun(db, kDepreciationScratchTable, session, replaced);
    AppendRows(db, run, ZjtempLineColumns(), lines);
    transaction.commit();
    return run;
}

QStringList ChangeTableColumns()
{
    return {u"classify"_s, u"code"_s, u"name"_s, u"yzqc"_s, u"yzjf"_s, u"yzdf"_s, u"yzqm"_s,
            u"ljqc"_s,     u"ljjf"_s, u"ljdf"_s, u"ljqm"_s, u"qcjz"_s, u"qmjz"_s};
}

// Lists each card's book value and accumulated depreciation at the opening and closing of the
// period, with class subtotals and a grand total. The opening accumulated amount is not stored but
// derived, as the closing ljzj less the period's bqzj.
ScratchRun ComputeChangeTable(const db::Database &db, const Session &session, const UnitScope &scope, const QString &period,
                              const ScratchRun &replaced)
{
    const QString end = PeriodEnd(period);
    if (end.isEmpty())
        throw Refusal(u"请选择会计期间"_s, u"tjsj"_s);
    const SqlCondition units = scope.condition(u"a.dwbm"_s);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    QList<QVariantList> lines;
    // Derives the closing book value and both net values from the amounts passed in; yzjf and ljdf
    // are fixed at 0. With yzqc 1000, yzdf 0, ljqc 100, ljjf 10 and ljqm 110, yzqm is 1000, qcjz
    // 900 and qmjz 890.
    const auto changeLine = [](const QString &classify, const QString &code, const QString &name, double yzqc, double yzdf,
                               double ljqc, double ljjf, double ljqm) {
        return QVariantList{classify, code, name, LineAmount(yzqc), 0.0, LineAmount(yzdf), LineAmount(yzqc - yzdf),
                            LineAmount(ljqc), LineAmount(ljjf), 0.0, LineAmount(ljqm), LineAmount(yzqc - ljqc),
                            LineAmount(yzqc - yzdf - ljqm)};
    };
    for (const LineGroup &group : ClassGroups(u"房屋及建筑物"_s, u"家具用具及其它"_s)) {
        double yzqc = 0, yzdf = 0, ljqc = 0, ljqm = 0;
        bool first = true;
        for (const LineSource &source : group.sources) {
            // a card's disposal is looked up in its kind's own disposal table, by its number and unit
            const AssetDisposals &d = source.kind->disposals;
            // Adds up the card's disposals up to the period end, earlier ones included. A card
            // without any gives null, which is read as 0 below.
            const QString lose =
                u"(select sum(c.%1) from %2 c where c.%3=a.drinum and c.dwbm=a.dwbm and c.optiondate<=?)"_s.arg(
                    d.value, d.table, d.codeColumn);
            // The end date is bound twice because the disposal subquery stands before FromCards in
            // the statement: first for optiondate, then for enddate.
            for (const QVariantMap &r :
                 db.rows(u"select a.drinum, a.driname, a.source, a.ljzj, a.bqzj, "_s + lose + u" as g"_s + FromCards(source) +
                             source.card.text + units.text + u" order by a.dwbm, a.drinum"_s,
                         QVariantList{end, end, source.kind->changeKind} + source.card.params + units.params)) {
                const double s = r.value(u"source"_s).toDouble(), l = r.value(u"ljzj"_s).toDouble(),
                             b = r.value(u"bqzj"_s).toDouble(), g = r.value(u"g"_s).toDouble();
                // A history row stores its whole accumulated amount as bqzj as well, so l - b is 0
                // and the card opens with no depreciation.
                lines << changeLine(first ? group.label : u" "_s, SqlText(r.value(u"drinum"_s)),
                                    SqlText(r.value(u"driname"_s)), s, g, l - b, b, l);
                first = false;
                yzqc += s;
                yzdf += g;
                ljqc += l - b;
                ljqm += l;
            }
        }
        // first is still true when no source returned a row, and the class then leaves no trace in
        // the table.
        if (!first) {
            // The disposals are passed in so that the closing values come out reduced, and the
            // cell is cleared afterwards: yzqc 1000 and yzdf 200 give yzqm 800, then position 5,
            // yzdf, becomes 0. The period's depreciation is passed as 0 for the same reason of
            // display.
            QVariantList subtotal = changeLine(u" "_s, u" "_s, u"小   计"_s, yzqc, yzdf, ljqc, 0, ljqm);
            subtotal[5] = 0.0;   // debits and credits of a sum line stay blank
            lines << subtotal;
        }
    }
    const SqlCondition fqzjUnits = scope.condition();
    // Read from fqzj without joining the cards, so this is not the sum of the subtotals: an
    // accrual row with no matching card counts here but has no line above.
    const QVariantMap sums = db.row(u"select sum(source) as source, sum(bqzj) as bqzj, sum(ljzj) as ljzj from fqzj"
                                    " where enddate=?"_s + fqzjUnits.text,
                                    QVariantList{end} + fqzjUnits.params);
    double disposed = 0;
    for (const AssetKind *kind : DepreciatedKinds()) {
        const AssetDisposals &d = kind->disposals;
        // Likewise taken from the whole disposal table of the kind within the units, whether or
        // not the card has an accrual row in this period.
        disposed += db.scalar(u"select sum(%1) from %2 where optiondate<=?"_s.arg(d.value, d.table) + fqzjUnits.text,
                              QVariantList{end} + fqzjUnits.params)
                        .toDouble();
    }
    const double s = sums.value(u"source"_s).toDouble(), l = sums.value(u"ljzj"_s).toDouble(),
                 b = sums.value(u"bqzj"_s).toDouble();
    // As with the subtotals, disposals lower the closing values before their own cell is set to 0.
    QVariantList total = changeLine(u" "_s, u" "_s, u"合   计"_s, s, disposed, l - b, 0, l);
    total[5] = 0.0;
    lines << total;

    const ScratchRun run = StartScratchRun(db, kChangeTableScratchTable, session, replaced);
    AppendRows(db, run, ChangeTableColumns(), lines);
    transaction.commit();
    return run;
}

// The order here is the order of the lines within a department. The pointers refer to the
// descriptions KindOf returns by reference; nothing is copied.
QList<const AssetKind *> DepreciatedKinds()
{
    return {&KindOf(u"buildings"_s), &KindOf(u"equipment"_s), &KindOf(u"furniture"_s)};
}

// Buildings and furniture are whole kinds and carry no card condition; the equipment classes share
// one kind and are told apart by the class code on the card.
QList<LineGroup> ClassGroups(const QString &buildings, const QString &furniture)
{
    const AssetKind &equipment = KindOf(u"equipment"_s);
    QList<LineGroup> groups{{buildings, {{&KindOf(u"buildings"_s), {}}}}};
    const QStringList labels{u"通用设备"_s, u"专用设备"_s, u"交通运输设备"_s, u"电气设备"_s, u"电子产品及通迅设备"_s,
                             u"仪器仪表及量具衡器"_s, u"文化体育设备"_s};
    // The label index is the code less 3 and the code is padded to two digits: 3 selects
    // labels.at(0) and binds "03", 9 selects labels.at(6) and binds "09". The label list must keep
    // one entry per code.
    for (int code = 3; code <= 9; ++code)
        groups << LineGroup{labels.at(code - 3),
                            {{&equipment, {u" and b.%1=?"_s.arg(equipment.elevenClassColumn),
                                           {u"%1"_s.arg(code, 2, 10, QLatin1Char('0'))}}}}};
    groups << LineGroup{furniture, {{&KindOf(u"furniture"_s), {}}}};
    return groups;
}

// Departments are the named entries filed under '单位' in the classify table. The scope condition is
// the variant that also admits entries stamped with no unit.
QList<Department> Departments(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition units = scope.conditionWithUnstamped();
    QList<Department> departments;
    for (const QVariantMap &d :
         db.rows(u"select code, name from classify where classify='单位' and name<>''"_s + units.text + u" order by code"_s,
                 units.params))
        departments << Department{SqlText(d.value(u"code"_s)), SqlText(d.value(u"name"_s))};
    return departments;
}

// Each department gets a source for every depreciating kind, matched by a prefix of its code,
// because each kind names its own department column. A department without cards remains in the
// list.
QList<LineGroup> DepartmentGroups(const db::Database &db, const UnitScope &scope)
{
    QList<LineGroup> groups;
    for (const Department &d : Departments(db, scope)) {
        LineGroup group{d.name, {}};
        for (const AssetKind *kind : DepreciatedKinds())
            group.sources << LineSource{kind, {u" and b.%1 like ?"_s.arg(kind->departmentColumn), {db::likePrefix(d.code)}}};
        groups << group;
    }
    return groups;
}

// An inner join, so accrual rows without a card drop out. Number and unit are both compared, as a
// number alone does not identify a card across units. Callers append conditions starting with "
// and", and must qualify dwbm because both tables have it.
QString FromCards(const LineSource &source)
{
    return u" from fqzj a join %1 b on b.%2=a.drinum and b.dwbm=a.dwbm where a.enddate=? and a.classify=?"_s.arg(
        source.kind->table, source.kind->codeColumn);
}

// For example 12.34567 becomes 12.3457. Lines are rounded one by one as they are written, while
// the sums add the unrounded values read.
double LineAmount(double value)
{
    return RoundTo(value, 4);
}

// Must match ZjtempValues position by position; a new column has to be added at the same place in
// both.
QStringList ZjtempLineColumns()
{
    return {u"classify"_s, u"jsdate"_s, u"drinum"_s, u"driname"_s, u"num"_s,    u"times"_s,     u"source"_s,
            u"ljzj"_s,     u"jz"_s,     u"bqzj"_s,   u"synx"_s,    u"nzjl"_s,   u"jzl"_s,       u"startdate"_s,
            u"enddate"_s,  u"field1"_s, u"field2"_s, u"field3"_s,  u"field4"_s, u"field5"_s};
}

// The two empty texts stand for startdate and enddate: the lines do not carry their period, so
// whoever shows them has to keep it.
QVariantList ZjtempValues(const ZjtempLine &l)
{
    return {l.classify, QDate::currentDate().toString(u"yyyy-MM-dd"_s), l.drinum, l.driname, l.num, l.times,
            LineAmount(l.source), LineAmount(l.ljzj), LineAmount(l.jz), LineAmount(l.bqzj), l.synx, l.nzjl, l.jzl, u""_s,
            u""_s, LineAmount(l.field[0]), LineAmount(l.field[1]), LineAmount(l.field[2]), LineAmount(l.field[3]),
            LineAmount(l.field[4])};
}

}  // namespace quorin::ledgers
