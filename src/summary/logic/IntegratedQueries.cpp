/*
 * Turns an IntegratedDesign and the operator's criteria into the statements for the detail list,
 * the totals and the per-unit comparison, and lays out the printed list and the chart page.
 * Conditions are fragments that begin with " and " and hang on "where 1=1"; their bound values
 * travel beside the text and must stay in the order of its placeholders. searchWhere serves the
 * operator's search and unitWhere a single unit, and both begin with the unit scope. Lists and
 * comparisons are returned as a ListQuery for the caller to run, whereas totals are read from the
 * database at once.
 */
#include "summary/logic/IntegratedQueries.h"

#include "assets/common/logic/UnitSelection.h"
#include "core/util/Text.h"
#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "report/LayoutEngine.h"
#include "report/TableReport.h"

#include <cmath>

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// The position is the only link to kDepreciationValues: a3 at index 2 shows zjns, the value at
// index 2 there. A change to the order of one list has to be made in the other too.
const QStringList kDepreciationFields{u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s};
// The depreciation base's values the four fields show, in their order: monthly amount,
// accumulated depreciation, years, months accrued.
const QStringList kDepreciationValues{u"monthzje"_s, u"ljzj"_s, u"zjns"_s, u"monthzj"_s};

// The select list of the detail: the design's columns in position order (the depreciation
// values computed); nothing else, as the export writes every column of the grid.
//
// The depreciation values come from the card's base of the kind (zjbase, by its number and unit,
// a missing unit as ''), joined once: the bases with their duplicates removed first (one of a
// card's bases stands, as the look-up of each value took the first it found), so the engine
// matches every card in one pass instead of looking its base up again for each value of each card.
SqlCondition selectDetail(const IntegratedDesign &design)
{
    // fields takes one select item for each grid column; values gathers the zjbase columns the
    // join must supply. If values stays empty, the join is left out altogether.
    QStringList fields, values;
    for (const assets::ListColumn &column : design.columns) {
        // indexOf gives -1 for an ordinary column, so level is 0 there and 1 to 4 for a1 to a4.
        // With a depreciation kind, a2 has level 2 and becomes "cast(coalesce(zj.zj_ljzj, 0) as
        // float) as a2"; without one, the field is selected by its bare name.
        const int level = kDepreciationFields.indexOf(column.field) + 1;
        if (level > 0 && !design.depreciationKind.isEmpty()) {
            const QString value = kDepreciationValues.at(level - 1);
            fields << u"cast(coalesce(zj.zj_%1, 0) as float) as %2"_s.arg(value, column.field);
            if (!values.contains(value))
                values << value;
        } else {
            fields << column.field;
        }
    }
    SqlCondition select{u"select "_s + fields.join(u", "_s) + u" from "_s + design.table, {}};
    if (!values.isEmpty()) {
        QStringList taken, named;
        for (const QString &value : values) {
            taken << u"z.%1 as zj_%1"_s.arg(value);
            named << u"zj_"_s + value;
        }
        // The left join keeps cards that have no base, whose values coalesce then shows as 0. zj_n
        // = 1 leaves one base for each number and unit; without it a card with two bases would be
        // listed twice. The joined names all start with zj_, so the unqualified card columns in
        // the select list, the conditions and the order stay unambiguous.
        select.text += u" left join (select zj_code, zj_unit, "_s + named.join(u", "_s)
            + u" from (select z.drinum as zj_code, coalesce(z.dwbm, '') as zj_unit, "_s + taken.join(u", "_s)
            + u", row_number() over (partition by z.drinum, coalesce(z.dwbm, '')) as zj_n"
              u" from zjbase z where z.classify = ?) zn where zj_n = 1) zj"
              u" on zj.zj_code = %1.%2 and zj.zj_unit = coalesce(%1.dwbm, '')"_s.arg(design.table, design.codeColumn);
        // The classify placeholder stands in the join, ahead of every one in the where clause, so
        // its value must be bound first. Conditions may be appended only after this function has
        // returned.
        select.params << design.depreciationKind;
    }
    select.text += u" where 1=1"_s;
    return select;
}

QString quantityOf(const IntegratedDesign &design)
{
    return design.quantity.isEmpty() ? u"count(*)"_s : u"sum("_s + design.quantity + u")"_s;
}

