/*
 * Builds the fixed-asset summary in three stages: it sums the cards of each listed class, writes
 * the rows as a result run, and lists or prints that run. RunFixedAssetSummary chooses the asset
 * kinds by class number, and cardsCounted and figuresSelect supply the condition and columns of
 * its queries. Figures stay in yuan until resultRow turns them into ten-thousands, and the total
 * is gathered from the unrounded figures. The grid and the page read the stored rows, so a run
 * must be written before either has anything to show.
 */
#include "industry/logic/FixedAssetSummary.h"

#include "assets/common/logic/UnitSelection.h"
#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "industry/logic/ClassCodes.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

namespace {

constexpr double kTenThousand = 10000.0;

// A class's figures in yuan, before the division and rounding of its row.
struct Figures {
    // The number of cards decides whether a class gets a row. It is kept apart from count because
    // cards may carry a quantity of zero or none at all.
    int cards = 0;
    double count = 0;
    double cost = 0;
    double net = 0;
    double operatingCost = 0;
    double operatingNet = 0;
    double otherCost = 0;   // non-operating
    double otherNet = 0;

    // A figure added to the struct must be added here too, or it would be missing from both the
    // class sums and the total row.
    Figures &operator+=(const Figures &f)
    {
        cards += f.cards;
        count += f.count;
        cost += f.cost;
        net += f.net;
        operatingCost += f.operatingCost;
        operatingNet += f.operatingNet;
        otherCost += f.otherCost;
        otherNet += f.otherNet;
        return *this;
    }
};

// The cards of a kind a class counts: every card but one found at a stocktaking (a card of no
// state counts, a disposed or idle one too), registered within the period, of the operator's chosen units within the scope, and, with a
// prefix, of an industry class beginning with it.
SqlCondition cardsCounted(const AssetKind &kind, const ScratchRun &chosen, const UnitScope &scope, const QString &start,
                          const QString &end, const QString *prefix)
{
    // Column names are qualified with "a", so each query that uses this condition has to give its
    // table that alias.
    const QString a = u"a."_s;
    SqlCondition c{kind.cardsIn(CardSet::NotFound, u"a"_s) + u" and %1%2>=? and %1%2<=?"_s.arg(a, kind.dateColumn),
                   {start, end}};
    // A null prefix means no class filter at all, which is how land is counted. The parameter is
    // appended right after its text because the placeholders are filled by position.
    if (prefix) {
        c.text += u" and %1%2 like ?"_s.arg(a, kind.industryClassColumn);
        c.params << db::likePrefix(*prefix);
    }
    // Both conditions apply: a card must belong to a chosen unit and also lie within the scope, so
    // choosing a unit does not widen what the operator sees.
    c += assets::SelectedUnitsCondition(chosen, a + kind.unitColumn);
    c += scope.condition(a + kind.unitColumn);
    return c;
}

// What a card costs: its count at the unit price where the kind keeps both, else its value.
QString costOf(const AssetKind &kind)
{
    // With both columns present, 3 pieces at 200 yuan cost 600 whatever the value column holds. A
    // null count or price makes the product 0.
    if (!kind.count.isEmpty() && !kind.unitPrice.isEmpty())
        return u"coalesce(a.%1,0)*coalesce(a.%2,0)"_s.arg(kind.count, kind.unitPrice);
    return u"coalesce(a.%1,0)"_s.arg(kind.value);
}

// The select list of a kind's figures; per card (no sums) or summed over the cards.
QString figuresSelect(const AssetKind &kind, bool summed)
{
    const QString cost = costOf(kind);
    const QString net = u"coalesce(a.%1,0)"_s.arg(kind.netValueColumn);
    const QString count = kind.count.isEmpty() ? u"0"_s : u"coalesce(a.%1,0)"_s.arg(kind.count);
    // A card whose use kind is neither "1" nor "2" adds to the overall cost and net value but to
    // neither pair, so the two pairs may add up to less than the overall figures.
    const auto ofUse = [&kind](const char *use, const QString &figure) {
        return u"case when a.%1='%2' then %3 else 0 end"_s.arg(kind.useKindColumn, QLatin1String(use), figure);
    };
    const QStringList figures{count, cost, net, ofUse("2", cost), ofUse("2", net), ofUse("1", cost), ofUse("1", net)};
    // Names and figures are paired by index, and figuresOf reads these names back, so a change in
    // one list has to be made in the other and in figuresOf.
    const QStringList names{u"quantity"_s, u"cost"_s, u"net"_s, u"opcost"_s, u"opnet"_s, u"othercost"_s, u"othernet"_s};
    QStringList select{summed ? u"count(*) as cards"_s : u"1 as cards"_s};
    for (int i = 0; i < figures.size(); ++i)
        select << (summed ? u"coalesce(sum(%1),0) as %2"_s : u"%1 as %2"_s).arg(figures.at(i), names.at(i));
    return select.join(u", "_s);
}

Figures figuresOf(const QVariantMap &row)
{
    Figures f;
    f.cards = row.value(u"cards"_s).toInt();
    f.count = row.value(u"quantity"_s).toDouble();
    f.cost = row.value(u"cost"_s).toDouble();
    f.net = row.value(u"net"_s).toDouble();
    f.operatingCost = row.value(u"opcost"_s).toDouble();
    f.operatingNet = row.value(u"opnet"_s).toDouble();
    f.otherCost = row.value(u"othercost"_s).toDouble();
    f.otherNet = row.value(u"othernet"_s).toDouble();
    return f;
}

// The counted text begins with " and ", which is why the query opens with "where 1=1". A sum
// without grouping returns one row even when no card matches, and coalesce turns its null sums
// into zeros.
Figures summed(const db::Database &db, const AssetKind &kind, const SqlCondition &counted)
{
    return figuresOf(db.row(u"select "_s + figuresSelect(kind, true) + u" from "_s + kind.table + u" a where 1=1"_s
                                + counted.text,
                            counted.params));
}

// The columns of the shared result table are reused, so their names mislead: addnum holds the net
// value and subnum the operating net value, both in ten-thousand yuan. Only startnum is left
// undivided, being a quantity.
QVariantMap resultRow(const QString &name, const QString &measure, const Figures &f)
{
    // Each row is rounded on its own, so the total may differ from the sum of the rows shown. Two
    // classes of 12344 yuan show 1.23 each, while their total of 24688 yuan shows 2.47.
    const auto wan = [](double yuan) { return RoundTo(yuan / kTenThousand, 2); };
    return {{u"classify"_s, name},          {u"name"_s, measure},
            {u"startnum"_s, f.count},       {u"starttotal"_s, wan(f.cost)},
            {u"addnum"_s, wan(f.net)},      {u"addtotal"_s, wan(f.operatingCost)},
            {u"subnum"_s, wan(f.operatingNet)}, {u"subtotal"_s, wan(f.otherCost)},
            {u"endtotal"_s, wan(f.otherNet)}, {u"y11"_s, QString()}};
}

}  // namespace

