/*
 * Builds what the annual report page shows: two sheets whose seals are checked as they are loaded,
 * the layouts these sheets are written into, and the queries of the unit list and the detail
 * lists. The detail lists are described once in a compact column notation, and a request turns
 * each description into a subtree query within the operator's unit scope. Sheet rows are read
 * here, while the lists leave as SQL with parameters for the caller to run. The filling functions
 * then put the sheet rows into a layout through a column map, which ties grid columns to table
 * fields.
 */
#include "annualworkbench/logic/AnnualViews.h"

#include <algorithm>
#include <tuple>

#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

namespace {

// The tblx value of the units that the unit list counts under each of its entries.
const QString kViewReportingUnit = u"填报单位"_s;


// The leading columns of a list unless it names its own; equipment lists and those without the
// superior unit's name pass a shorter set.
const QStringList kViewAllLeading = {u"psmj"_s, u"upname"_s, u"levels"_s, u"xx_1"_s};

// The progress line of a list: "正在统计<what>情况表，请稍后....".
QString ViewStep(const QString &what)
{
    return u"正在统计"_s + what + u"情况表，请稍后...."_s;
}

// Sets what the lists have in common. The step text, the asset status switch, an extra row
// condition or the equipment class are set by the caller on the returned list. The captions cover
// the four possible leading columns, even where the list shows fewer of them.
DetailList ViewList(const QString &key, const QString &caption, const QString &grid, const QString &table,
                const QString &yearColumn, const QString &columns, const QStringList &sort, int frozen,
                const QStringList &leading = kViewAllLeading)
{
    DetailList l;
    l.key = key;
    l.caption = caption;
    l.grid = grid;
    l.table = table;
    l.yearColumn = yearColumn;
    l.columns = ViewColumns(columns);
    l.sort = sort;
    l.frozen = frozen;
    l.leading = leading;
    l.leadingCaptions = {{u"psmj"_s, u"扫描件"_s}, {u"upname"_s, u"主管单位"_s}, {u"levels"_s, u"级次"_s},
                         {u"xx_1"_s, u"国资码"_s}};
    l.tools = true;
    return l;
}

QList<DetailList> MakeViewLists()
{
    // Shared end of the three transaction lists. It closes with a semicolon so that further
    // columns can be appended, and a bar inside a caption divides a group heading from the
    // column's own.
    const QString transactionTail =
        u"jy_is:产权交易情况|是否进入产权交易; jy_name:产权交易情况|产权交易机构名称; jy_optiondate:产权交易情况|交易方式;"
        " jy_type:产权交易情况|交易时间; jy_username:产权交易情况|承租方; jy_spname:交易事项审批|审批单位;"
        " jy_spfileno:交易事项审批|审批文号; abstract:备注;"_s;
    // One set of columns for the five equipment classes; factory has no caption and is hidden.
    const QString equipment =
        u"bzdw:单位名称:U; fixtureno:资产编号; name:资产名称:U; specify:型号规格:T=小计; buydate:购置日期; field2:存放地点;"
        " depotno:已用年限; num:数量:S; price:帐面价值:S; usedirection:使用情况; abstract:备注; factory::H"_s;

    QList<DetailList> lists;
    DetailList land = ViewList(u"land"_s, u"土地明细表"_s, u"DBG_tdsb"_s, u"n_tgroundmxb"_s, u"sbnd"_s,
                           u"bzdw:编制单位:U; gdcode:土地编码; gdname:土地名称:U; groundadd:地址:T=小计; ifcq:是否产权;"
                           " groundcard:土地证号:C; bulidhouse:面积|总面积:S; usearea:面积|使用面积:S; proportion:面积|分摊面积:S;"
                           " area_zy:使用情况|自用:S; area_cz:使用情况|出租:S; area_cj:使用情况|出借:S; area_xz:使用情况|闲置:S;"
                           " ifinput:是否入帐; groundcost:帐面价值:S; useby:取得方式; regdate:取得日期; remark:备注;"
                           " states:使用方向:H"_s,
                           {u"gdcode"_s}, 3);
    // Lets the request's asset status narrow this list. Set it only on lists whose table has
    // is_zrzc, since the filter names that column.
    land.assetStatus = true;
    land.step = ViewStep(u"土地"_s);
    lists << land;
    DetailList buildings = ViewList(u"buildings"_s, u"房屋构筑物"_s, u"DBG_fwsb"_s, u"n_thousemxb"_s, u"sbnd"_s,
                                u"bzdw:编制单位:U; hscode:房屋编码; hsname:房屋名称:U; classifyno:房屋用途; addr:座落地址:T=小计;"
                                " structure:结构; floor:楼层数:C; buildarea:建筑面积:S; area_zy:使用情况|自用:S;"
                                " area_cz:使用情况|出租:S; area_cj:使用情况|出借:S; area_xz:使用情况|闲置:S; ifinput:是否入帐;"
                                " housecost:帐面价值:S; ifcq:是否产权; housecard:产权证号; buliddate:取得日期; remark:备注;"
                                " states:使用方向:H"_s,
                                {u"classifyno"_s, u"hscode"_s}, 3);
    buildings.assetStatus = true;
    buildings.step = ViewStep(u"房屋"_s);
    lists << buildings;
    lists << ViewList(u"vehicles"_s, u"车辆明细表"_s, u"DBG_clsb"_s, u"n_tvehiclemxb"_s, u"sbnd"_s,
                  u"bzdw:编制单位:U; dvcode:车辆编号; dvname:车辆名称:U; classifyno:车辆类型; classno:车辆用途;"
                  " dvxh:型号规格:T=小计; checode:车牌号; chepql:排气量; buydate:购置日期; usedyear:已使用年限:T=0;"
                  " moneys:帐面价值:S; num:数量:C; usedep:使用方向; remark:备注; states:是否产权"_s,
                  {u"classifyno"_s, u"dvcode"_s}, 3);
    // last() is the list just appended, so the step has to be set before the next one is added.
    lists.last().step = ViewStep(u"交通"_s);
    DetailList leases = ViewList(u"leases"_s, u"出租出借表"_s, u"DBG_zccz"_s, u"zccz"_s, u"sbnd"_s,
                             u"bzdw:编制单位:U; classify:资产类别; code:资产编号; name:资产名称:U; zrbm:土地或房产地址:T=小计：;"
                             " hth:合同号:C; total:帐面价值:S; start:出租出借类型; djh:出租方式; jkqx:合同期限; startdate:启租日期;"
                             " price:年合同租金:S; ysje:年实际收益|金额:S; wsje:年实际收益|缴财政额:S; zprice:出租面积|土地:S;"
                             " zhtprice:出租面积|房屋:S; bz:备注"_s,
                             {u"classify"_s, u"code"_s}, 6);
    leases.assetStatus = true;
    leases.step = ViewStep(u"出租出借"_s);
    // Replaces the shared caption for this list alone.
    leases.leadingCaptions[u"xx_1"_s] = u"单位国资码"_s;
    lists << leases;
    // For lists that do not show the superior unit's name.
    const QStringList noUpper = {u"psmj"_s, u"levels"_s, u"xx_1"_s};
    // This table keeps its year in nd, so the year column differs from the other lists'.
    lists << ViewList(u"intangibles"_s, u"无形资产"_s, u"DBG_wxzc"_s, u"n_wxzc"_s, u"nd"_s,
                  u"dwname:单位名称:U; code:资产编号; name:资产名称:U; src:取得方式; optiondate:取得日期:T=小计;"
                  " classify:资产类别; num:数量:S; isinput:是否入帐; total:帐面原值:S2; states:使用情况; buydate:注册日期;"
                  " username:注册机构; usercom:专利号; files:批准文号; abstract:备注"_s,
                  {u"code"_s}, 0, noUpper);
    lists.last().step = ViewStep(u"无形资产"_s);
    lists << ViewList(u"software"_s, u"软件使用情况表"_s, u"DBG_rjsoft"_s, u"n_soft_sy"_s, u"sbnd"_s,
                  u"dwname:单位名称:U; code:资产编号; name:资产名称:U; stype:种类; duydate:购买日期:T=小计;"
                  " snum:数量(套)|合计:S; num1:数量(套)|已授权:S; num2:数量(套)|未授权:S; shifdlgm:本年购买情况|是否单独购买;"
                  " num3:本年购买情况|购买数量:S; total:本年购买情况|单独购买帐面价值:S2; rgz:本年购买情况|资产类型;"
                  " country:是否国产软件; abstract:备注"_s,
                  {u"code"_s, u"name"_s}, 0, noUpper);
    lists.last().step = ViewStep(u"软件"_s);
    // In order: key, caption, grid, the classifyno value of the rows, leading columns and the word
    // for the progress line. Caption and class value can differ: the books list is captioned 图书
    // but selects 图书档案, so changing a caption must not touch the class.
    const QList<std::tuple<QString, QString, QString, QString, QStringList, QString>> classes = {
        {u"special"_s, u"专用设备"_s, u"DB_zcmx_zy"_s, u"专用设备"_s, {u"psmj"_s}, u"专用设备"_s},
        {u"general"_s, u"通用设备"_s, u"DB_zcmx_ty"_s, u"通用设备"_s, {u"levels"_s, u"xx_1"_s}, u"通用设备"_s},
        {u"relics"_s, u"文物及陈列品"_s, u"DB_zcmx_ww"_s, u"文物陈列品"_s, {}, u"文物设备"_s},
        {u"books"_s, u"图书"_s, u"DB_zcmx_ts"_s, u"图书档案"_s, {}, u"图书设备"_s},
        {u"furniture"_s, u"家具及其他"_s, u"DB_zcmx_jj"_s, u"家具用具"_s, {}, u"家具设备"_s},
    };
    for (const auto &[key, caption, grid, cls, leading, what] : classes) {
        DetailList l = ViewList(key, caption, grid, u"n_apparatus"_s, u"sbnd"_s, equipment, {u"buydate"_s}, 4, leading);
        l.step = ViewStep(what);
        l.equipmentClass = cls;
        // Undoes the setting made for lists in general.
        l.tools = false;
        lists << l;
    }
    // The hidden columns at the end remain part of the list's columns although they are not
    // displayed.
    DetailList disposals = ViewList(u"disposals"_s, u"报废明细表"_s, u"DBG_zclose"_s, u"n_yearbbmxb"_s, u"sbnd"_s,
                                u"bzdw:单位名称:U; 资产类别:资产类别; 资产编号:资产编号; 型号及名称:型号及名称:U; 购买日期:购置日期;"
                                " 已使用年限:已用年限; 数量:数量:S; 账面价值:帐面价值:S; 处置方式:使用情况; 批准机关:批准机关;"
                                " 批准文号:批准文号; 处置收入:处置收入:S; 备注:备注; 处置日期:处置日期:T=小计; comid::H;"
                                " over_czsit::H; over_cwsit::H"_s,
                                {u"资产类别"_s, u"资产编号"_s}, 5, noUpper);
    disposals.step = ViewStep(u"报备"_s);
    lists << disposals;
    lists << ViewList(u"investments"_s, u"对外投资表"_s, u"DBG_dwtz"_s, u"dwtz"_s, u"sbnd"_s,
                  u"bzdw:单位名称:U; xmbh:项目编号; btzdw:被投资单位（项目）:U; optiondate:初始投资时间:T=小计; zms:年末金额:S;"
                  " cstzhb:实体投资|初始投资额|货币资金:S; cstzsw:实体投资|初始投资额|实物资产:S;"
                  " ljsjtz:实体投资|初始投资额|无形资产:S; cgbl:实体投资|持股比率(%); btzzc:实体投资|被投资单位情况|资产总额:S;"
                  " btzfz:实体投资|被投资单位情况|负债总额:S; btzqy:实体投资|被投资单位情况|所有者权:S;"
                  " btzlr:实体投资|被投资单位情况|本年利润:S; dnsssy:实体投资|本年收益额:S; zqgmrq:债券投资|购买日期;"
                  " zqtzje:债券投资|投资金额:S; zqpmje:债券投资|票面金额:S; btzsr:债券投资|票面利率:T=1; tzxs:债券投资|到期日期"_s,
                  {u"btzdw"_s, u"xmbh"_s}, 0, noUpper);
    lists.last().step = ViewStep(u"对外投资"_s);
    // In order: key, caption, grid, the value of types that selects the rows, the word for the
    // progress line and the columns. The grid columns are written per list because the same field
    // has another caption in each.
    const QList<std::tuple<QString, QString, QString, QString, QString, QString>> transactions = {
        {u"housedeals"_s, u"房屋出租进场交易"_s, u"DBG_fwjcjy"_s, u"房屋进场交易"_s, u"房屋进场交易"_s,
         u"comname:编制单位:U; classify:房地产类型; name:资产名称:U; address:所在地址:TC=小计; area:出租面积|土地:S;"
         " area1:出租面积|房屋构筑物:S; synx:使用年限; total_dj:招租底价(万元):S; total_cjj:成交价(万元):S;"
         " total_nzj:年租金成交价(万元):S; total_yzj:每每平米月租金（元）:T=0; "_s + transactionTail +
             u" startdate::H; types::H"_s},
        {u"otherdeals"_s, u"其他出租进场交易"_s, u"DBG_qtjcjy"_s, u"其他进场交易"_s, u"其他进场交易"_s,
         u"comname:编制单位:U; classify:其他资产类型; name:资产名称:U; address:所在地址:TC=小计; cp:车牌; synx:使用年限;"
         " total_dj:招租底价(万元):S; total_cjj:成交价(万元):S; total_nzj:年租金成交价(万元):S; "_s + transactionTail +
             u" total_yzj:每每平米月租金（元）:H; area::H; area1::H; startdate::H; types::H"_s},
        {u"saledeals"_s, u"资产出售进场交易"_s, u"DBG_csjcjy"_s, u"出售进场交易"_s, u"出售进场交易"_s,
         u"comname:编制单位:U; classify:资产类型; name:资产名称:U; area:出售面积|土地:S; area1:出售面积|房屋构筑物:S; cp:车牌;"
         " total_dj:原值（万元）:S; total_cjj:评估价(万元):S; total_nzj:交易底价(万元):S; total_yzj:成交价格（万元）|成交价:T=0;"
         " total_sjcz:成交价格（万元）|缴财政专户款:S; "_s + transactionTail +
             u" address:所在地址:TC=小计; synx::H; startdate::H; types::H"_s},
    };
    for (const auto &[key, caption, grid, kind, what, columns] : transactions) {
        DetailList l = ViewList(key, caption, grid, u"n_jcjyqk"_s, u"sbnd"_s, columns, {u"types"_s}, 5);
        l.step = ViewStep(what);
        // The detail rows go by the alias b in the subtree query. The kind is bound as a
        // parameter, and the text starts with "and" because it is appended to an existing
        // condition.
        l.condition = SqlCondition{u" and b.types=?"_s, {kind}};
        l.leadingCaptions[u"xx_1"_s] = u"单位国资码"_s;
        lists << l;
    }
    // the sale list keeps its address for the subtotal's count, but does not show it
    for (ListColumn &c : lists.last().columns)
        if (c.field == u"address"_s)
            c.hidden = true;
    return lists;
}

// A unit's lines written into a layout by its columns. A group whose first amount is a label cell
// on the line keeps no amounts there, and shows "   - -   " in them beside a named line.
report::GridTemplate FilledAnnualSheet(const AnnualSheetColumns &sheet, report::GridTemplate layout,
                                       const QList<QVariantMap> &rows)
{
    // The first amount column of a group decides for the whole group: in the balance sheet the
    // group named in column 1 has its amounts in 3 and 4, and column 3 is the one tested.
    QHash<int, int> firstAmount;   // by the group's name column
    for (const AnnualSheetColumn &c : sheet.columns)
        if (c.kind == AnnualSheetColumn::Amount && !firstAmount.contains(c.nameColumn))
            firstAmount.insert(c.nameColumn, c.column);
    for (const QVariantMap &line : rows) {
        const int r = sheet.rowOfLine(line.value(u"arow_1"_s).toInt());
        // Lines that would land above the first line's row or below the layout's last row are left
        // out, so a short layout is not written past its end.
        if (r < sheet.rowOfLine(1) || r >= layout.rows)
            continue;
        // Within a group the name column comes before the amounts, so the test for a named line
        // sees the name just written, not the layout's former text. Line numbers are written even
        // where the amounts are blocked.
        for (const AnnualSheetColumn &c : sheet.columns) {
            QString text;
            if (c.kind == AnnualSheetColumn::Name)
                text = line.value(c.field).toString();
            else if (c.kind == AnnualSheetColumn::Line || !layout.isLabelCell(firstAmount.value(c.nameColumn), r))
                text = SheetValueText(line.value(c.field));
            else if (!layout.text(c.nameColumn, r).trimmed().isEmpty())
                text = u"   - -   "_s;
            // An empty text is written as well and replaces what the layout had in that cell.
            layout.texts.insert(QPoint(c.column, r), text);
        }
    }
    return layout;
}

}  // namespace

