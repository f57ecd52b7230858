/*
 * Supplies the definitions by which the shared integrated queries handle land, animals and plants,
 * clothing and relics. Land is written out by itself, while the three counted kinds come from
 * countedKind and differ in table, layout name and titles. The designs are built together on first
 * use and handed out by reference. None of them sets typed conditions, a price condition or a
 * depreciation kind, so their rows are chosen by unit and by whatever class filter the caller
 * passes, such as the one from OtherAssetsHeld.
 */
#include "summary/logic/OtherAssetsIntegrated.h"

#include "core/data/AssetKinds.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

IntegratedDesign countedKind(const QString &table, const QString &layout, const QString &title)
{
    using assets::ListColumn;
    IntegratedDesign d;
    d.table = table;
    d.codeColumn = u"code"_s;
    // Makes totals and comparison add up pieces instead of cards: two cards of 5 and 7 give a
    // count of 2 and a quantity of 12.
    d.quantity = u"num"_s;
    d.amountColumn = u"total"_s;
    d.columns = {ListColumn(u"dwname"_s, u"单位名称"_s),   ListColumn(u"classifyno"_s, u"分类号"_s),
                 ListColumn(u"code"_s, u"编号"_s),          ListColumn(u"name"_s, u"名称"_s),
                 ListColumn::amount(u"num"_s, u"数量"_s, 0), ListColumn::amount(u"total"_s, u"金额"_s, 2),
                 ListColumn(u"voucher"_s, u"凭证号"_s),     ListColumn(u"invoice"_s, u"发票号"_s),
                 ListColumn(u"optiondate"_s, u"登记日期"_s)};
    // comparisonAmount stays empty, so the comparison query names its sum after amountColumn,
    // "total", which is the field read here.
    d.comparisonColumns = {ListColumn(u"dwname"_s, u"单位名称"_s), ListColumn::amount(u"total"_s, u"总额"_s, 2)};
    d.orders = {{u"order"_s, u"单位名称"_s, u"dwname, code"_s}};
    d.layoutName = layout;
    d.gridTitle = title;
    d.printTitle = title;
    d.printedColumns = {{u"分类号"_s, u"classifyno"_s, 22}, {u"编号"_s, u"code"_s, 22},     {u"名称"_s, u"name"_s, 40},
                        {u"数量"_s, u"num"_s, 14, 0},        {u"金额"_s, u"total"_s, 24, 2}, {u"凭证号"_s, u"voucher"_s, 22},
                        {u"登记日期"_s, u"optiondate"_s, 22}};
    return d;
}

}  // namespace

const QList<OtherAssetKindInfo> &OtherAssetKinds()
{
    static const QList<OtherAssetKindInfo> kinds = {
        {OtherAssetKind::Land, u"RadioButton1"_s, u"查询土地"_s},
        {OtherAssetKind::Animals, u"RadioButton2"_s, u"查询动植物"_s},
        {OtherAssetKind::Clothing, u"RadioButton3"_s, u"查询被服"_s},
        {OtherAssetKind::Relics, u"RadioButton4"_s, u"查询文物及陈列品"_s},
    };
    return kinds;
}

const IntegratedDesign &OtherAssetsDesign(OtherAssetKind kind)
{
    static const QList<IntegratedDesign> designs = [] {
        using assets::ListColumn;
        IntegratedDesign land;
        land.table = u"earth"_s;
        land.codeColumn = u"code"_s;
        // The quantity is left unset, so the queries fall back to count(*): three land cards give
        // a quantity of 3, whatever their area.
        land.amountColumn = u"total"_s;
        // the contract amount has no column in the land register's table
        land.columns = {ListColumn(u"dwname"_s, u"单位名称"_s),   ListColumn(u"classifyno"_s, u"分类号"_s),
                        ListColumn(u"code"_s, u"编号"_s),          ListColumn(u"name"_s, u"名称"_s),
                        ListColumn::amount(u"area"_s, u"面积"_s, 2, true),          ListColumn::amount(u"total"_s, u"总价"_s, 2, true),
                        ListColumn(u"earthcard"_s, u"土地证号"_s), ListColumn(u"tdly"_s, u"取得方式"_s),
                        ListColumn(u"gyft"_s, u"共有分摊"_s),      ListColumn(u"zd1"_s, u"使用状况"_s),
                        ListColumn(u"zd2"_s, u"使用单位"_s),       ListColumn(u"address"_s, u"地址"_s),
                        ListColumn(u"optiondate"_s, u"登记日期"_s), ListColumn(u"optioner"_s, u"录入员"_s),
                        ListColumn(u"abstract"_s, u"摘要"_s),      ListColumn(u"field3"_s, u"合同编号"_s)};
        land.comparisonColumns = {ListColumn(u"dwname"_s, u"单位名称"_s), ListColumn::amount(u"total"_s, u"总额"_s, 2)};
        land.orders = {{u"order"_s, u"单位编码"_s, u"dwbm"_s}};
        land.layoutName = u"土地综合管理"_s;
        land.gridTitle = u"土地一览表"_s;
        return QList<IntegratedDesign>{land, countedKind(u"things"_s, u"动植物综合管理"_s, u"牲畜财产帐"_s),
                                       countedKind(u"clothing"_s, u"被服综合管理"_s, u"被服装具财产账"_s),
                                       countedKind(u"relic"_s, u"文物陈列品综合管理"_s, u"文物及陈列品财产账"_s)};
    }();
    // The enum value is the index, so the list above must keep the order of OtherAssetKind: Land
    // 0, Animals 1, Clothing 2, Relics 3. A new kind needs its design at the matching place.
    return designs.at(static_cast<int>(kind));
}

SqlCondition OtherAssetsHeld(OtherAssetKind kind)
{
    // The kind is looked up by its card table, and the result is used without a test, so
    // AssetKinds has to know each of the four tables. The condition carries no bound values.
    return {AssetKinds::instance().ofTable(OtherAssetsDesign(kind).table)->heldCondition({}), {}};
}

QString OtherAssetsStatusText(const IntegratedTotals &totals)
{
    return u" 总数量： "_s + QString::number(totals.quantity) + u"  总金额："_s + QString::number(totals.amount) + u"元"_s;
}

}  // namespace quorin::summary
