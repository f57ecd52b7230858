/*
 * Builds the queries, texts and printed page of an account from a kind and a choice of units. The
 * list, the totals and the unit line share the condition made by accountWhere, so for the same
 * arguments they cover the same cards. The totals become the status text, which OtherAccountLayout
 * takes together with the unit line. The layout itself holds no rows: it only names fields that
 * the list query selects, so the columns and the layout have to change together.
 */
#include "assets/other/logic/OtherAccount.h"

#include "assets/common/logic/UnitSelection.h"
#include "core/util/Text.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "report/TableReport.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

// The live cards of the account's units within the scope.
SqlCondition accountWhere(const Session &session, const UnitScope &scope, OtherAsset kind, const AccountUnits &units)
{
    const QString table = CardTableOf(kind).table;
    // Text and values grow together from here, and the values must stay in the order of their
    // question marks. A card whose state is null fails this test too and is left out.
    SqlCondition where{u" and state<>'1'"_s, {}};
    where += scope.condition(u"dwbm"_s);
    if (!units.unitCode.isEmpty()) {
        // The scope condition alone would turn a unit outside the scope into an empty account;
        // this call makes it a refusal. A clicked unit wins over the chosen ones, which are then
        // not looked at.
        scope.require(units.unitCode);
        where += SqlCondition{u" and dwbm=?"_s, {units.unitCode}};
    } else {
        where += assets::SelectedUnitsCondition(units.chosen, table + u".dwbm"_s);
    }
    return where;
}

}  // namespace

assets::ListColumns OtherAccountColumns(OtherAsset kind, bool withUnitName)
{
    assets::ListColumns columns;
    if (withUnitName)
        columns << assets::ListColumn(u"dwname"_s, u"单位名称"_s);
    columns << assets::ListColumn(u"classifyno"_s, u"分类号"_s) << assets::ListColumn(u"code"_s, u"编号"_s)
            << assets::ListColumn(u"name"_s, u"名称"_s);
    if (kind == OtherAsset::Land) {
        columns << assets::ListColumn::amount(u"area"_s, u"面积"_s, 2) << assets::ListColumn::amount(u"total"_s, u"金额"_s, 2)
                << assets::ListColumn(u"earthcard"_s, u"土地证号"_s) << assets::ListColumn(u"address"_s, u"位置"_s);
    } else {
        columns << assets::ListColumn::amount(u"num"_s, u"数量"_s, 0) << assets::ListColumn::amount(u"total"_s, u"金额"_s, 2)
                << assets::ListColumn(u"voucher"_s, u"凭证号"_s) << assets::ListColumn(u"invoice"_s, u"发票号"_s);
    }
    columns << assets::ListColumn(u"optiondate"_s, u"登记日期"_s);
    return columns;
}

ListQuery OtherAccountList(const Session &session, const UnitScope &scope, OtherAsset kind, const AccountUnits &units)
{
    const SqlCondition where = accountWhere(session, scope, kind, units);
    // A clicked unit drops the unit name even when it is asked for: unit code "0101" with
    // withUnitName true gives no dwname column and the order by id.
    const bool byUnitName = units.unitCode.isEmpty() && units.withUnitName;
    return {u"select "_s + assets::ListedFields(OtherAccountColumns(kind, byUnitName)).join(u", "_s) + u" from "_s
                + CardTableOf(kind).table + u" where 1=1"_s + where.text
                + (byUnitName ? u" order by dwname, id"_s : u" order by id"_s),
            where.params};
}

OtherAccountTotals OtherAccountTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                        OtherAsset kind, const AccountUnits &units)
{
    const SqlCondition where = accountWhere(session, scope, kind, units);
    // land counts its plots; the other kinds count their items
    const QString count = kind == OtherAsset::Land ? u"count(*)"_s : u"sum(num)"_s;
    const QVariantMap row = db.row(u"select "_s + count + u" as n, sum(total) as amount from "_s + CardTableOf(kind).table
                                       + u" where 1=1"_s + where.text,
                                   where.params);
    // Without grouping, the query gives one row even when no card matches: count(*) is then 0,
    // while sum(num) and sum(total) are null. The null count is kept for the status text; the null
    // amount becomes 0.
    return {row.value(u"n"_s), row.value(u"amount"_s).toDouble()};
}

QString OtherAccountStatusText(const OtherAccountTotals &totals)
{
    // A null count prints as nothing, so an empty clothing account shows a blank after the caption
    // where an empty land account shows 0.
    const QString count = totals.count.isNull() ? QString() : QString::number(totals.count.toLongLong());
    return u" 总数量： "_s + count + u"  总金额："_s + DecimalText(totals.amount, 2) + u"元"_s;
}

QString OtherAccountUnitLine(const db::Database &db, const Session &session, const UnitScope &scope, OtherAsset kind,
                             const AccountUnits &units)
{
    // The units are read from the matching cards, not from the choice: three chosen units of which
    // two hold live cards give two codes.
    const SqlCondition where = accountWhere(session, scope, kind, units);
    QStringList codes;
    for (const QVariantMap &row :
         db.rows(u"select distinct dwbm from "_s + CardTableOf(kind).table + u" where 1=1"_s + where.text, where.params))
        codes << row.value(u"dwbm"_s).toString();
    return PrintedUnitOfUnits(db, session.CurUnitCode, codes).line();
}

QString OtherAccountTitle(OtherAsset kind)
{
    switch (kind) {
    case OtherAsset::Land:
        return u"土地财产帐"_s;
    case OtherAsset::Thing:
        return u"牲畜财产帐"_s;
    case OtherAsset::Clothing:
        return u"被服装具财产账"_s;
    case OtherAsset::Relic:
        break;
    }
    return u"文物及陈列品财产账"_s;
}

report::ReportLayout OtherAccountLayout(OtherAsset kind, const QString &unitLine, const QString &statusText)
{
    using report::tableColumn;
    const Qt::Alignment right = Qt::AlignRight;
    report::TableDesign design;
    design.title = OtherAccountTitle(kind);
    design.unitLeft = unitLine;
    design.columns = {tableColumn(u"分类号"_s, u"classifyno"_s, 24), tableColumn(u"编号"_s, u"code"_s, 26),
                      tableColumn(u"名称"_s, u"name"_s, 44)};
    // Both branches add 74 to the 94 of the first three columns, and the date adds 22, so the
    // table is 190 wide for land (20 + 24 + 30) and for the others (16 + 26 + 32).
    if (kind == OtherAsset::Land)
        design.columns << tableColumn(u"面积"_s, u"area"_s, 20, right, 2) << tableColumn(u"金额"_s, u"total"_s, 24, right, 2)
                       << tableColumn(u"土地证号"_s, u"earthcard"_s, 30);
    else
        design.columns << tableColumn(u"数量"_s, u"num"_s, 16, right) << tableColumn(u"金额"_s, u"total"_s, 26, right, 2)
                       << tableColumn(u"凭证号"_s, u"voucher"_s, 32);
    design.columns << tableColumn(u"登记日期"_s, u"optiondate"_s, 22);
    design.footerLeft = u"打印时间：{date}"_s;
    design.footerCenter = u"第 {page} 页"_s;
    report::ReportLayout layout = report::tableReport(design);
    layout.summary = report::Band{};
    layout.summary.height = 8;
    // The label runs from 1 to 7 in a band of 8, which leaves 1 free above and below.
    layout.summary.add(report::Element::label(QRectF(0, 1, design.paper.contentWidth(), 6), statusText));
    return layout;
}

}  // namespace quorin::other