// Reads the column notation "field:caption:kind=text; ...". "specify:型号规格:T=小计" becomes field
// specify with a text subtotal 小计, and "factory::H" a hidden column without a caption. Without a
// third part the column keeps the default subtotal. Field, caption and text must not contain an
// ASCII colon or semicolon; the full-width colon in "小计：" is another character and stays in the
// text.
QList<ListColumn> ViewColumns(const QString &written)
{
    QList<ListColumn> out;
    for (const QString &part : written.split(u';', Qt::SkipEmptyParts)) {
        const QStringList bits = part.trimmed().split(u':');
        ListColumn c;
        c.field = bits.value(0).trimmed();
        c.caption = bits.value(1);
        QString kind = bits.value(2);
        // The text is cut off before the kinds are compared: "TC=小计" leaves kind TC and text 小计. A
        // kind not listed below changes nothing and raises no error, so a new one needs its own
        // branch.
        if (const qsizetype eq = kind.indexOf(u'='); eq >= 0) {
            c.text = kind.mid(eq + 1);
            kind = kind.left(eq);
        }
        if (kind == u"U"_s)
            c.subtotal = ListSubtotal::UnitName;
        else if (kind == u"T"_s)
            c.subtotal = ListSubtotal::Text;
        else if (kind == u"C"_s)
            c.subtotal = ListSubtotal::Count;
        else if (kind == u"TC"_s)
            c.subtotal = ListSubtotal::TextAndCount;
        else if (kind == u"S"_s)
            c.subtotal = ListSubtotal::Sum;
        else if (kind == u"S2"_s)
            c.subtotal = ListSubtotal::Sum2;
        else if (kind == u"H"_s)
            c.hidden = true;
        out << c;
    }
    return out;
}