// Chooses only the alias of the summed amount, which the comparison grid reads as its field; the
// column that is summed remains amountColumn.
QString comparisonAmountOf(const IntegratedDesign &design)
{
    return design.comparisonAmount.isEmpty() ? design.amountColumn : design.comparisonAmount;
}

// The typed conditions, in the panel's order; the comparison's leave out what it does not take.
SqlCondition typedConditions(const db::Database &db, const IntegratedDesign &design, const IntegratedCriteria &criteria,
                             bool forComparison)
{
    SqlCondition where;
    for (const ConditionField &field : design.conditions) {
        if (forComparison && !field.inComparison)
            continue;
        QString text = criteria.texts.value(field.input);
        if (text.isEmpty())
            continue;
        // Cuts a choice down to its code before it is bound: with leadingChars 2, "05.交通运输设备" is
        // matched as "05".
        if (field.leadingChars > 0)
            text = text.left(field.leadingChars);
        switch (field.match) {
        case Match::Prefix:
            where += SqlCondition{u" and "_s + field.column + u" like ?"_s, {db::likePrefix(text)}};
            break;
        case Match::Containing:
            where += SqlCondition{u" and "_s + field.column + u" like ?"_s, {db::likeContaining(text)}};
            break;
        case Match::Equal:
            where += SqlCondition{u" and "_s + field.column + u"=?"_s, {text}};
            break;
        case Match::DateFrom:
        case Match::DateTo: {
            // either bound alone leaves the period open on the other side
            const QString date = CheckedDate(text, {field.input, field.caption}, EmptyDate::Allowed);
            const QString op = field.match == Match::DateFrom ? u">="_s : u"<="_s;
            where += SqlCondition{u" and "_s + field.column + op + u"?"_s, {date}};
            break;
        }
        }
    }
    // An operator cannot be bound and goes into the statement as text, so only those listed by
    // PriceOperators are let through. With amountColumn "price", ">" and "1000" add " and price >
    // ?" bound to 1000. inComparison has no say here: the price narrows the comparison as well as
    // the list.
    if (design.priceCondition && PriceOperators().contains(criteria.priceOperator)) {
        bool number = false;
        const double price = criteria.priceText.trimmed().toDouble(&number);
        // a price that is no number, or not above 0, adds nothing
        if (number && price > 0)
            where += SqlCondition{u" and "_s + design.amountColumn + u" "_s + criteria.priceOperator + u" ?"_s, {price}};
    }
    // Applies only when the design names a class input, the box is ticked and that input holds a
    // text. The brackets are needed because "and" binds tighter than "or": without them, cards
    // beginning 0413 would slip past the conditions before this one, the unit scope among them.
    if (!design.motorVehicleInput.isEmpty() && criteria.motorVehicles
        && !criteria.texts.value(design.motorVehicleInput).isEmpty()) {
        where += SqlCondition{u" and (classifyno like '531%' or classifyno like '0413%')"_s, {}};
        // Every excluded name adds a condition of its own, so a card drops out as soon as its name
        // contains one of them.
        for (const QString &name : MotorVehicleExclusions(db))
            where += SqlCondition{u" and name not like ?"_s, {db::likeContaining(name)}};
    }
    return where;
}

// The cards a search covers: the window's chosen units (or the one unit of the criteria), the
// units he may see, the kind's filter and the typed conditions.
SqlCondition searchWhere(const db::Database &db, const Session &session, const UnitScope &scope,
                         const IntegratedDesign &design, const IntegratedCriteria &criteria, bool forComparison)
{
    // The scope comes first and unconditionally, so neither the chosen units nor criteria.unit can
    // widen the result beyond it. A unit in the criteria replaces the window's choice; the two are
    // not combined.
    SqlCondition where = scope.condition(design.table + u".dwbm"_s);
    if (criteria.unit.isEmpty())
        where += assets::SelectedUnitsCondition(criteria.chosen, design.table + u".dwbm"_s);
    else
        where += SqlCondition{u" and "_s + design.table + u".dwbm=?"_s, {criteria.unit}};
    where += criteria.classFilter;
    where += typedConditions(db, design, criteria, forComparison);
    return where;
}

