/*
 * Puts the annual report tables into a schema registry and marks how other code is to treat them.
 * Table definitions come first, then the finance-format sets, then the seal compositions, and last
 * the level-code role, which is merged into whatever description the registry already holds. The
 * column names are a contract: the lists, sheets and demo rows of the workbench name them in SQL
 * text and in row maps. A renamed column therefore has to change in those places too.
 */
#include "annualworkbench/logic/AnnualTables.h"

#include "annualworkbench/logic/FinanceSetTables.h"
#include "core/data/RowSeals.h"
#include "core/db/Schema.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// Handed to the registry with each table declared here, as the name of the declaring module.
const QString kOwner = u"annualworkbench"_s;

// What every detail row carries: its unit, the unit's name, parent and level code, the year, the
// row's identity and its seal.
const QString kDetail = u"id:id, comid:v50, bzdw:v200, updwdm:v50, sbnd:v10, xx_1:v50, my_guid:v50, xa_sh:v50, "_s;
// The four areas of land and buildings: used by the unit, leased, lent and idle.
const QString kAreas = u"area_zy:f, area_cz:f, area_cj:f, area_xz:f, "_s;

// Writes a numbered run of columns: Groups("arow_%1:i", 3) gives "arow_1:i, arow_2:i, arow_3:i".
// Numbering starts at 1 and no comma follows the last column, so callers put the separators
// between runs themselves. A count of 0 gives an empty string.
QString Groups(const QString &pattern, int count)
{
    QStringList columns;
    for (int k = 1; k <= count; ++k)
        columns << pattern.arg(k);
    return columns.join(u", "_s);
}

}  // namespace