// Level codes are matched by their beginning. The code "000" stands for the whole tree and gives
// an empty prefix, which any code begins with; " 003 " gives "003", which also matches "003006".
QString SubtreePrefix(const QString &levelCode)
{
    const QString code = levelCode.trimmed();
    return code == u"000"_s ? QString() : code;
}

// Turns the chosen status into a condition on its first character; 全部 adds none. The column name
// goes into the SQL text itself and must come from code, not from input.
SqlCondition UnitStatusFilter(const QString &item, const QString &column)
{
    if (item == u"全部"_s)
        return {};
    const QString first = item.left(1);
    // An item starting with 4 combines two statuses: rows whose value begins with 1 or 2 both
    // match.
    if (first == u"4"_s)
        return {u" and left(%1,1) in ('1','2')"_s.arg(column), {}};
    return {u" and %1 like ?"_s.arg(column), {db::likePrefix(first)}};
}

SqlCondition AssetStatusFilter(const QString &item, const QString &prefix)
{
    if (item == u"全部"_s)
        return {};
    return {u" and %1is_zrzc like ?"_s.arg(prefix), {db::likePrefix(item.left(1))}};
}

// --- the sheets ------------------------------------------------------------------------------

QString SealRefusalText(bool balanceSheet, const QString &unitName)
{
    // The leading number tells the two sheets apart, 一 for the balance sheet and 二 for the fixed
    // assets. The unit's name is added for the fixed assets only, so the balance sheet's caller
    // can pass an empty one.
    QString text = (balanceSheet ? u"一、"_s : u"二、"_s) + u"请正确操作数据。您的数据库可能被非法操作过！\n请联系开发商  联系电话："_s +
                   ReadIniStr(QString(), u"年报校验"_s, u"联系电话"_s).trimmed();
    if (!balanceSheet)
        text += u"\n"_s + unitName;
    return text;
}

