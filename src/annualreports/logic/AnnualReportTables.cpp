#include "annualreports/logic/AnnualReportTables.h"

#include <QStringList>

#include "core/db/SchemaUpgrades.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

const QString kOwner = u"annualreports"_s;

// The owning unit the receiving code stamps on every row of the 2007 tables, and the report year.
const QString kReported = u"id:id, dwbm:v50, dwname:v200, updwdm:v50, nd:v10, "_s;

// The 2007 annual detail tables as their viewers read them. The report fields are text as the units
// typed them; only the columns the viewers sum are numbers (the receivables keep their amounts as
// text, which the viewers cast).
void DeclareDetailTables(db::SchemaRegistry &schema)
{
    schema.table(u"sydwqkdb7"_s,
                 kReported + u"dbsx:v200, bdbmc:v200, bdbxz:v100, bdbgx:v100, dbfs:v100, dbzl:v100, dbzcjz:v50,"
                             "dbjz:v100, dbje:v50, dkje:v50, ychje:v50, yqwhje:v50, sf:v20, bz:v250"_s,
                 kOwner);
    schema.table(u"dwtzqk6"_s,
                 kReported + u"btzdw:v200, zms:f, zj:v50, js:v50, qcs:f, cstzxj:v50, cstzhb:v50, cstzsw:v50,"
                             "ljsjtz:v50, sf:v20, tzxs:v100, cgbl:v50, btzzc:v50, btzfz:v50, btzqy:v50, btzsr:v50,"
                             "btzlr:v50, dnyssy:v50, dnsssy:v50, zqgmrq:v50, zqtzje:v50, zqpmje:v50, bdyy:v250"_s,
                 kOwner);
    schema.table(u"sydwzkb0"_s,
                 kReported + u"yl2:v10, bm:v100, yl3:v20, zwfmc:v200, kxxx:v100, ybdwgx:v100, zms:v50, zmsyn:v50,"
                             "zmsys:v50, zj:v50, js:v50, qcs:v50, bdyy:v250, bz:v250"_s,
                 kOwner);
    // The service unit's total assets have no column name of their own in the handed-in table: the
    // column is hqfwzc, beside hqfwfz (liabilities) and hqfwjzc (net assets).
    schema.table(u"xz35j11"_s,
                 kReported + u"dwmc:v200, lsgx:v100, dwxz:v100, cstzxj:v50, cstzhz:v50, cstzsw:v50, ljsjtz:v50,"
                             "hqfwzc:v50, hqfwfz:v50, hqfwjzc:v50, hqfwsr:v50, hqfwjy:v50, zyjgzc:v50, dnyssy:v50,"
                             "dnsssy:v50, bz:v250"_s,
                 kOwner);
    schema.table(u"xz36j12"_s,
                 kReported + u"jjstmc:v200, cstzxj:v50, cstzhb:v50, cstzsw:v50, ljtze:v50, tzxs:v100, cgbl:v50,"
                             "jjstzc:v50, jjstfz:v50, jjstqy:v50, jjstsr:v50, jjstlr:v50, dnyssy:v50, dnsssy:v50"_s,
                 kOwner);
    schema.table(u"xz6j05"_s,
                 kReported + u"zqmc:v200, fxrq:v50, tzrq:v50, dqr:v50, pmll:v50, pmje:v50, ystzje:v50, zms:v50,"
                             "zj:v50, js:v50, qcs:v50, bdyy:v250, bz:v250"_s,
                 kOwner);
    // a unit's debtors (xz7j06) and creditors (xz8j07), as the inventory report package fills them
    schema.table(u"xz7j06"_s,
                 kReported + u"zwfmc:v200, kxxz:v100, ybdwgx:v100, zms:v50, zmsyn:v50, zmsys:v50, zj:v50, js:v50,"
                             "qcs:v50, bdyy:v250, bz:v250"_s,
                 kOwner);
    schema.table(u"xz8j07"_s,
                 kReported + u"zqfmc:v200, kxxz:v100, ybdwgx:v100, zms:v50, zmsyn:v50, zmsys:v50, zj:v50, js:v50,"
                             "qcs:v50, bdyy:v250, bz:v250"_s,
                 kOwner);
    schema.table(u"class_10"_s,
                 kReported + u"fclassid:v50, flistid:v50, fname:v200, fplace:v200, budgetsum:v50, fpaytotal:v50,"
                             "fkgdate:v50, fusedate:v50, farea:v50, fusemo_total:f, fusemo_memo:f, fusebehind:f,"
                             "fbrow:f, flease:f, funused:f, fother:f, fbrow_unit:v200, flease_unit:v200,"
                             "fbecause:v250, fmemo:v250"_s,
                 kOwner);
    for (const QString &table : {u"sydwqkdb7"_s, u"dwtzqk6"_s, u"sydwzkb0"_s, u"xz35j11"_s, u"xz36j12"_s,
                                 u"xz6j05"_s, u"xz7j06"_s, u"xz8j07"_s, u"class_10"_s})
        schema.index(table, u"ix_"_s + table + u"_dwbm"_s, {u"dwbm"_s});
}

