/*
 * Sets two calendar years of the eleven-class statistics side by side, stores the comparison and
 * prints it. Each run function checks the years, has the statistics generator write one temporary
 * run per year, reads both back, ends them and writes the paired rows to its own table, all in one
 * writing transaction. pairRows does the matching, with an empty map standing for a year that
 * lacks the class, and stampOf finds the one unit code put on every row. For the changes, columns,
 * captions and copied figures all derive from changeFigures, while the holdings name theirs by
 * hand.
 */
#include "analyses/logic/RingComparisons.h"

#include <QRegularExpression>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "core/util/CurrentPeriod.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"
#include "statistics/logic/StatisticsUnits.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;

const QString kRingHoldings = u"gzhbtj"_s;
const QString kRingChanges = u"gzhbjj"_s;

// Cutting off two entries relies on class and name standing first in the statistics' own field
// list.
QStringList changeFigures()
{
    return statistics::IncreaseDecreaseFields().mid(2);   // startnum ... endtotal
}

// startnum becomes startnum_1. RunRingChanges and RingChangesCaptions append the same suffix
// themselves, so it has to change in all three places together.
QStringList secondYearOf(const QStringList &fields)
{
    QStringList second;
    for (const QString &f : fields)
        second << f + u"_1"_s;
    return second;
}

// Builds a piece of a table declaration: the fields num and total with kind "f" give "num:f,
// total:f".
QString compact(const QStringList &fields, const QString &kind)
{
    QStringList parts;
    for (const QString &f : fields)
        parts << f + u':' + kind;
    return parts.join(u", "_s);
}

// The year typed, whole: four digits forming a calendar year.
QString checkedYear(const QString &text, const QString &field)
{
    const QString year = text.trimmed();
    static const QRegularExpression fourDigits(u"^[0-9]{4}$"_s);
    // 1900 is the lowest year accepted, so 1899 is refused although it has four digits. The strict
    // pattern matters because the callers append "-01-01" or "-12-31" directly to the returned
    // text: " 2008 " is trimmed and becomes 2008-12-31.
    if (!fourDigits.match(year).hasMatch() || year.toInt() < 1900)
        throw Refusal(u"环比年份有误：%1（应为四位数的年份）"_s.arg(text.trimmed()), field);
    return year;
}

QString keyOf(const QVariantMap &row)
{
    // The control character keeps the two parts apart. Without it, class "1" with name "1x" and
    // class "11" with name "x" would both give "11x" and be paired.
    return row.value(u"classify"_s).toString() + QChar(0x1f) + row.value(u"name"_s).toString();
}

// The two years' rows paired by class: the first year's rows in their order, a class of the
// second year alone before the total row (which is last in both).
struct Paired {
    // Either side may be empty when its year has no such class, but not both. Callers take class
    // and name from the side that is filled.
    QVariantMap first;
    QVariantMap second;
};
// The lists come by value because the total rows are taken out of them. If the first year has 01,
// 02 and a total, and the second 01, 其他 and a total, the result is 01 with both sides, 02 with the
// first only, 其他 with the second only, then the totals.
QList<Paired> pairRows(QList<QVariantMap> first, QList<QVariantMap> second)
{
    // The last row counts as the total without a test, so both lists must arrive with it at the
    // end. Taking it out first keeps it away from the matching and leaves room for the second
    // year's own classes before it.
    const QVariantMap firstTotal = first.isEmpty() ? QVariantMap{} : first.takeLast();
    const QVariantMap secondTotal = second.isEmpty() ? QVariantMap{} : second.takeLast();
    QList<Paired> paired;
    QHash<QString, int> at;
    for (const QVariantMap &row : first) {
        // The size before the append is the index the row is about to get. An index stays valid
        // while the list grows, which a pointer to an element would not.
        at.insert(keyOf(row), int(paired.size()));
        paired.append({row, {}});
    }
    for (const QVariantMap &row : second) {
        // Only rows of the first year are in the hash. If a key came twice in the second year, the
        // later row would replace the earlier one in a found pair.
        const auto found = at.constFind(keyOf(row));
        if (found != at.constEnd())
            paired[*found].second = row;
        else
            paired.append({{}, row});
    }
    if (!firstTotal.isEmpty() || !secondTotal.isEmpty())
        paired.append({firstTotal, secondTotal});
    return paired;
}

double figure(const QVariantMap &row, const QString &field)
{
    // A field that is absent, as in the empty map of a missing year, converts to 0, which is how a
    // class of one year only gets its zeros.
    return row.value(field).toDouble();
}

// Looks at the first year's side only and takes the first unit code that is not empty; the result
// is empty when no row has one. The callers write it to every row, including those that only the
// second year has.
QString stampOf(const QList<Paired> &rows)
{
    for (const Paired &p : rows) {
        const QString code = p.first.value(u"dwbm"_s).toString();
        if (!code.isEmpty())
            return code;
    }
    return {};
}

// The widths of a printed comparison's columns (mm): class, name and each figure.
struct RingWidths {
    double classify;
    double name;
    double figure;
};