// UnitAndChildren reaches one level down: for unit "01" it takes cards whose dwbm or updwdm is
// "01", not those of a child's own children. The code is bound twice, once for each placeholder,
// and the brackets keep the "or" from bypassing the scope.
SqlCondition unitWhere(const UnitScope &scope, const IntegratedDesign &design, const QString &unitCode,
                       const SqlCondition &classFilter, UnitReach reach)
{
    SqlCondition where = scope.condition(u"dwbm"_s);
    if (reach == UnitReach::Unit)
        where += SqlCondition{u" and dwbm=?"_s, {unitCode}};
    else
        where += SqlCondition{u" and (dwbm=? or updwdm=?)"_s, {unitCode, unitCode}};
    where += classFilter;
    Q_UNUSED(design);
    return where;
}

// Reads the card table alone, without the depreciation join, so the conditions may name only that
// table's columns. The sum over no rows is null and is converted to 0, so an empty selection gives
// zero totals.
IntegratedTotals totalsOf(const db::Database &db, const IntegratedDesign &design, const SqlCondition &where)
{
    const QVariantMap row = db.row(u"select count(*) as recno, "_s + quantityOf(design) + u" as sl, sum("_s
                                       + design.amountColumn + u") as je from "_s + design.table + u" where 1=1"_s
                                       + where.text,
                                   where.params);
    return {row.value(u"recno"_s).toInt(), row.value(u"sl"_s).toDouble(), row.value(u"je"_s).toDouble()};
}

// For table apparatus with quantity num and amount price this reads "select dwname, sum(num) as
// num, sum(price) as price from apparatus", followed by the conditions and the grouping. Units
// that share a name fall into one row.
ListQuery comparisonOf(const IntegratedDesign &design, const SqlCondition &where)
{
    return {u"select dwname, "_s + quantityOf(design) + u" as num, sum("_s + design.amountColumn + u") as "_s
                + comparisonAmountOf(design) + u" from "_s + design.table + u" where 1=1"_s + where.text
                + u" group by dwname order by dwname"_s,
            where.params};
}

QString fixed(double value)
{
    return DecimalText(value, 2);
}

}  // namespace

QStringList PriceOperators()
{
    return {u">"_s, u">="_s, u"="_s, u"<="_s, u"<"_s, u"<>"_s};
}

ListQuery IntegratedList(const db::Database &db, const Session &session, const UnitScope &scope,
                         const IntegratedDesign &design, const IntegratedCriteria &criteria)
{
    SqlCondition statement = selectDetail(design);
    statement += searchWhere(db, session, scope, design, criteria, false);
    // An index outside the design's orders falls back to the first one. A design without orders
    // yields an empty text, and the list is then sorted by unit name and card number.
    QString order = design.orders.value(criteria.order, design.orders.value(0)).orderBy;
    if (order.isEmpty())
        order = u"dwname, "_s + design.codeColumn;
    // The closing id settles ties, so cards with equal sort keys keep the same order from one run
    // to the next.
    return {statement.text + u" order by "_s + order + u", id"_s, statement.params};
}

IntegratedTotals IntegratedTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                    const IntegratedDesign &design, const IntegratedCriteria &criteria)
{
    // Uses the same conditions as IntegratedList, so for equal criteria the figures belong to the
    // rows listed.
    return totalsOf(db, design, searchWhere(db, session, scope, design, criteria, false));
}

ListQuery IntegratedComparison(const db::Database &db, const Session &session, const UnitScope &scope,
                               const IntegratedDesign &design, const IntegratedCriteria &criteria)
{
    // The true leaves out the conditions whose inComparison is false, so the comparison can cover
    // more cards than the list with the same criteria.
    return comparisonOf(design, searchWhere(db, session, scope, design, criteria, true));
}

ListQuery UnitCards(const UnitScope &scope, const IntegratedDesign &design, const QString &unitCode,
                    const SqlCondition &classFilter, UnitReach reach)
{
    SqlCondition statement = selectDetail(design);
    statement += unitWhere(scope, design, unitCode, classFilter, reach);
    return {statement.text + u" order by "_s + design.codeColumn + u", id"_s, statement.params};
}