// Reads both sheets of one unit and year and checks each row's seal. The first row that fails
// throws a Refusal, so a caller gets either two checked sheets or none. A unit without rows passes
// with empty lists.
CheckedSheets LoadCheckedSheets(const db::Database &db, const UnitScope &scope, const QString &year, const QString &unitCode,
                                const std::function<void(const QString &)> &step)
{
    // Callers may pass an empty function, and calling one would throw.
    const auto say = [&step](const QString &text) {
        if (step)
            step(text);
    };
    const SealMarkers markers = SealMarkers::fromSettings();
    const SqlCondition inScope = scope.condition(u"comid"_s);
    // The values follow the placeholders: unit, year, then those of the scope condition. Both
    // queries keep that order and so share the list.
    const QVariantList params = QVariantList{unitCode, year} + inScope.params;
    CheckedSheets sheets;
    say(u"正在统计资产负债表，请稍后...."_s);
    sheets.balance = db.rows(u"select * from n_zcfzb where comid=? and sb_year=?"_s + inScope.text + u" order by arow_1"_s, params);
    // neither sheet's seal composes the unit's name; the rule is the detail tables' one all the same
    const QString name = SealUnitName(db, unitCode, year);
    for (const QVariantMap &row : std::as_const(sheets.balance))
        if (!RowSealHolds(SealedTable::BalanceSheet, row, name, markers))
            throw Refusal(SealRefusalText(true, {}));
    // Reached only when the balance sheet's seals hold, so the fixed assets are not read after a
    // refusal.
    say(u"正在统计固定资产表，请稍后...."_s);
    sheets.assets = db.rows(u"select * from n_gdzcb where comid=? and sb_year=?"_s + inScope.text + u" order by arow_1"_s, params);
    for (const QVariantMap &row : std::as_const(sheets.assets))
        if (!RowSealHolds(SealedTable::FixedAssets, row, name, markers))
            throw Refusal(SealRefusalText(false, row.value(u"dwname"_s).toString()));
    return sheets;
}

