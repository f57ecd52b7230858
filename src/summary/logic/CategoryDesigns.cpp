/*
 * Describes furniture, books and intangible assets as data for the integrated frame: each
 * definition names a table, its key columns, the grid columns and the printout, and furniture and
 * books add search conditions and comparison columns. A definition is built by a lambda on the
 * first call, kept in a function-local static and handed out by const reference, so later calls
 * get the same object and nobody can alter it. Within a definition the parts refer to one another
 * by field name, so a field renamed in the columns must be renamed in the widths, hidden fields,
 * conditions, orders and printed columns too.
 */
#include "summary/logic/CategoryDesigns.h"

#include "core/util/Text.h"
#include "core/data/AssetKinds.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

using assets::ListColumn;

// Numeric columns go through here instead of the plain ListColumn constructor because they carry a
// number of decimals: 0 for counts such as num, 2 for money such as price in the grid.
ListColumn categoryFigure(const QString &field, const QString &caption, int decimals)
{
    return ListColumn::amount(field, caption, decimals);
}

}  // namespace

// The table, number, quantity, amount and depreciation names come from the asset kind, while the
// remaining fields are spelled out. The static is initialised once, even when several threads make
// the first call together.
const IntegratedDesign &FurnitureIntegratedDesign()
{
    static const IntegratedDesign design = [] {
        const AssetKind &k = KindOf(u"furniture"_s);
        // The number column's name is reused below in the columns, widths, conditions, orders and
        // printout, so all of them keep naming the same column if the asset kind changes it.
        const QString &code = k.codeColumn;
        IntegratedDesign d;
        d.table = k.table;
        d.codeColumn = code;
        d.quantity = k.count;
        d.amountColumn = k.value;
        // The depreciation kind belongs with the columns a1 to a4 at the end of the list; the
        // books definition has neither.
        d.depreciationKind = k.changeKind;
        // positions 0-29: the positions of the saved layout
        d.columns = {
            ListColumn(u"dwbm"_s, u"单位编码"_s),      ListColumn(u"dwname"_s, u"单位名称"_s),
            ListColumn(u"classifyno"_s, u"分类号"_s),  ListColumn(code, u"家具编号"_s),
            ListColumn(u"name"_s, u"家具名称"_s),      ListColumn(u"specify"_s, u"型号"_s),
            ListColumn(u"specs"_s, u"规格"_s),         categoryFigure(u"num"_s, u"数量"_s, 0),
            ListColumn(u"office"_s, u"使用部门"_s),    ListColumn(u"units"_s, u"计量"_s),
            categoryFigure(u"price"_s, u"金额"_s, 2),          ListColumn(u"factory"_s, u"厂家"_s),
            ListColumn(u"state"_s, u"现状"_s),         ListColumn(u"optiondate"_s, u"登记日期"_s),
            ListColumn(u"voucher"_s, u"凭证号"_s),     ListColumn(u"invoice"_s, u"发票号"_s),
            ListColumn(u"usedirection"_s, u"使用方向"_s), ListColumn(u"buydate"_s, u"购置日期"_s),
            ListColumn(u"username"_s, u"购置人"_s),    ListColumn(u"account"_s, u"验收人"_s),
            ListColumn(u"dutyman"_s, u"保管人"_s),     ListColumn(u"abstract"_s, u"摘要"_s),
            ListColumn(u"accountdate"_s, u"启用日期"_s), ListColumn(u"field1"_s, u"二级单位"_s),
            ListColumn(u"field2"_s, u"存放地点"_s),    ListColumn(u"zd3"_s, u"已使用年限"_s),
            categoryFigure(u"a1"_s, u"月折旧额"_s, 2),         categoryFigure(u"a2"_s, u"累计折旧"_s, 2),
            categoryFigure(u"a4"_s, u"已提月份"_s, 0),         categoryFigure(u"a3"_s, u"使用年限"_s, 0),
        };
        // Widths are matched by field name, not by position, so this list may skip columns: field1
        // and zd3, for example, get no width here. It has to run after d.columns is filled, since
        // it works on the columns already there.
        SetColumnWidths(d.columns, {{u"dwname"_s, 150}, {u"classifyno"_s, 52}, {code, 50}, {u"name"_s, 149},
                                    {u"specify"_s, 91}, {u"specs"_s, 70}, {u"num"_s, 31}, {u"office"_s, 177},
                                    {u"units"_s, 27}, {u"price"_s, 31}, {u"factory"_s, 184}, {u"state"_s, 28},
                                    {u"voucher"_s, 60}, {u"invoice"_s, 55}, {u"usedirection"_s, 52},
                                    {u"buydate"_s, 59}, {u"username"_s, 47}, {u"account"_s, 73}, {u"dutyman"_s, 49},
                                    {u"abstract"_s, 142}, {u"accountdate"_s, 59}, {u"field2"_s, 87}, {u"a1"_s, 50},
                                    {u"a2"_s, 50}, {u"a4"_s, 50}, {u"a3"_s, 50}});
        // The unit code is hidden rather than left out, because dropping it from position 0 would
        // move every later column by one and the saved layout would no longer fit.
        d.hiddenFields = {u"dwbm"_s};
        // The comparison has column objects of its own, so the widths set on d.columns above do
        // not reach them.
        d.comparisonColumns = {ListColumn(u"dwname"_s, u"单位名称"_s), categoryFigure(u"num"_s, u"合计数量"_s, 0),
                               categoryFigure(u"price"_s, u"合计金额"_s, -1)};
        // The unit name is the first comparison column; inserting another one before it would give
        // that one the width instead.
        d.comparisonColumns.first().width = 200;
        // The two date entries work on the same column, optiondate, as the lower and the upper
        // bound of one period. The entries ending in false (department and both dates) are those
        // the comparison leaves out.
        d.conditions = {
            {u"classifyno"_s, u"分 类 号："_s, u"classifyno"_s, Match::Prefix},
            {u"code"_s, u"家具编号："_s, code, Match::Prefix},
            {u"edname"_s, u"家具名称："_s, u"name"_s, Match::Containing},
            {u"office"_s, u"使用部门："_s, u"office"_s, Match::Prefix, 5, false},
            {u"startdate"_s, u"登记时间："_s, u"optiondate"_s, Match::DateFrom, 0, false},
            {u"enddate"_s, u"至"_s, u"optiondate"_s, Match::DateTo, 0, false},
        };
        // Each order starts with the unit name, which keeps a unit's rows together, and ends with
        // the card number to settle ties: two cards of one unit registered on the same day come by
        // class number, then by card number.
        d.orders = {{u"RadioButton1"_s, u"编号"_s, u"dwname, "_s + code},
                    {u"RadioButton2"_s, u"分类号"_s, u"dwname, classifyno, "_s + code},
                    {u"RadioButton3"_s, u"所属部门"_s, u"dwname, office, classifyno, "_s + code},
                    {u"RadioButton4"_s, u"登记时间"_s, u"dwname, optiondate, classifyno, "_s + code}};
        d.layoutName = u"家具综合管理"_s;
        d.gridTitle = u"家具资产一览表"_s;
        d.printTitle = u"家具设备一览表"_s;
        // Printed fields are a selection of the grid's fields. The last value is given for figures
        // only and repeats the decimals of the grid column: 0 for num, 2 for price.
        d.printedColumns = {{u"分类号"_s, u"classifyno"_s, 18}, {u"家具编号"_s, code, 20},
                            {u"家具名称"_s, u"name"_s, 30},     {u"型号"_s, u"specify"_s, 18},
                            {u"规格"_s, u"specs"_s, 16},        {u"数量"_s, u"num"_s, 10, 0},
                            {u"金额"_s, u"price"_s, 20, 2},     {u"使用部门"_s, u"office"_s, 26},
                            {u"登记日期"_s, u"optiondate"_s, 20}};
        return d;
    }();
    return design;
}