// The bureau's unit table and the annual reports of its units, loaded from outside; names as the
// bureau's loaders write them.
void DeclareBureauTables(db::SchemaRegistry &schema)
{
    schema.table(u"管理局数型"_s,
                 u"id:i, 编号:v50, 单位名称:v200, 单位组织代码:v50, 上级单位代码:v50, 标志:v10, hzbz:v20"_s, kOwner);
    schema.index(u"管理局数型"_s, u"ix_bureau_units_code"_s, {u"单位组织代码"_s});
    schema.index(u"管理局数型"_s, u"ix_bureau_units_parent"_s, {u"上级单位代码"_s});

    schema.table(u"g_mgaexcel"_s,
                 u"id:id, comid:v50, repuname:v200, repmname:v100, reponame:v100, repphone:v50, repaddr:v200,"
                 "repdate:v50"_s,
                 kOwner);
    schema.table(u"g_zcfzb"_s,
                 u"comid:v50, comname:v200, zbyear:v20, rowss:i, zbname:v200, begins:f, ends:f, cw:v10"_s, kOwner);
    schema.index(u"g_zcfzb"_s, u"ix_g_zcfzb_unit_row"_s, {u"comid"_s, u"rowss"_s});
    schema.table(u"g_gdzcb"_s,
                 u"comid:v50, comname:v200, gbyear:v20, rowss:i, gbname:v200, moneys:f, cw:v10"_s, kOwner);
    schema.index(u"g_gdzcb"_s, u"ix_g_gdzcb_unit_row"_s, {u"comid"_s, u"rowss"_s});

    // The detail tables and the contacts carry the unit as comid and 编制单位, the year as 上报年度.
    const QString detail = u"comid:v50, 编制单位:v200, 上报年度:v20, "_s;
    schema.table(u"g_yearbbmxb"_s,
                 detail + u"资产类别:v100, 型号及名称:v200, 购买日期:v50, 已使用年限:v50, 数量:f, 账面价值:f,"
                          "处置方式:v100, 批准机关:v200, 批准文号:v100, 备注:v250"_s,
                 kOwner);
    schema.table(u"g_tgroundmxb"_s,
                 detail + u"gdname:v200, groundadd:v200, ifcq:v20, bulidhouse:f, usearea:f, proportion:f,"
                          "ifinput:v20, groundcost:f, useby:v50, remark:v250"_s,
                 kOwner);
    schema.table(u"g_thousemxb"_s,
                 detail + u"hsname:v200, addr:v200, structure:v50, floor:v50, buildarea:f, ifinput:v20,"
                          "housecost:f, ifcq:v20, housecard:v100, remark:v250"_s,
                 kOwner);
    schema.table(u"g_tvehiclemxb"_s,
                 detail + u"dvname:v200, dvxh:v100, checode:v50, chepql:v50, buydate:v50, usedyear:v50, moneys:f,"
                          "remark:v250"_s,
                 kOwner);
    schema.table(u"g_tgzgluser"_s,
                 detail + u"comname:v200, depart:v100, depman:v50, linkman:v50, tel:v50"_s, kOwner);
    for (const QString &table : {u"g_mgaexcel"_s, u"g_yearbbmxb"_s, u"g_tgroundmxb"_s, u"g_thousemxb"_s,
                                 u"g_tvehiclemxb"_s, u"g_tgzgluser"_s})
        schema.index(table, u"ix_"_s + table + u"_comid"_s, {u"comid"_s});

    // The property-rights registration: the unit's particulars, the two authorities' opinions and
    // thirteen figures each as declared (0), verified (1) and approved (2).
    QStringList registration{u"id:id, comid:v50, regyear:v50, assertdate:v50, comname:v200, addr:v200, bank:v200,"
                             "zjcode:v100, opendate:v50, bzmens:v50, unitmaster:v50, post:v20, comkind:v100"_s};
    for (int i = 1; i <= 9; ++i)
        registration << u"hs%1:v10"_s.arg(i);
    registration << u"zgremark:v250, zgagent:v50, zgmaster:v50, zgdate1:v50, gzremark:v250, gzagent:v50,"
                    "gzmaster:v50, gzdate1:v50, remarkgz:v250"_s;
    for (const QString &figure : {u"zctotal"_s, u"fztotal"_s, u"gytotal"_s, u"gdtotal"_s, u"groundarea"_s,
                                  u"housearea"_s, u"qzarea"_s, u"autonum"_s, u"yqnum"_s, u"worktotal"_s,
                                  u"outlay"_s, u"outsale"_s, u"others"_s})
        for (int i = 0; i <= 2; ++i)
            registration << u"%1%2:f"_s.arg(figure).arg(i);
    schema.table(u"g_tassetreg"_s, registration.join(u", "_s), kOwner);
    schema.index(u"g_tassetreg"_s, u"ix_g_tassetreg_comid"_s, {u"comid"_s});
    // the cover and the registration show a unit's first row, in the order the rows came in
    schema.upgrade(u"g_mgaexcel, g_tassetreg: row key"_s, [](const db::Database &db) {
        db::MakeIdentityKey(db, u"g_mgaexcel"_s);
        db::MakeIdentityKey(db, u"g_tassetreg"_s);
    }, kOwner);
}