// Goes back from the report year to 2011 and takes the first layout that exists. With year 2024
// and kind zcfzb, where 2022 has the newest file, it tries 2024 and 2023 and returns
// lsexcel/grd/2022zcfzb.grd. If none exists, it returns the report year's own path, so a result
// does not prove that the file is there.
QString SheetTemplatePath(const QString &year, const QString &kind)
{
    const int y = year.left(4).toInt();
    for (int k = y; k > 2010; --k) {
        const QString path = u"lsexcel/grd/%1%2.grd"_s.arg(k).arg(kind);
        if (report::GridTemplateExists(path))
            return path;
    }
    return u"lsexcel/grd/%1%2.grd"_s.arg(year.left(4), kind);
}

namespace {

// An old year's layout: row 0 the column letters, column 0 the row numbers, the layout table's
// rows from grid row 1 on, its label columns and the two heading rows silver.
report::GridTemplate OldSheetLayout(const db::Database &db, const QString &table, int textColumns, int columns, int minRows,
                               const QList<int> &labelColumns)
{
    // The table name is put into the SQL text, so it has to be a constant of the code. The order
    // by id gives the layout its row order.
    const QList<QVariantMap> rows = db.rows(u"select * from "_s + table + u" order by id"_s);
    report::GridTemplate t;
    t.name = table;
    t.columns = columns;
    // One row more than the table has, for the letters in row 0: 60 table rows need 61 grid rows
    // even when the minimum is 51.
    t.rows = std::max<int>(minRows, int(rows.size()) + 1);
    t.fixedColumns = 1;
    t.fixedRows = 1;
    // 64 + n gives A for column 1 and P for column 16; beyond column 26 the characters are no
    // longer letters.
    for (int n = 1; n < t.columns; ++n)
        t.texts.insert(QPoint(n, 0), QString(QChar(64 + n)));
    for (int n = 1; n < t.rows; ++n)
        t.texts.insert(QPoint(0, n), QString::number(n));
    // Table row 0 goes to grid row 1. Grid columns beyond textColumns get a letter but no text;
    // the amounts of the balance sheet's fourth group are written there later.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 1; c <= textColumns; ++c)
            t.texts.insert(QPoint(c, r + 1), rows[r].value(u"c_%1"_s.arg(c)).toString());
    // Colouring stops at row 50 or at the last grid row if that comes first: 40 rows are coloured
    // down to row 39.
    const int last = std::min(50, t.rows - 1);
    for (int c : labelColumns)
        t.colours.append({QRect(QPoint(c, 1), QPoint(c, last)), report::kLabelCellColour});
    t.colours.append({QRect(QPoint(1, 1), QPoint(std::min(50, t.columns - 1), 2)), report::kLabelCellColour});
    return t;
}

}  // namespace

