/*
 * Supplies the building category of the integrated forms: a definition over the house table, SQL
 * fragments that narrow it, the totals text and the class trees. It also handles removal of a
 * single card. A unit and code are first resolved to a small card record, which feeds the question
 * and then the deletion, where the full card is loaded again by id. Both steps take the caller's
 * unit scope and refuse with the same message when the row is gone.
 */
#include "summary/logic/BuildingsIntegrated.h"

#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/HouseClasses.h"
#include "assets/buildings/logic/StructureCards.h"
#include "assets/buildings/logic/StructureClasses.h"
#include "assets/common/logic/CardStore.h"
#include "core/data/AssetKinds.h"
#include "core/util/Text.h"
#include "core/data/Refusal.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

assets::ListColumn buildingFigure(const QString &field, const QString &caption, int decimals)
{
    return assets::ListColumn::amount(field, caption, decimals);
}

QString buildingGoneMessage() { return u"该房屋已不存在，请重新查询！"_s; }

QString twoDecimals(double value) { return DecimalText(value, 2); }

// Copies a structure class and its whole subtree, depth first, into the general node type; a class
// without children ends the recursion.
assets::ClassNode nodeOf(const buildings::StructureClass &c)
{
    assets::ClassNode node{c.code, c.caption, {}};
    for (const buildings::StructureClass &child : c.children)
        node.children << nodeOf(child);
    return node;
}

}  // namespace

const IntegratedDesign &BuildingsIntegratedDesign()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for the
    // rest of the run.
    static const IntegratedDesign design = [] {
        using assets::ListColumn;
        IntegratedDesign d;
        d.table = u"house"_s;
        d.codeColumn = u"code"_s;
        // Buildings are measured by floor area, not by number of cards. That is why the comparison
        // captions its num column as total floor area and the status text prints the quantity as
        // an area.
        d.quantity = u"buildarea"_s;
        d.amountColumn = u"total"_s;
        d.depreciationKind = u"房屋"_s;
        d.columns = {
            ListColumn(u"dwname"_s, u"单位"_s),           ListColumn(u"name"_s, u"名称"_s),
            ListColumn(u"field2"_s, u"座落地址"_s),       ListColumn(u"structure"_s, u"房屋结构"_s),
            buildingFigure(u"buildarea"_s, u"建筑面积"_s, 2),     buildingFigure(u"total"_s, u"造价"_s, 2),
            ListColumn(u"housecard"_s, u"房产证号"_s),    ListColumn(u"buildyear"_s, u"建筑年代"_s),
            ListColumn(u"optiondate"_s, u"登记日期"_s),   ListColumn(u"classifyno"_s, u"分类号"_s),
            ListColumn(u"code"_s, u"编号"_s),             ListColumn(u"office"_s, u"使用部门"_s),
            ListColumn(u"floor"_s, u"层数"_s),            buildingFigure(u"engrossarea"_s, u"占地面积"_s, 2),
            buildingFigure(u"usearea"_s, u"使用面积"_s, 2),       buildingFigure(u"lendarea"_s, u"出租面积"_s, 2),
            ListColumn(u"usestate"_s, u"使用状态"_s),     ListColumn(u"uses"_s, u"用途"_s),
            ListColumn(u"outlaysource"_s, u"经费来源"_s), ListColumn(u"voucher"_s, u"凭证号"_s),
            ListColumn(u"dutyman"_s, u"责任人"_s),        ListColumn(u"account"_s, u"报帐部门"_s),
            ListColumn(u"optioner"_s, u"录入员"_s),       ListColumn(u"abstract"_s, u"摘要"_s),
            ListColumn(u"accountdate"_s, u"报帐日期"_s),  ListColumn(u"field1"_s, u"二级单位"_s),
            ListColumn(u"zd1"_s, u"类别"_s),              ListColumn(u"zd3"_s, u"已使用年限"_s),
            buildingFigure(u"a1"_s, u"月折旧额"_s, 2),            buildingFigure(u"a2"_s, u"累计折旧"_s, 2),
            buildingFigure(u"a4"_s, u"已提月份"_s, 0),            buildingFigure(u"a3"_s, u"使用年限"_s, 0),
            ListColumn(u"dwbm"_s, u"单位编码"_s),
        };
        // The unit code stays in the column list although the grid hides it, so the spreadsheet
        // export still carries it.
        d.hiddenFields = {u"dwbm"_s};
        d.comparisonColumns = {ListColumn(u"dwname"_s, u"单位名称"_s), buildingFigure(u"num"_s, u"总建筑面积"_s, 2),
                               buildingFigure(u"total"_s, u"总造价"_s, 2)};
        // Each entry gives the input's name, its caption, the column it tests and the way it
        // matches. Input and column names can differ: edname searches name, and startdate and
        // enddate both bound optiondate, forming a range from two inputs.
        d.conditions = {
            {u"classifyno"_s, u"分 类 号："_s, u"classifyno"_s, Match::Prefix},
            {u"code"_s, u"房屋编号："_s, u"code"_s, Match::Equal},
            {u"edname"_s, u"房屋名称："_s, u"name"_s, Match::Containing},
            {u"office"_s, u"使用部门："_s, u"office"_s, Match::Prefix, 5},
            {u"startdate"_s, u"登记时间："_s, u"optiondate"_s, Match::DateFrom},
            {u"enddate"_s, u"至"_s, u"optiondate"_s, Match::DateTo},
            {u"Housecard"_s, u"房产证号："_s, u"housecard"_s, Match::Containing},
        };
        // Every order starts with the unit name, which keeps a unit's rows together, and ends with
        // the code, which settles ties within the chosen key.
        d.orders = {{u"RadioButton1"_s, u"编号"_s, u"dwname, code"_s},
                    {u"RadioButton2"_s, u"分类号"_s, u"dwname, classifyno, code"_s},
                    {u"RadioButton3"_s, u"所属部门"_s, u"dwname, office, classifyno, code"_s},
                    {u"RadioButton4"_s, u"登记时间"_s, u"dwname, optiondate, classifyno, code"_s}};
        d.layoutName = u"房屋综合管理"_s;
        d.gridTitle = u"房屋构筑物一览表"_s;
        d.printTitle = u"房屋(构筑物)一览表"_s;
        // The printed list runs over the detail, so a field named here must also be among the
        // columns above.
        d.printedColumns = {{u"分类号"_s, u"classifyno"_s, 18},        {u"房屋编号"_s, u"code"_s, 18},
                            {u"名  称"_s, u"name"_s, 30},              {u"房屋结构"_s, u"structure"_s, 16},
                            {u"建筑年代"_s, u"buildyear"_s, 14},       {u"建筑面积(平方米)"_s, u"buildarea"_s, 18, 2},
                            {u"造价"_s, u"total"_s, 20, 2},            {u"座落地址"_s, u"field2"_s, 30},
                            {u"登记日期"_s, u"optiondate"_s, 20}};
        return d;
    }();
    return design;
}