int RunFixedAssetSummary(const db::Database &db, const Session &session, const UnitScope &scope, const QString &start,
                         const QString &end, const ScratchRun &chosen, ScratchRun &run)
{
    // Both dates are checked before the transaction opens; an empty one is refused under the name
    // of its picker.
    const QString s = CheckedDate(start, {u"DateTimePicker2"_s, u"开始日期"_s}, EmptyDate::Refused);
    const QString e = CheckedDate(end, {u"DateTimePicker1"_s, u"结束日期"_s}, EmptyDate::Refused);
    // the class list, the cards and the rows written: one reading of the database
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // Read before any row is written, so a class code that is not a number stops the run here.
    const QList<ClassRow> classes = ReadClassList(db, u"classhz"_s, u"固定资产汇总分类表"_s);
    const AssetKind &equipment = KindOf(u"equipment"_s);
    const AssetKind &accessories = KindOf(u"accessories"_s);
    const AssetKind &buildings = KindOf(u"buildings"_s);
    const AssetKind &land = KindOf(u"land"_s);

    QList<QVariantMap> rows;
    Figures total;
    for (const ClassRow &c : classes) {
        const QString prefix = c.stored.value(u"classifyno_qt"_s).toString().trimmed();
        // The number picks the asset kind: 1 to 15 equipment with accessories, 16 to 60 buildings,
        // 61 land. A number outside 1 to 61 matches no branch and yields no row.
        if (c.number >= 1 && c.number <= 15) {
            const SqlCondition ofEquipment = cardsCounted(equipment, chosen, scope, s, e, &prefix);
            Figures f = summed(db, equipment, ofEquipment);
            f += summed(db, accessories, cardsCounted(accessories, chosen, scope, s, e, &prefix));
            // The test is on cards, not on amounts: a class whose cards are all worth nothing
            // still gets its row.
            if (f.cards == 0)
                continue;
            // the unit of measure of the class's first equipment card from the start on
            SqlCondition measured = cardsCounted(equipment, chosen, scope, s, u"9999-12-31"_s, &prefix);
            // The condition is inserted by the multi-argument arg(), which replaces all markers in
            // one pass, so a percent sign in the inserted text is not taken for a marker. Ordering
            // by card code makes the choice of card independent of storage order.
            const QVariant measure =
                db.scalar(u"select a.%1 from %2 a where 1=1%3 order by a.%4 limit 1"_s.arg(
                              equipment.measureColumn, equipment.table, measured.text, equipment.codeColumn),
                          measured.params);
            rows << resultRow(c.name, measure.toString(), f);
            total += f;
        } else if (c.number >= 16 && c.number <= 60) {
            Figures f = summed(db, buildings, cardsCounted(buildings, chosen, scope, s, e, &prefix));
            if (f.cards == 0)
                continue;
            // buildings are counted by card
            f.count = f.cards;
            // Up to 45 the measure is the one fixed for buildings; from 46 to 60 it comes from the
            // class's own units column. Class 45 thus ignores its units text, and class 46 uses
            // it.
            const QString measure = c.number <= 45 ? buildings.unitOfMeasure : c.stored.value(u"units"_s).toString();
            rows << resultRow(c.name, measure, f);
            total += f;
        } else if (c.number == 61) {
            // each land card a row of its own, its figures in the use-kind pair it names
            const SqlCondition counted = cardsCounted(land, chosen, scope, s, e, nullptr);
            // The unsummed select gives the same column names as the summed one, so figuresOf
            // reads a single card as well. Without land cards the loop adds no row.
            for (const QVariantMap &card :
                 db.rows(u"select "_s + figuresSelect(land, false) + u" from "_s + land.table + u" a where 1=1"_s
                             + counted.text + u" order by a.%1, a.%2"_s.arg(land.codeColumn, land.dateColumn),
                         counted.params)) {
                Figures f = figuresOf(card);
                f.count = 1;
                rows << resultRow(c.name, land.unitOfMeasure, f);
                total += f;
            }
        }
    }
    // Added even when no class produced a row, so a run holds at least this one. Its quantity adds
    // equipment counts, buildings and land cards together.
    QVariantMap totalRow = resultRow(u"合计"_s, QString(), total);
    rows << totalRow;
    statistics::WriteResultRun(db, session, u"gz16zj"_s, rows, run);
    transaction.commit();
    // This is the length of the class list, not the number of rows written. Zero therefore means
    // an empty list, while a list whose classes matched no card still returns its size.
    return int(classes.size());
}