report::GridTemplate BalanceSheetLayout(const db::Database &db, const QString &year)
{
    // Years after 2010 have layout files, earlier ones a table in the database. A year that does
    // not start with four digits converts to 0 and also takes the database way.
    if (year.left(4).toInt() > 2010)
        return report::LoadGridTemplate(SheetTemplatePath(year, u"zcfzb"_s));
    // Twelve text columns in a grid of 17, which is the row numbers plus four groups of four. The
    // label columns are the name and line of the first three groups, so they must agree with
    // AnnualBalanceColumns.
    return OldSheetLayout(db, u"by_fzb"_s, 12, 17, 51, {1, 2, 5, 6, 9, 10});
}

report::GridTemplate FixedAssetLayout(const db::Database &db, const QString &year)
{
    if (year.left(4).toInt() > 2010)
        return report::LoadGridTemplate(SheetTemplatePath(year, u"gdzcb"_s));
    // Nine text columns plus the row numbers; the labels are the name and line of the three groups
    // in AnnualFixedAssetColumns.
    return OldSheetLayout(db, u"by_zcqkb"_s, 9, 10, 40, {1, 2, 4, 5, 7, 8});
}

// --- the lists -------------------------------------------------------------------------------

ListQuery UnitListQuery(const UnitScope &scope, const AnnualViewRequest &request)
{
    // The scope is needed twice, once for the units counted under the alias c and once for the
    // units listed under a.
    const SqlCondition counted = scope.condition(u"c.dwdm"_s);
    const SqlCondition listed = scope.condition(u"a.dwdm"_s);
    ListQuery q;
    // cnum counts the reporting units at or below the listed one: for a level code "003" the first
    // three characters of "003006" match and the unit counts. The "000" row has a branch of its
    // own, because its code is not taken as the beginning of the others.
    q.sql = u"select a.tblx, a.xx_1, a.a1, (select count(*) from hzfmb_nb c where c.nd=? and c.tblx=?"
            " and (a.xx_1='000' or left(c.xx_1, len(a.xx_1))=a.xx_1)"_s +
            counted.text +
            u") as cnum, a.a2, a.a8, a.a3, a.a6, a.zz_1, a.a4, a.dwdm from hzfmb_nb a where a.nd=? and a.xx_1 like ?"_s +
            listed.text + u" order by a.xx_1"_s;
    // In the order of the placeholders: the subquery stands first in the text, so its year, type
    // and scope values precede those of the outer query.
    q.params = QVariantList{request.year, kViewReportingUnit} + counted.params +
               QVariantList{request.year, db::likePrefix(SubtreePrefix(request.levelCode))} + listed.params;
    return q;
}