// A printed comparison: class, name and the figures of both years under their year headings.
report::LaidOutDocument ringDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                     const QString &title, const QStringList &fields,
                                     const QHash<QString, QString> &captions, const RingWidths &widths)
{
    QList<report::TableColumn> columns;
    columns << report::tableColumn(captions.value(u"classify"_s), u"classify"_s, widths.classify, Qt::AlignHCenter)
            << report::tableColumn(captions.value(u"name"_s), u"name"_s, widths.name);
    // The field's name decides the decimals: startnum and num_1 contain "num" and print as
    // counted, total and bd_total do not and print with two. A new quantity field has to carry
    // "num" in its name to be treated as one.
    for (const QString &f : fields.mid(2))
        columns << report::tableColumn(captions.value(f), f, widths.figure, Qt::AlignRight,
                                       f.contains(u"num"_s) ? -1 : 2);   // quantities as counted
    report::TableDesign design;
    design.title = title;
    design.unitLeft = PrintedUnitOf(db, unitCode).line();
    design.unitRight = u"金额：元"_s;
    design.paper.size = QPageSize::A4;
    design.paper.orientation = QPageLayout::Landscape;
    design.columns = columns;
    design.fontSize = 8;
    design.footerCenter.clear();
    report::ReportLayout layout = report::tableReport(design);
    using report::Element;
    // The three labels share one line below the existing summary, starting at 0, one third and two
    // thirds of the content width. The old height is read before the band is enlarged.
    const double y = layout.summary.height + 2;
    const double width = design.paper.contentWidth();
    layout.summary.height = y + 8;
    layout.summary.add(Element::label({0, y, 60, 7}, u"审核："_s).withFont(design.fontSize));
    layout.summary.add(Element::label({width / 3, y, 60, 7}, u"制表："_s).withFont(design.fontSize));
    layout.summary.add(Element::label({2 * width / 3, y, 70, 7}, u"打印日期：{date}"_s).withFont(design.fontSize));
    // The same field list selects the columns of the query and builds the report table, so the two
    // cannot drift apart.
    return report::layoutReport(layout, report::ReportTable::fromMaps(RunRowsList(run, fields).rows(db), fields));
}

}  // namespace

void DeclareRingComparisonTables(db::SchemaRegistry &schema)
{
    // Gives num, total, num_1, total_1 and bd_total as figures between the class columns and dwbm.
    // The unit code is stored with each row but is not among the fields the grid lists.
    DeclareScratchTable(schema, kRingHoldings,
                        u"classify:v10, name:v100, "_s + compact(RingHoldingsFields().mid(2), u"f"_s) + u", dwbm:v50"_s,
                        u"analyses"_s);
    DeclareScratchTable(schema, kRingChanges,
                        u"classify:v10, name:v100, "_s + compact(changeFigures() + secondYearOf(changeFigures()), u"f"_s)
                            + u", dwbm:v50"_s,
                        u"analyses"_s);
}

QStringList RingYearChoices()
{
    QStringList years;
    for (int y : YearsUpTo(1999))
        years << QString::number(y);
    return years;
}

QString RingFirstYearDefault()
{
    return QString::number(CurrentYear());
}

QString RingSecondYearDefault()
{
    return QString::number(CurrentYear() - 1);
}

QStringList RingHoldingsFields()
{
    return {u"classify"_s, u"name"_s, u"num"_s, u"total"_s, u"num_1"_s, u"total_1"_s, u"bd_total"_s};
}

QStringList RingChangesFields()
{
    return QStringList{u"classify"_s, u"name"_s} + changeFigures() + secondYearOf(changeFigures());
}

QHash<QString, QString> RingHoldingsCaptions(const QString &first, const QString &second)
{
    return {{u"classify"_s, u"类别"_s},
            {u"name"_s, u"资产分类"_s},
            {u"num"_s, first + u"年|数量(或面积)"_s},
            {u"total"_s, first + u"年|金额"_s},
            {u"num_1"_s, second + u"年|数量(或面积)"_s},
            {u"total_1"_s, second + u"年|金额"_s},
            {u"bd_total"_s, u"同比增加额"_s}};
}

QHash<QString, QString> RingChangesCaptions(const QString &first, const QString &second)
{
    static const QStringList heads{u"年|期初数"_s,  u"年|期初金额"_s, u"年|增加数"_s, u"年|增加金额"_s,
                                   u"年|减少数"_s,  u"年|减少金额"_s, u"年|期末数"_s, u"年|期末金额"_s};
    QHash<QString, QString> captions{{u"classify"_s, u"类别"_s}, {u"name"_s, u"名称"_s}};
    const QStringList figures = changeFigures();
    // heads is matched to the figures by position, with eight entries for startnum to endtotal. A
    // figure added to the statistics' list needs a heading at the same place, or heads.at(i) runs
    // out of range.
    for (int i = 0; i < figures.size(); ++i) {
        captions.insert(figures.at(i), first + heads.at(i));
        captions.insert(figures.at(i) + u"_1"_s, second + heads.at(i));
    }
    return captions;
}