QString NoSummaryClassesText()
{
    return u"固定资产汇总分类表（classhz）中没有类别，无法按类别统计，表中只有合计行。该表的类别随本行业的数据库提供。"_s;
}

void AddDemoSummaryClasses(const db::Database &db)
{
    // (code, industry class prefix, name, unit of measure): equipment 1 to 15, buildings 16 to 45
    // counted in square metres, land 61
    const QList<QStringList> classes{{u"1"_s, u"03"_s, u"仪器仪表"_s, QString()},
                                     {u"2"_s, u"04"_s, u"机电设备"_s, QString()},
                                     {u"3"_s, u"05"_s, u"电子设备"_s, QString()},
                                     {u"4"_s, u"08"_s, u"文体设备"_s, QString()},
                                     {u"16"_s, u"01"_s, u"房屋及构筑物"_s, u"平方米"_s},
                                     {u"61"_s, QString(), u"土地"_s, u"平方米"_s}};
    // Each entry must keep the order of the insert's columns. RunFixedAssetSummary reads units
    // only for classes 46 to 60, so the texts given here for 16 and 61 do not reach its rows.
    for (const QStringList &c : classes)
        db.execute(u"insert into classhz (code, classifyno_qt, name, units) values (?, ?, ?, ?)"_s,
                   {c.at(0), c.at(1), c.at(2), c.at(3)});
}