void DeclareOtherTables(db::SchemaRegistry &schema)
{
    // The inventory balance sheets of the units, one row per non-empty cell of a sheet's template.
    schema.table(u"zcfzb_hz"_s, u"dwbm:v50, rsid:i, rowpos:i, colpos:i, datavalue:f"_s, kOwner);
    schema.index(u"zcfzb_hz"_s, u"ix_zcfzb_hz_dwbm"_s, {u"dwbm"_s});

    // The university-run industry report: one row per sheet line of a unit and report date.
    schema.table(u"gxcybb"_s,
                 u"classify:v20, tablename:v100, name:v200, row:i, col1:f, col2:f, col3:f, col4:f, col5:f,"
                 "optiondate:v50, dwbm:v50, dwname:v200, updwdm:v50"_s,
                 kOwner);
    schema.index(u"gxcybb"_s, u"ix_gxcybb_unit_date"_s, {u"dwbm"_s, u"optiondate"_s});
    // a report holds each row of each sheet once, whichever workstation stores it
    schema.upgrade(u"gxcybb: one row per unit, date, sheet and row"_s, [](const db::Database &db) {
        db::EnsureUniqueKey(db, u"gxcybb"_s, {u"dwbm"_s, u"optiondate"_s, u"classify"_s, u"row"_s}, u"ux_gxcybb_row"_s,
                            u"高校产业报表（单位/报告期/表/行次）"_s);
    }, kOwner);
}

}  // namespace

void DeclareAnnualReportTables(db::SchemaRegistry &schema)
{
    DeclareDetailTables(schema);
    DeclareBureauTables(schema);
    DeclareOtherTables(schema);
}

}  // namespace quorin::annualreports