// The indentation of the outline gives the level, so the six indented classes become children of
// 900000. Changing the leading spaces changes the tree, not just the look of the text.
const QList<assets::ClassNode> &FurnitureClassTree()
{
    static const QList<assets::ClassNode> tree = assets::ClassTreeFromOutline(uR"(
900000 家具用具
  901000 床类
  902000 台、桌类
  903000 椅凳类
  904000 沙发类
  905000 橱柜类
  906000 架类
)"_s);
    return tree;
}

// Table, number, quantity and amount come from the asset kind, but the columns, comparison,
// conditions and printout write code, num and total out. A renamed field in the asset kind
// therefore has to be followed here by hand.
const IntegratedDesign &BooksIntegratedDesign()
{
    static const IntegratedDesign design = [] {
        const AssetKind &k = KindOf(u"books"_s);
        IntegratedDesign d;
        d.table = k.table;
        d.codeColumn = k.codeColumn;
        d.quantity = k.count;
        d.amountColumn = k.value;
        d.columns = {
            ListColumn(u"dwname"_s, u"单位名称"_s),  ListColumn(u"name"_s, u"名称"_s),
            ListColumn(u"code"_s, u"编号"_s),        ListColumn(u"version"_s, u"版本"_s),
            ListColumn(u"classify"_s, u"类型"_s),    ListColumn(u"office"_s, u"使用部门"_s),
            ListColumn(u"buydate"_s, u"购买时间"_s), categoryFigure(u"num"_s, u"数量"_s, 0),
            categoryFigure(u"total"_s, u"金额"_s, 2),        ListColumn(u"voucher"_s, u"凭证号"_s),
            ListColumn(u"dutyman"_s, u"保管人"_s),   ListColumn(u"account"_s, u"验收人"_s),
            ListColumn(u"invoice"_s, u"发票号"_s),   ListColumn(u"optiondate"_s, u"登记日期"_s),
            ListColumn(u"optioner"_s, u"录入员"_s),  ListColumn(u"abstract"_s, u"摘要"_s),
            // for the printed list and its unit line
            ListColumn(u"classifyno"_s, u"分类号"_s), ListColumn(u"dwbm"_s, u"单位代码"_s),
        };
        // Both fields stay in the columns although the grid does not show them: printedColumns
        // below prints classifyno.
        d.hiddenFields = {u"classifyno"_s, u"dwbm"_s};
        d.comparisonColumns = {ListColumn(u"dwname"_s, u"单位名称"_s), categoryFigure(u"num"_s, u"数量"_s, 0),
                               categoryFigure(u"total"_s, u"金额"_s, 2)};
        d.conditions = {
            {u"Edit1"_s, u"编号："_s, u"code"_s, Match::Equal},
            {u"Edit2"_s, u"名称："_s, u"name"_s, Match::Equal},
            {u"Edit3"_s, u"类型："_s, u"classify"_s, Match::Equal},
        };
        // A single order without name or caption, since there is nothing to choose between; within
        // a unit the books come by number.
        d.orders = {{{}, {}, u"dwname, code"_s}};
        d.layoutName = u"图书综合管理"_s;
        d.gridTitle = u"图书资产一览表"_s;
        d.printTitle = u"图书一览表"_s;
        d.printedColumns = {{u"分类号"_s, u"classifyno"_s, 18}, {u"图书编号"_s, u"code"_s, 20},
                            {u"名  称"_s, u"name"_s, 34},       {u"版本"_s, u"version"_s, 16},
                            {u"购买日期"_s, u"buydate"_s, 20},  {u"数量"_s, u"num"_s, 10, 0},
                            {u"金额"_s, u"total"_s, 20, 2},     {u"登记日期"_s, u"optiondate"_s, 20},
                            {u"摘要"_s, u"abstract"_s, 32}};
        return d;
    }();
    return design;
}