// Grid design, run list and printed table all take their fields from here. A name added here needs
// a value in resultRow and a caption below, and a column in the printed design if it is to be
// printed.
QStringList FixedAssetSummaryFields()
{
    return {u"classify"_s, u"name"_s,     u"startnum"_s, u"starttotal"_s, u"addnum"_s,
            u"addtotal"_s, u"subnum"_s, u"subtotal"_s, u"endtotal"_s,   u"y11"_s};
}

// These captions give the reused columns their meaning on screen and have to agree with what
// resultRow stores; the printed page has its own captions in FixedAssetSummaryDocument.
QHash<QString, QString> FixedAssetSummaryCaptions()
{
    return {{u"classify"_s, u"资产类型"_s},          {u"name"_s, u"计量单位"_s},
            {u"startnum"_s, u"数量"_s},              {u"starttotal"_s, u"帐面价值|原值"_s},
            {u"addnum"_s, u"帐面价值|净值"_s},       {u"addtotal"_s, u"经营性资产|原值"_s},
            {u"subnum"_s, u"经营性资产|净值"_s},     {u"subtotal"_s, u"非经营性资产|原值"_s},
            {u"endtotal"_s, u"非经营性资产|净值"_s}, {u"y11"_s, u"备注"_s}};
}

ListQuery FixedAssetSummaryList(const ScratchRun &run)
{
    return RunRowsList(run, FixedAssetSummaryFields());
}

report::LaidOutDocument FixedAssetSummaryDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                  const QString &start, const QString &end)
{
    report::TableDesign design;
    design.title = u"固定资产汇总表"_s;
    design.subtitle = u"统计日期:"_s + start + u"到"_s + end;
    design.unitLeft = PrintedUnitOf(db, unitCode).line();
    design.unitRight = u"（万元）"_s;
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Portrait;
    // The column shares below add up to the full content width: 0.16 + 2 × 0.07 + 7 × 0.1 = 1.
    // Widening one column means narrowing another.
    const double width = design.paper.contentWidth();
    // Negative decimals mark a text column, aligned left. The quantity column calls tableColumn
    // directly because it is aligned right without a number of decimals.
    const auto column = [](const QString &caption, const QString &field, double w, int decimals) {
        return report::tableColumn(caption, field, w, decimals < 0 ? Qt::AlignLeft : Qt::AlignRight, decimals);
    };
    design.columns = {column(u"资产类型"_s, u"classify"_s, width * 0.16, -1),
                      column(u"计量|单位"_s, u"name"_s, width * 0.07, -1),
                      report::tableColumn(u"数量"_s, u"startnum"_s, width * 0.07, Qt::AlignRight),
                      column(u"账面价值|原值"_s, u"starttotal"_s, width * 0.1, 2),
                      column(u"账面价值|净值"_s, u"addnum"_s, width * 0.1, 2),
                      column(u"经营性资产|原值"_s, u"addtotal"_s, width * 0.1, 2),
                      column(u"经营性资产|净值"_s, u"subnum"_s, width * 0.1, 2),
                      column(u"非经营性资产|原值"_s, u"subtotal"_s, width * 0.1, 2),
                      column(u"非经营性资产|净值"_s, u"endtotal"_s, width * 0.1, 2),
                      column(u"备注"_s, u"y11"_s, width * 0.1, -1)};
    report::ReportLayout layout = report::tableReport(design);
    // The label goes below whatever the summary band already holds, and the band grows to enclose
    // it. From a height of 10, the label starts at 12 and ends at 19, within the new height of 20.
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    layout.summary.add(report::Element::label({0, y, 60, 7}, u"制表人："_s).withFont(design.fontSize));
    QList<QVariantMap> rows;
    // An empty run skips the query, and the page is laid out without rows.
    if (!run.isEmpty()) {
        const SqlCondition ofRun = run.rows();
        rows = db.rows(u"select * from gz16zj where 1=1"_s + ofRun.text + u" order by xh"_s, ofRun.params);
    }
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows, FixedAssetSummaryFields()));
}

}  // namespace quorin::industry