void RunRingHoldings(const db::Database &db, const Session &session, const UnitScope &scope,
                     const statistics::UnitChoice &units, const QString &firstYear, const QString &secondYear,
                     ScratchRun &run)
{
    const QString first = checkedYear(firstYear, u"start_years"_s);
    const QString second = checkedYear(secondYear, u"end_years"_s);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The two yearly runs are local and temporary; the caller's run is handed over only at the
    // end, to WriteResultRun.
    ScratchRun firstRun, secondRun;
    statistics::RunElevenClassTable(db, session, scope, units, first + u"-12-31"_s, firstRun);
    statistics::RunElevenClassTable(db, session, scope, units, second + u"-12-31"_s, secondRun);
    const QList<Paired> paired =
        pairRows(statistics::HoldingsList(firstRun).rows(db), statistics::HoldingsList(secondRun).rows(db));
    // Ended only after both lists have been read into memory, since the rows of a run are gone
    // once it is dropped.
    EndScratchRun(db, firstRun);
    EndScratchRun(db, secondRun);
    const QString stamp = stampOf(paired);
    QList<QVariantMap> rows;
    for (const Paired &p : paired) {
        const QVariantMap &a = p.first.isEmpty() ? p.second : p.first;
        // The eleven-class holdings keep their quantity in the field price, so num is read from
        // there. bd_total is the second year less the first: 1000.00 and then 1200.50 give 200.50,
        // and a class held in the first year only shows its amount as a negative.
        rows.append({{u"classify"_s, a.value(u"classify"_s)},
                     {u"name"_s, a.value(u"name"_s)},
                     {u"num"_s, figure(p.first, u"price"_s)},
                     {u"total"_s, figure(p.first, u"total"_s)},
                     {u"num_1"_s, figure(p.second, u"price"_s)},
                     {u"total_1"_s, figure(p.second, u"total"_s)},
                     {u"bd_total"_s, RoundTo(figure(p.second, u"total"_s) - figure(p.first, u"total"_s), 2)},
                     {u"dwbm"_s, stamp}});
    }
    statistics::WriteResultRun(db, session, kRingHoldings, rows, run);
    transaction.commit();
}

void RunRingChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                    const statistics::UnitChoice &units, const QString &firstYear, const QString &secondYear,
                    ScratchRun &run)
{
    // Comes before the year checks, so with no unit chosen this refusal is the one raised even if
    // a year is wrong too.
    statistics::RequireChosenUnits(units);
    const QString first = checkedYear(firstYear, u"start_years"_s);
    const QString second = checkedYear(secondYear, u"end_years"_s);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    ScratchRun firstRun, secondRun;
    statistics::RunElevenClassChanges(db, session, scope, units, first + u"-01-01"_s, first + u"-12-31"_s, firstRun);
    statistics::RunElevenClassChanges(db, session, scope, units, second + u"-01-01"_s, second + u"-12-31"_s, secondRun);
    const QList<Paired> paired =
        pairRows(statistics::ChangesList(firstRun).rows(db), statistics::ChangesList(secondRun).rows(db));
    EndScratchRun(db, firstRun);
    EndScratchRun(db, secondRun);
    const QString stamp = stampOf(paired);
    QList<QVariantMap> rows;
    for (const Paired &p : paired) {
        const QVariantMap &a = p.first.isEmpty() ? p.second : p.first;
        QVariantMap row{{u"classify"_s, a.value(u"classify"_s)}, {u"name"_s, a.value(u"name"_s)}, {u"dwbm"_s, stamp}};
        // Each figure is stored under its own name for the first year and with "_1" for the
        // second, taken over from the yearly runs without further arithmetic.
        for (const QString &f : changeFigures()) {
            row.insert(f, figure(p.first, f));
            row.insert(f + u"_1"_s, figure(p.second, f));
        }
        rows << row;
    }
    statistics::WriteResultRun(db, session, kRingChanges, rows, run);
    transaction.commit();
}

ListQuery RingHoldingsList(const ScratchRun &run)
{
    return RunRowsList(run, RingHoldingsFields());
}

ListQuery RingChangesList(const ScratchRun &run)
{
    return RunRowsList(run, RingChangesFields());
}

report::LaidOutDocument RingHoldingsDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                             const QString &firstYear, const QString &secondYear)
{
    // The years are trimmed as checkedYear does, so the headings match the years computed. The
    // widths come to 16 + 62 + 5 * 39 = 273 mm, within the 297 mm of a landscape A4 page.
    return ringDocument(db, run, unitCode, u"固定资产十一类环比统计表"_s, RingHoldingsFields(),
                        RingHoldingsCaptions(firstYear.trimmed(), secondYear.trimmed()), {16, 62, 39});
}

report::LaidOutDocument RingChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                            const QString &firstYear, const QString &secondYear)
{
    // Sixteen figure columns need narrower widths: 10 + 27 + 16 * 15 = 277 mm.
    return ringDocument(db, run, unitCode, u"固定资产十一类增减环比表"_s, RingChangesFields(),
                        RingChangesCaptions(firstYear.trimmed(), secondYear.trimmed()), {10, 27, 15});
}

}  // namespace quorin::analyses