// A column is written as name:type and columns are divided by commas. kDetail and kAreas end in a
// comma, so more columns must follow them directly.
void DeclareAnnualTables(db::SchemaRegistry &schema)
{
    // The balance sheet: four column groups side by side, one row per line of the layout.
    schema.table(u"n_zcfzb"_s,
                 u"id:id, comid:v50, sb_year:v10, dwname:v200, updwdm:v50, xx_1:v50, tblx:v50, yl2:v50, xa_sh:v50, "_s +
                     Groups(u"name_%1:v200"_s, 3) + u", name_4:v150, "_s + Groups(u"arow_%1:i"_s, 4) + u", "_s +
                     Groups(u"begins_%1:f"_s, 4) + u", "_s + Groups(u"ends_%1:f"_s, 4),
                 kOwner);
    // Three groups against the balance sheet's four, with one amount per group instead of a
    // beginning and an end. Like the balance sheet it keeps its year in sb_year, whereas the
    // detail tables built from kDetail use sbnd.
    schema.table(u"n_gdzcb"_s,
                 u"id:id, comid:v50, sb_year:v10, dwname:v200, updwdm:v50, xx_1:v50, tblx:v50, yl2:v50, xa_sh:v50, "
                 "name_1:v100, name_2:v200, name_3:v200, "_s +
                     Groups(u"arow_%1:i"_s, 3) + u", "_s + Groups(u"total_%1:f"_s, 3),
                 kOwner);
    // The sheets are read by unit and year in the order of arow_1, and the index has these columns
    // in that same order. Its name comes from the table's, as in ix_n_zcfzb_unit_year.
    for (const QString &t : {u"n_zcfzb"_s, u"n_gdzcb"_s})
        schema.index(t, u"ix_"_s + t + u"_unit_year"_s, {u"comid"_s, u"sb_year"_s, u"arow_1"_s});

    // One table feeds the five equipment lists, which pick their rows by the value of classifyno.
    schema.table(u"n_apparatus"_s,
                 kDetail + u"classifyno:v50, fixtureno:v50, name:v200, specify:v100, buydate:v20, field2:v150, "
                           "depotno:v20, num:f, price:f, usedirection:v50, abstract:v200, factory:v100, voucher:v50, "
                           // the day the annual upload gives a row that has none
                           "optiondate:v20"_s,
                 kOwner);
    // is_zrzc holds the status that the land list is filtered by; buildings and zccz carry it
    // under the same name, because one filter serves the three lists.
    schema.table(u"n_tgroundmxb"_s,
                 kDetail + kAreas +
                     u"gdcode:v50, gdname:v200, groundadd:v200, ifcq:v20, groundcard:v100, bulidhouse:f, usearea:f, "
                     "proportion:f, ifinput:v20, groundcost:f, useby:v50, states:v50, regdate:v20, remark:v200, "
                     "is_zrzc:v50, tblx:v50, yl2:v50"_s,
                 kOwner);
    // Sealed and listed like land, but the address is addr here and groundadd there, so address
    // code needs the name for each table.
    schema.table(u"n_thousemxb"_s,
                 kDetail + kAreas +
                     u"hscode:v50, hsname:v100, classifyno:v50, addr:v200, structure:v50, floor:v20, buildarea:f, "
                     "ifinput:v20, housecost:f, ifcq:v20, housecard:v100, states:v50, buliddate:v20, remark:v200, "
                     "is_zrzc:v50, tblx:v50, yl2:v50"_s,
                 kOwner);
    // It has the seal column through kDetail but is not among the sealed tables described below,
    // and it has no is_zrzc, so the asset status filter cannot be used on it.
    schema.table(u"n_thousemxb_zy"_s,
                 kDetail + kAreas +
                     u"hsid:i, classno:v50, hscode:v50, hsname:v50, floor:v50, housecard:v200, pzno:v50, buildarea:f, "
                     "holdarea:f, usearea:f, lendarea:f, housecost:f, netvalue:f, addr:v200, structure:v50, "
                     "moneyways:v50, useby:v50, states:v50, usedep:v50, buliddate:v50, finishday:v50, regdate:v50, "
                     "master:v50, remark:v220, operator:v50, netyear:i, ifcq:v50, ifinput:v50, classifyno:v50, "
                     "total:f, tgtype:v50"_s,
                 kOwner);
    // Holds its own classifyno and classno: the vehicle list shows the first as the vehicle type
    // and sorts by it, and the second as the vehicle's use.
    schema.table(u"n_tvehiclemxb"_s,
                 kDetail + u"dvcode:v50, dvname:v200, classifyno:v50, classno:v50, dvxh:v100, checode:v50, "
                           "chepql:v50, buydate:v20, usedyear:v20, moneys:f, num:f, usedep:v100, remark:v200, "
                           "states:v50, tblx:v50, yl2:v50"_s,
                 kOwner);
    // The row's own columns have Chinese names, and the disposals list uses them unchanged as
    // field names and sort keys.
    schema.table(u"n_yearbbmxb"_s,
                 kDetail + u"资产编号:v50, 资产类别:v100, 型号及名称:v200, 购买日期:v20, 处置日期:v20, 已使用年限:v20, "
                           "数量:f, 账面价值:f, 处置方式:v100, 批准机关:v200, 批准文号:v100, 备注:v200, 处置收入:f, "
                           "sy_total:f, over_czsit:v50, over_cwsit:v50, yl2:v50"_s,
                 kOwner);
    // Spelled out instead of built on kDetail: the year is nd, the unit's name is dwname, and
    // there is no xa_sh, so the table is not sealed. It does carry xx_1 and gets the level-code
    // role below.
    schema.table(u"n_wxzc"_s,
                 u"id:id, comid:v50, dwname:v50, updwdm:v50, nd:v10, code:v50, name:v50, src:v50, optiondate:v50, "
                 "classify:v50, num:i, isinput:v50, total:f, states:v50, buydate:v50, username:v50, usercom:v50, "
                 "files:v50, abstract:v50, my_guid:v50, xx_1:v50"_s,
                 kOwner);
    // The unit's name is dwname here, which rules out kDetail, but the year is sbnd and xa_sh is
    // present because the table is sealed.
    schema.table(u"n_soft_sy"_s,
                 u"id:id, comid:v50, dwname:v50, updwdm:v50, sbnd:v10, xa_sh:v50, 编号:f, code:v50, name:v50, "
                 "stype:v50, duydate:v50, snum:f, num1:f, num2:f, num3:f, shifdlgm:v50, total:f, abstract:v50, "
                 "rgz:v10, country:v10, specify:v50, factory:v150, my_guid:v50, xx_1:v50, yl2:v50"_s,
                 kOwner);
    // The investments list shows ljsjtz as the intangible part of the initial investment and btzsr
    // as the bond's coupon rate, so go by the list's captions before giving a column a new use.
    schema.table(u"dwtz"_s,
                 kDetail + u"xmbh:v50, btzdw:v200, optiondate:v20, zms:f, cstzhb:f, cstzsw:f, ljsjtz:f, cgbl:f, "
                           "btzzc:f, btzfz:f, btzqy:f, btzlr:f, dnsssy:f, zqgmrq:v20, zqtzje:f, zqpmje:f, btzsr:f, "
                           "tzxs:v20, tz_date:v20, tz_ljtz:f, classify:v30, name:v50, address:v150, num:f, total:f, "
                           "over_czsit:v50, over_cwsit:v50, yl2:v50"_s,
                 kOwner);
    // The leases list shows price as the yearly rent, and zprice and zhtprice as the leased area
    // of land and of buildings, not as prices.
    schema.table(u"zccz"_s,
                 kDetail + u"classify:v50, code:v50, name:v200, zrbm:v150, hth:v50, total:f, start:v50, djh:v50, "
                           "jkqx:v50, startdate:v20, price:f, ysje:f, wsje:f, zprice:f, zhtprice:f, bz:v200, "
                           "is_zrzc:v50, ifcq:v50, classifyno:v50, num:f, czr:v150, czr_class:v50, account:v50, "
                           "over_czsit:v50, over_cwsit:v50, yl2:v50"_s,
                 kOwner);
    // Some shared columns have other widths than in kDetail (comid 55, bzdw 100, updwdm 30, sbnd
    // 20), so the list is written out.
    schema.table(u"zccz_new"_s,
                 u"id:id, comid:v55, bzdw:v100, updwdm:v30, sbnd:v20, zrbm:v150, code:v50, name:v150, djh:v50, "
                 "hth:v50, start:v50, startdate:v50, enddate:v50, jkqx:v50, price:f, ysje:f, wsje:f, zprice:f, "
                 "zhtprice:f, total:f, bz:v200, xa_sh:v50, classify:v50, my_guid:v50, state:v50, ifcq:v50, "
                 "tcardcode:v50, ifwzcz:v50, sign:v50, tgtype:v50, tgtype1:v50, bbtypes:v50, xx_1:v50, if_dq_1:v50, "
                 "if_dq_2:v50, if_yj:v50, if_jf:v50, if_zl:v50, is_zrzc:v50"_s,
                 kOwner);
    // Three transaction lists share this table and are told apart by types. The same amount column
    // has another meaning in each: total_cjj is the closing price of a lease but the appraised
    // price of a sale.
    schema.table(u"n_jcjyqk"_s,
                 u"id:id, comid:v50, comname:v200, sbnd:v10, updwdm:v50, types:v50, classify:v50, name:v200, "
                 "address:v150, cp:v50, area:f, areatd:f, area1:f, synx:v50, total_dj:f, total_cjj:f, total_nzj:f, "
                 "total_yzj:f, total_sjcz:f, jy_is:v10, jy_name:v100, jy_type:v50, jy_optiondate:v20, "
                 "jy_username:v100, jy_spname:v100, jy_spfileno:v100, abstract:v250, startdate:v20, my_guid:v50, "
                 "xx_1:v50"_s,
                 kOwner);
    // Has no xx_1 column, so it must stay out of the level-code list at the end of this function;
    // the same goes for my_files.
    schema.table(u"n_gznb_sybb"_s,
                 u"id:id, comid:v50, bzdw:v150, sbnd:v10, updwdm:v50, biaoshi:v100, "_s +
                     Groups(u"a%1:v50"_s, 19) + u", a20:v100, a21:v100, a22:v50"_s,
                 kOwner);
    // The unit's name is comname and the year nd, unlike the tables built on kDetail.
    schema.table(u"my_files"_s,
                 u"id:id, comid:v50, comname:v200, nd:v10, updwdm:v50, filesname:v200, my_filesname:v200, my_ole:b, "
                 "types:v50, code:v50, tabstract:v250, kp_guid:v50"_s,
                 kOwner);
    // The cell texts of the balance-sheet and fixed-asset layouts of the years up to 2010, row by row.
    schema.table(u"by_fzb"_s, u"id:i, "_s + Groups(u"c_%1:v200"_s, 12), kOwner);
    // Nine text columns against twelve in by_fzb, the numbers the old layouts are read with. The
    // id is a plain integer column in both, and the layout rows are read in its order.
    schema.table(u"by_zcqkb"_s, u"id:i, "_s + Groups(u"c_%1:v200"_s, 9), kOwner);
    // the finance-format sets the workbench writes, sums for summary units and lists cells of
    DeclareFinanceSetTables(schema);

    // the tables whose rows the units' packages seal, and how
    for (const auto &[table, composition] :
         {std::pair{u"n_zcfzb"_s, SealedTable::BalanceSheet}, std::pair{u"n_gdzcb"_s, SealedTable::FixedAssets},
          std::pair{u"n_yearbbmxb"_s, SealedTable::Disposals}, std::pair{u"n_tgroundmxb"_s, SealedTable::Land},
          std::pair{u"n_thousemxb"_s, SealedTable::Buildings}, std::pair{u"n_tvehiclemxb"_s, SealedTable::Vehicles},
          std::pair{u"n_soft_sy"_s, SealedTable::Software}, std::pair{u"n_apparatus"_s, SealedTable::Equipment}})
        DescribeSealedTable(table, composition);

    // The tables whose rows keep a copy of their unit's level code, in the order the annual unit
    // refresh carries it.
    const QList<QPair<QString, QString>> levelled = {
        {u"n_jcjyqk"_s, u"进场交易情况表"_s},      {u"zccz"_s, u"出租出借明细表"_s},
        {u"dwtz"_s, u"对外投资明细表"_s},          {u"n_gdzcb"_s, u"固定资产情况表"_s},
        {u"n_zcfzb"_s, u"资产负债表"_s},           {u"n_tgroundmxb"_s, u"土地明细表"_s},
        {u"n_thousemxb"_s, u"房屋明细表"_s},       {u"n_tvehiclemxb"_s, u"车辆明细表"_s},
        {u"n_wxzc"_s, u"无形资产明细表"_s},        {u"n_soft_sy"_s, u"软件明细表"_s},
        {u"n_yearbbmxb"_s, u"资产处置明细表"_s},   {u"n_apparatus"_s, u"设备明细表"_s},
        {u"zccz_new"_s, u"经营性资产明细表"_s},    {u"n_thousemxb_zy"_s, u"自用商业用房明细表"_s},
    };
    // Adds the level-code role to the roles a table already has, so the description given earlier
    // by another declaration survives. An existing caption wins over the one listed here, and the
    // department column is handed back unchanged. A table the registry does not find starts with
    // no roles, the listed caption and an empty department column.
    for (const auto &[table, caption] : levelled) {
        const db::TableDef *def = schema.find(table);
        schema.describe(table, (def ? def->roles : 0u) | db::CarriesUnitLevel, def && !def->caption.isEmpty() ? def->caption : caption,
                        def ? def->departmentColumn : QString());
    }
}

}  // namespace quorin::annualworkbench