// The figures match the rows of UnitCards only when both are called with the same class filter and
// reach.
IntegratedTotals UnitCardTotals(const db::Database &db, const UnitScope &scope, const IntegratedDesign &design,
                                const QString &unitCode, const SqlCondition &classFilter, UnitReach reach)
{
    return totalsOf(db, design, unitWhere(scope, design, unitCode, classFilter, reach));
}

ListQuery SubunitComparison(const UnitScope &scope, const IntegratedDesign &design, const QString &unitCode)
{
    // Tests updwdm alone within the scope; no class filter plays a part, unlike in UnitCards.
    SqlCondition where = scope.condition(u"dwbm"_s);
    where += SqlCondition{u" and updwdm=?"_s, {unitCode}};
    return comparisonOf(design, where);
}

QString QueryStatusText(const IntegratedTotals &totals)
{
    return u"合计记录："_s + QString::number(totals.count) + u"  合计数量："_s + DecimalText(totals.quantity, 0)
           + u"  合计金额："_s + fixed(totals.amount);
}

QString HoverStatusText(const IntegratedTotals &totals)
{
    return u"  合计记录数: "_s + QString::number(totals.count) + u"  合计数量: "_s + QString::number(totals.quantity)
           + u"  合计金额: "_s + fixed(totals.amount);
}

QStringList MotorVehicleExclusions(const db::Database &db)
{
    QStringList names;
    for (const QVariantMap &row : db.rows(u"select name from sbdate"_s)) {
        const QString name = row.value(u"name"_s).toString().trimmed();
        // A blank name must not get through: as a "not like" pattern it would match every name and
        // leave no card in the list.
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

report::ReportLayout IntegratedListLayout(const db::Database &db, const Session &session, const IntegratedDesign &design,
                                          const QStringList &unitCodes, const IntegratedTotals &totals)
{
    const PrintedUnit unit = PrintedUnitOfUnits(db, session.CurUnitCode, unitCodes);

    report::TableDesign table;
    table.title = design.printTitle;
    table.unitLeft = unit.shown ? u"编制单位："_s + unit.name : QString();
    table.unitRight = u"单位：(元)"_s;
    for (const PrintedColumn &column : design.printedColumns) {
        // Decimals of 0 or more mark a number, set to the right; the default of -1 marks text, set
        // to the left.
        const Qt::Alignment alignment = column.decimals >= 0 ? Qt::AlignRight : Qt::AlignLeft;
        table.columns << report::tableColumn(column.caption, column.field, column.width, alignment, column.decimals);
    }
    table.fontSize = 8;
    table.footerLeft = u"打印时间：{date}"_s;
    report::ReportLayout layout = report::tableReport(table);
    const double width = table.paper.contentWidth();
    // The summary band is filled after tableReport has built the layout. Its two labels share the
    // content width, one half each, and run from 1 to 7 mm inside the 8 mm band.
    layout.summary.height = 8;
    layout.summary.add(report::Element::label(QRectF(0, 1, width / 2, 6),
                                              u"总计数量："_s + QString::number(totals.quantity)));
    layout.summary.add(report::Element::label(QRectF(width / 2, 1, width / 2, 6), u"总计金额："_s + fixed(totals.amount)));
    return layout;
}

report::LaidOutDocument ChartDocument(const QImage &chart)
{
    report::ReportLayout layout;
    layout.name = u"打印统计图"_s;
    layout.paper.orientation = QPageLayout::Landscape;
    layout.paper.margins = QMarginsF(0, 0, 0, 0);
    const QSizeF page = layout.paper.sizeMm();
    // On a 297 by 210 mm page, left is 15 and top is 11; the picture is then floor((297 - 30) / 2)
    // = 133 wide and floor((210 - 22) / 2) = 94 high. The paper margins are zero, so these offsets
    // alone set the picture in from the edge.
    const double left = qRound(page.width() * 0.05);
    const double top = qRound(page.height() * 0.05);
    const double width = std::floor((page.width() - 2 * left) / 2);
    const double height = std::floor((page.height() - 2 * top) / 2);
    // The title band has to reach the picture's lower edge, 11 + 94 = 105 mm in that example.
    layout.title.height = top + height;
    layout.title.add(report::Element::picture(QRectF(left, top, width, height), chart));
    return report::layoutReport(layout);
}

}  // namespace quorin::summary