const QList<DetailList> &DetailLists()
{
    // Built on the first call and kept for the life of the program, which is why FindDetailList
    // can hand out pointers into it.
    static const QList<DetailList> lists = MakeViewLists();
    return lists;
}

// Gives null for an unknown key, which the caller must test for.
const DetailList *FindDetailList(const QString &key)
{
    for (const DetailList &l : DetailLists())
        if (l.key == key)
            return &l;
    return nullptr;
}

// Combines a list's fixed description with the user's choices. The table, columns and sort come
// from the list; the level code, year and view mode come from the request.
ListQuery DetailListQuery(const UnitScope &scope, const AnnualViewRequest &request, const DetailList &list,
                          const QString &ownUnitName)
{
    SubtreeListDesign design;
    design.table = list.table;
    design.yearColumn = list.yearColumn;
    design.columns = list.columns;
    design.sort = list.sort;
    design.rowCondition = list.condition;
    // An equipment class marks the list as one of the unit's own rows. Such a list is narrowed by
    // its class, and the request's unit and asset status are not applied to it.
    design.ownRowsOnly = !list.equipmentClass.isEmpty();
    if (design.ownRowsOnly) {
        design.rowCondition += SqlCondition{u" and b.classifyno=?"_s, {list.equipmentClass}};
    } else {
        // Kept apart from the row condition because it tests the unit record, alias r, and not the
        // detail row.
        design.unitCondition = UnitStatusFilter(request.unitStatus, u"r.xx_9"_s);
        // Added to the condition the list already has, so the filter narrows the list further and
        // does not replace its own.
        if (list.assetStatus)
            design.rowCondition += AssetStatusFilter(request.assetStatus, u"b."_s);
    }
    // the disposals list's rows carry one fixed identity, not their own
    design.rowGuid = design.ownRowsOnly || list.key != u"disposals"_s;
    SubtreeListRequest subtree;
    subtree.levelCode = request.levelCode;
    subtree.year = request.year;
    subtree.ownName = ownUnitName;
    subtree.viewMode = request.viewMode;
    return SubtreeListQuery(scope, design, subtree);
}

