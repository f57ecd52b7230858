/*
 * Describes the detail lists as data and turns a description into the SQL that loads its rows.
 * MakeLists builds the descriptions in page order, and RegistrationLists hands out that one
 * shared, unchanging table, which RegistrationListOfPage searches. RegistrationListQuery copies
 * the request into the form SubtreeListQuery takes, lets it build the statement and, for a list
 * whose first leading field is xh, wraps the result to number the rows. RegistrationListQueries
 * repeats this for each description and files the statements under the list's key.
 */
#include "rights/logic/RegistrationLists.h"

#include "annualworkbench/logic/AnnualViews.h"
#include "core/db/Database.h"

namespace quorin::rights {

using namespace Qt::StringLiterals;
using annualworkbench::SubtreeListDesign;

namespace {

// Fills one description from its row in MakeLists. The year column is the same for every list
// built here, so a table without sbnd needs its own assignment afterwards, as instruments does for
// its extra settings.
RegistrationList MakeList(const QString &key, int page, const QString &caption, const QString &grid,
                          const QString &title, const QString &table, const QString &columns, const QStringList &sort,
                          int frozen, bool numbered)
{
    RegistrationList l;
    l.key = key;
    l.page = page;
    l.caption = caption;
    l.grid = grid;
    l.title = title;
    l.design.table = table;
    l.design.yearColumn = u"sbnd"_s;
    l.design.columns = annualworkbench::ViewColumns(columns);
    l.design.sort = sort;
    l.frozen = frozen;
    // The leading columns also steer the query: RegistrationListQuery recognises a numbered list
    // by xh standing first here. Renaming or moving that field would leave the list without its
    // row numbers.
    if (numbered)
        l.leading = {{u"xh"_s, u"序号"_s}};
    else
        l.leading = {{u"upname"_s, u"主管单位"_s}, {u"xx_1"_s, key == u"leases"_s ? u"单位国资码"_s : u"国资码"_s}};
    return l;
}

QList<RegistrationList> MakeLists()
{
    QList<RegistrationList> lists;
    // Each entry of the column text gives a field, a heading and an optional mark, parted by
    // colons, and a semicolon ends the entry. The pieces of the text join into one literal, so the
    // u of the first and the _s of the last hold for all of it.
    lists << MakeList(u"land"_s, 1, u"土地明细"_s, u"DBG_tdsb"_s, u"固定资产明细表(土地)"_s, u"n_tgroundmxb"_s,
                      u"bzdw:编制单位:U; gdcode:土地编码; gdname:土地名称:U; groundadd:地址:T=小计; ifcq:是否产权;"
                      " groundcard:土地证号:C; bulidhouse:面积|总面积:S; usearea:面积|使用面积:S; proportion:面积|分摊面积:S;"
                      " area_zy:使用情况|自用:S; area_cz:使用情况|出租:S; area_cj:使用情况|出借:S; area_xz:使用情况|闲置:S;"
                      " ifinput:是否入帐; groundcost:帐面价值:S; useby:取得方式; states:使用方向:H; regdate:取得日期;"
                      " remark:备注"_s,
                      {u"gdcode"_s}, 3, false);
    lists << MakeList(u"buildings"_s, 2, u"房屋明细"_s, u"DBG_fwsb"_s, u"固定资产明细表(房屋建筑物)"_s, u"n_thousemxb"_s,
                      u"bzdw:编制单位:U; hscode:房屋编码; hsname:房屋名称:U; classifyno:房屋用途; addr:座落地址:T=小计;"
                      " structure:结构; floor:楼层数:C; buildarea:建筑面积:S; area_zy:使用情况|自用:S;"
                      " area_cz:使用情况|出租:S; area_cj:使用情况|出借:S; area_xz:使用情况|闲置:S; ifinput:是否入帐;"
                      " housecost:帐面价值:S; ifcq:是否产权; housecard:产权证号; states:使用方向:H; buliddate:取得日期;"
                      " remark:备注"_s,
                      {u"classifyno"_s, u"hscode"_s}, 3, false);
    // a vehicles' subtotal sums their number rather than counting the rows
    lists << MakeList(u"vehicles"_s, 3, u"交通工具明细"_s, u"DBG_clsb"_s, u"固定资产明细表(车辆)"_s, u"n_tvehiclemxb"_s,
                      u"bzdw:编制单位:U; dvcode:车辆编号; dvname:车辆名称:U; classifyno:车辆类型; classno:车辆用途;"
                      " dvxh:型号规格:T=小计; checode:车牌号; chepql:排气量; buydate:购置日期; usedyear:已使用年限:T=0;"
                      " moneys:帐面价值:S; num:数量:S; usedep:使用方向; remark:备注; states:是否产权"_s,
                      {u"classifyno"_s, u"dvcode"_s}, 3, false);
    // Held in a local first because this list needs settings that MakeList has no parameter for;
    // it joins the others only once they are made, since the append stores a copy.
    RegistrationList instruments =
        MakeList(u"instruments"_s, 4, u"专用设备明细"_s, u"DB_zcmx_zy"_s, u"固定资产明细表(专用设备)"_s, u"n_apparatus"_s,
                 u"bzdw:单位名称:U; fixtureno:资产编号; name:资产名称:U; specify:型号规格:T=小计; buydate:购置日期;"
                 " field2:存放地点; depotno:已用年限; num:数量:S; price:帐面价值:S; usedirection:使用情况; abstract:备注;"
                 " factory::H"_s,
                 {u"buydate"_s}, 4, true);
    instruments.design.ownRowsOnly = true;
    // at the top the list totals every unit's special equipment
    instruments.design.topSumsEveryRow = true;
    // The text opens with " and" and names the alias b, so it fits only behind a where clause of a
    // statement that has that alias. The class is bound as a parameter, one value for the one
    // placeholder.
    instruments.design.rowCondition = SqlCondition{u" and b.classifyno=?"_s, {u"专用设备"_s}};
    instruments.countField = u"buydate"_s;
    lists << instruments;
    lists << MakeList(u"investments"_s, 5, u"对外投资表"_s, u"DBG_dwtz"_s, u"对外投资情况明细表"_s, u"dwtz"_s,
                      u"bzdw:单位名称:U; xmbh:项目编号; btzdw:被投资单位（项目）:U; optiondate:初始投资时间:T=小计;"
                      " zms:年末金额:S; cstzhb:实体投资|初始投资额|货币资金:S; cstzsw:实体投资|初始投资额|实物资产:S;"
                      " ljsjtz:实体投资|初始投资额|无形资产:S; cgbl:实体投资|持股比率(%); btzzc:实体投资|被投资单位情况|资产总额:S;"
                      " btzfz:实体投资|被投资单位情况|负债总额:S; btzqy:实体投资|被投资单位情况|所有者权:S;"
                      " btzlr:实体投资|被投资单位情况|本年利润:S; dnsssy:实体投资|本年收益额:S; zqgmrq:债券投资|购买日期;"
                      " zqtzje:债券投资|投资金额:S; zqpmje:债券投资|票面金额:S; btzsr:债券投资|票面利率:T=1;"
                      " tzxs:债券投资|到期日期"_s,
                      {u"btzdw"_s, u"xmbh"_s}, 0, true);
    // a lease's subtotal names its unit under the asset's code
    lists << MakeList(u"leases"_s, 6, u"出租表"_s, u"DBG_zccz"_s, u"出租出借情况明细表"_s, u"zccz"_s,
                      u"bzdw:编制单位:U; classify:资产类别; code:资产编号:U; name:资产名称; zrbm:土地或房产地址:T=小计：;"
                      " hth:合同号:C; total:帐面价值:S; start:出租出借类型; djh:出租方式; jkqx:合同期限; startdate:启租日期;"
                      " price:年合同租金:S; ysje:年实际收益|金额:S; wsje:年实际收益|缴财政额:S; zprice:出租面积|土地:S;"
                      " zhtprice:出租面积|房屋:S; bz:备注"_s,
                      {u"classify"_s, u"code"_s}, 6, false);
    return lists;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference, and the pointers
// RegistrationListOfPage returns into it, stay valid for callers to hold.
const QList<RegistrationList> &RegistrationLists()
{
    static const QList<RegistrationList> lists = MakeLists();
    return lists;
}

// Null for a page without a list, which includes page 0, the sheet itself; callers must test for
// it. The result points into the shared table and is not the caller's to delete.
const RegistrationList *RegistrationListOfPage(int page)
{
    for (const RegistrationList &l : RegistrationLists())
        if (l.page == page)
            return &l;
    return nullptr;
}

ListQuery RegistrationListQuery(const UnitScope &scope, const RegistrationListRequest &request,
                                const RegistrationList &list, const QString &ownName)
{
    annualworkbench::SubtreeListRequest subtree;
    subtree.levelCode = request.levelCode;
    subtree.year = request.year;
    subtree.ownName = ownName;
    subtree.viewMode = request.viewMode;
    ListQuery q = annualworkbench::SubtreeListQuery(scope, list.design, subtree);
    // The emptiness test must come first, as first() needs an element. A list that isn't numbered
    // goes back just as SubtreeListQuery built it.
    if (list.leading.isEmpty() || list.leading.first().first != u"xh"_s)
        return q;
    // the rows numbered in the list's order
    QStringList order{u"q.xx_1"_s, u"q.psmj"_s};
    // The list's own sort fields follow the two fixed keys, each under the alias q, so a field
    // named in a design's sort must also be a result column of the inner statement. For
    // investments the order becomes q.xx_1, q.psmj, q.btzdw, q.xmbh.
    for (const QString &s : list.design.sort)
        order << u"q."_s + s;
    // The finished statement becomes a subquery, and the numbers count over its whole result,
    // subtotal rows included. The wrapper adds no placeholder, so the inner statement's values
    // still match theirs. The outer order by xh is needed because a subquery's rows have no
    // guaranteed order.
    q.sql = u"select row_number() over (order by "_s + order.join(u", "_s) + u") as xh, q.* from ("_s + q.sql +
            u") q order by xh"_s;
    return q;
}

QHash<QString, ListQuery> RegistrationListQueries(const db::Database &db, const UnitScope &scope,
                                                  const RegistrationListRequest &request)
{
    // Fetched once and handed to each query, rather than looked up again per list.
    const QString own = annualworkbench::OwnDepartmentName(db);
    QHash<QString, ListQuery> queries;
    for (const RegistrationList &l : RegistrationLists())
        queries.insert(l.key, RegistrationListQuery(scope, request, l, own));
    return queries;
}

}  // namespace quorin::rights