// The fragment begins with " and ", so it can only follow an existing condition. It keeps rows
// whose class number starts with 02 under the national classification and with 03 under any other,
// and binds no values.
SqlCondition OutdoorStructuresLeftOut(BuildingClassification classification)
{
    return {classification == BuildingClassification::National ? u" and classifyno like '02%'"_s
                                                                : u" and classifyno like '03%'"_s,
            {}};
}

// Takes the test from the buildings kind's own definition instead of repeating it here, so a
// change there reaches this filter too.
SqlCondition BuildingsInUse() { return {KindOf(u"buildings"_s).heldCondition({}), {}}; }

QString BuildingsStatusText(const IntegratedTotals &totals)
{
    return u"  合计记录数: "_s + QString::number(totals.count) + u"  合计建筑面积: "_s + twoDecimals(totals.quantity) +
           u"  合计金额: "_s + twoDecimals(totals.amount);
}

QList<assets::ClassNode> HouseClassNodes() { return buildings::HouseClassTree(); }

// House classes already come as general nodes; structure classes have their own type and are
// converted root by root, in their original order.
QList<assets::ClassNode> StructureClassNodes()
{
    QList<assets::ClassNode> nodes;
    for (const buildings::StructureClass &c : buildings::StructureClassTree())
        nodes << nodeOf(c);
    return nodes;
}

SummaryBuildingCard SummaryBuildingCardOf(const db::Database &db, const UnitScope &scope, const QString &unit,
                                          const QString &code)
{
    // Checks the requested unit before anything is read; the scope's condition in the query then
    // limits the rows as well.
    scope.require(unit);
    const SqlCondition where = scope.condition(u"dwbm"_s);
    // The unit and code fill the two leading placeholders, so they must come before the scope's
    // own parameters. Ordering by id keeps the pick stable when several rows share a unit and
    // code.
    const QVariantMap row = db.row(u"select id, code, name, classifyno, dwbm from house where dwbm=? and code=?"_s + where.text +
                                       u" order by id"_s,
                                   QVariantList{unit, code} + where.params);
    // An empty code is refused even if a row with a blank code matched, so such a row can't be
    // picked through this lookup.
    if (row.isEmpty() || code.isEmpty())
        throw Refusal(buildingGoneMessage());
    return {row.value(u"id"_s).toInt(), row.value(u"code"_s).toString().trimmed(), row.value(u"name"_s).toString().trimmed(),
            row.value(u"classifyno"_s).toString().trimmed(), row.value(u"dwbm"_s).toString().trimmed()};
}

QString DeleteBuildingQuestion(const SummaryBuildingCard &card)
{
    return u"要删除该记录（%1 %2）吗？"_s.arg(card.code, card.name);
}

void DeleteSummaryBuildingCard(const db::Database &db, const UnitScope &scope, const SummaryBuildingCard &card)
{
    // The class number picks the card table: 0301 would go to the structure table, while 0201 or
    // an empty number goes to the house table.
    const assets::CardTable &table =
        card.classifyno.startsWith(u"03"_s) ? buildings::StructureCardTable() : buildings::HouseCardTable();
    // Loads by id, not by code, so the card confirmed is the one deleted even when codes repeat. A
    // card removed since the lookup ends in the refusal.
    const std::optional<assets::CardValues> loaded = assets::LoadCard(db, scope, table, card.id);
    if (!loaded)
        throw Refusal(buildingGoneMessage());
    assets::DeleteCard(db, scope, table, *loaded);
}

}  // namespace quorin::summary