// The sheets come first: a broken seal throws before any list query is built, and the caller gets
// no view. Lists are stored as queries under their keys, and their rows are not read here.
AnnualTablesView LoadAnnualTables(const db::Database &db, const UnitScope &scope, const AnnualViewRequest &request,
                                  const std::function<void(const QString &)> &step)
{
    AnnualTablesView view;
    view.sheets = LoadCheckedSheets(db, scope, request.year, request.unitCode, step);
    view.units = UnitListQuery(scope, request);
    const QString own = OwnDepartmentName(db);
    for (const DetailList &l : DetailLists()) {
        // The special equipment list is included in any case, the other four classes only on
        // request. A key known to FindDetailList can therefore be absent from the view.
        if (!l.equipmentClass.isEmpty() && l.key != u"special"_s && !request.otherEquipment)
            continue;
        view.lists.insert(l.key, DetailListQuery(scope, request, l, own));
    }
    return view;
}

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3 and 1050000.0 as
// 1050000. From 1e15 on the format turns to exponent notation. NULL gives an empty text, not a
// zero.
QString SheetValueText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// Null means that no field is tied to the grid column, as for column 0 or column 13 of the balance
// sheet.
const AnnualSheetColumn *AnnualSheetColumns::at(int column) const
{
    for (const AnnualSheetColumn &c : columns)
        if (c.column == column)
            return &c;
    return nullptr;
}

const AnnualSheetColumns &AnnualBalanceColumns()
{
    static const AnnualSheetColumns sheet = [] {
        AnnualSheetColumns s{u"n_zcfzb"_s, u"资产负债表"_s, {}};
        // four groups of four columns: name, line, beginning, end; the fourth group's name and line
        // are the layout's own
        for (int g = 1; g <= 4; ++g) {
            const int name = 4 * g - 3;
            if (g <= 3)
                s.columns << AnnualSheetColumn{name, u"name_%1"_s.arg(g), AnnualSheetColumn::Name}
                          << AnnualSheetColumn{name + 1, u"arow_%1"_s.arg(g), AnnualSheetColumn::Line};
            // Group 4 has its amounts in columns 15 and 16 and still points to column 13 as its
            // name, so the test for a named line reads the layout's own label there.
            s.columns << AnnualSheetColumn{name + 2, u"begins_%1"_s.arg(g), AnnualSheetColumn::Amount, name}
                      << AnnualSheetColumn{name + 3, u"ends_%1"_s.arg(g), AnnualSheetColumn::Amount, name};
        }
        return s;
    }();
    return sheet;
}

const AnnualSheetColumns &AnnualFixedAssetColumns()
{
    static const AnnualSheetColumns sheet = [] {
        AnnualSheetColumns s{u"n_gdzcb"_s, u"固定资产表"_s, {}};
        // three groups of three columns: name, line, amount
        for (int g = 1; g <= 3; ++g) {
            // Group 3 starts at column 7, with the line in 8 and the amount in 9.
            const int name = 3 * g - 2;
            s.columns << AnnualSheetColumn{name, u"name_%1"_s.arg(g), AnnualSheetColumn::Name}
                      << AnnualSheetColumn{name + 1, u"arow_%1"_s.arg(g), AnnualSheetColumn::Line}
                      << AnnualSheetColumn{name + 2, u"total_%1"_s.arg(g), AnnualSheetColumn::Amount, name};
        }
        return s;
    }();
    return sheet;
}

// The layout is taken by value and moved on, so the caller's copy stays unfilled and can be used
// for another unit.
report::GridTemplate FilledBalanceSheet(report::GridTemplate sheet, const QList<QVariantMap> &rows)
{
    return FilledAnnualSheet(AnnualBalanceColumns(), std::move(sheet), rows);
}

// Expects rows of n_gdzcb; fields missing from a row come out as empty cells, or as the dashes
// where a label cell blocks the amount of a named line.
report::GridTemplate FilledFixedAssetTable(report::GridTemplate sheet, const QList<QVariantMap> &rows)
{
    return FilledAnnualSheet(AnnualFixedAssetColumns(), std::move(sheet), rows);
}

}  // namespace quorin::annualworkbench