// Unlike the other two, this definition takes nothing from the asset kinds and writes its table
// and fields out. Whatever is not assigned, such as the quantity, conditions and comparison
// columns, keeps the default of IntegratedDesign.
const IntegratedDesign &IntangibleIntegratedDesign()
{
    static const IntegratedDesign design = [] {
        IntegratedDesign d;
        d.table = u"wxzc"_s;
        d.codeColumn = u"code"_s;
        d.amountColumn = u"price"_s;
        d.columns = {
            ListColumn(u"dwbm"_s, u"单位代码"_s),       ListColumn(u"dwname"_s, u"单位名称"_s),
            ListColumn(u"classifyno"_s, u"分类号"_s),   ListColumn(u"code"_s, u"编号"_s),
            ListColumn(u"wxname"_s, u"资产类型"_s),     ListColumn(u"name"_s, u"名称"_s),
            categoryFigure(u"price"_s, u"价值"_s, 2),           ListColumn(u"jyzl"_s, u"经营类型"_s),
            ListColumn(u"qdfs"_s, u"取得方式"_s),       ListColumn(u"voucher"_s, u"凭证号"_s),
            ListColumn(u"office2"_s, u"下级单位"_s),    ListColumn(u"dutyman"_s, u"责任人"_s),
            ListColumn(u"optiondate"_s, u"登记日期"_s), ListColumn(u"accountdate"_s, u"报帐日期"_s),
            ListColumn(u"bz"_s, u"摘要"_s),
        };
        d.orders = {{{}, {}, u"dwbm, code"_s}};
        d.printTitle = u"无形资产一览表"_s;
        // Some captions differ from the grid's for the same field: office2 is 下级单位 in the grid but
        // 使用部门 on paper, and price is 价值 in the grid but 金额 here. Match the two lists by field,
        // not by caption.
        d.printedColumns = {{u"分类号"_s, u"classifyno"_s, 16}, {u"单位名称"_s, u"dwname"_s, 28},
                            {u"名  称"_s, u"name"_s, 26},       {u"使用部门"_s, u"office2"_s, 22},
                            {u"资产类型"_s, u"wxname"_s, 18},   {u"取得方式"_s, u"qdfs"_s, 16},
                            {u"金额"_s, u"price"_s, 20, 2},     {u"登记日期"_s, u"optiondate"_s, 20},
                            {u"摘要"_s, u"bz"_s, 24}};
        return d;
    }();
    return design;
}

// A quantity of 12 and an amount of 340.5 give "合计数量：12 合计金额：340.50".
QString QuantityStatusText(const IntegratedTotals &totals)
{
    return u"合计数量："_s + DecimalText(totals.quantity, 0) + u" 合计金额："_s
           + DecimalText(totals.amount, 2);
}

}  // namespace quorin::summary
