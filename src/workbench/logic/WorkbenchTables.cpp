#include "workbench/logic/WorkbenchTables.h"

#include <QDate>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"
#include "core/db/SchemaUpgrades.h"
#include "core/module/Module.h"
#include "transfer/logic/ReportTables.h"
#include "workbench/logic/BasicSituationSheet.h"
#include "workbench/logic/EnterpriseReportTables.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

const QString kOwner = u"workbench"_s;
// Every received row belongs to a unit's quarter: the year as four digits, the quarter as text.
const QString kPeriod = u"nd:v10, jd:v20"_s;
// The unit columns of the tables keyed by dwbm, and of those keyed by comid (the unit's name is
// bzdw there, as in the unit's own tables).
const QString kByDwbm = u"dwbm:v50, dwname:v200, updwdm:v50, "_s + kPeriod;
const QString kByComid = u"comid:v50, bzdw:v200, updwdm:v50, "_s + kPeriod;


// The remark slots 备注1 to 备注4 are the columns remark1 to remark4 (names stay plain ASCII).
// One department group's: remark1<letter> ... remark4<letter>_4, by slot and quarter.
QString GroupRemarkColumns(const QString &letter)
{
    QStringList columns;
    for (const QString &suffix : {QString(), u"_2"_s, u"_3"_s, u"_4"_s})
        for (int slot = 1; slot <= 4; ++slot)
            columns << u"remark%1%2%3:v250"_s.arg(slot).arg(letter, suffix);
    return columns.join(u", "_s);
}

void DeclareInventoryUnits(db::SchemaRegistry &schema)
{
    // The inventory-check units with their reporting flags, counts and shared note; the
    // remark columns the department list's detail shows, by slot and quarter.
    QStringList remarks;
    for (const QString &suffix : {QString(), u"_2"_s, u"_3"_s, u"_4"_s})
        for (int slot = 1; slot <= 4; ++slot)
            remarks << u"remark%1%2:v250"_s.arg(slot).arg(suffix);
    schema.table(u"hzfmbqc"_s,
                 u"dwdm:v50, a1:v200, updwdm:v50, c:v50, a2:v100, a3:v100, d5:v100, a6:v50, usetype:v10,"
                 "wbtype:v10, wbbz:v10, wbnum1:i, wbnum2:i, wbnum3:i, wbnum4:i, ls1:v10, ls2:v10, ls3:v10, ls4:v10,"
                 "memo:v250, "_s + remarks.join(u", "_s),
                 kOwner);
    schema.index(u"hzfmbqc"_s, u"ix_hzfmbqc_updwdm"_s, {u"updwdm"_s});
    // Each operator's own note on an inventory unit, one row per unit and operator.
    schema.table(u"hzfmbqc_note"_s, u"id:id, dwdm:v50, userid:v10, memo:v250"_s, kOwner);
    schema.index(u"hzfmbqc_note"_s, u"ux_hzfmbqc_note"_s, {u"dwdm"_s, u"userid"_s}, true);
    // The reporting flags "整   理" derived for each year, one row per unit and year: a tidy of one
    // year leaves another year's flags as they were.
    schema.table(u"hzfmbqc_nd"_s, u"id:id, dwdm:v50, nd:v10, wbtype:v10, ls1:v10, ls2:v10, ls3:v10, ls4:v10"_s, kOwner);
    schema.index(u"hzfmbqc_nd"_s, u"ux_hzfmbqc_nd"_s, {u"dwdm"_s, u"nd"_s}, true);
}

void DeclareDepartmentTables(db::SchemaRegistry &schema)
{
    // The 116 provincial departments, three to a row (groups 1, 2, 3; remark letters a, b, c).
    QStringList columns{u"id:id"_s};
    const QStringList letters{u"a"_s, u"b"_s, u"c"_s};
    for (int g = 1; g <= 3; ++g) {
        columns << u"xh%1:v10, name%1:v200, dwdm%1:v50, yyb%1:i, ywb%1:i, eyb%1:i, ewb%1:i, syb%1:i, swb%1:i,"
                   "siyb%1:i, siwb%1:i, bz%1:i, memo%1:v250, memo%1_2:v250, memo%1_3:v250, memo%1_4:v250,"
                   "a2_%1:v100, a3_%1:v100, d5_%1:v100, a6_%1:v50"_s.arg(g)
                << GroupRemarkColumns(letters.at(g - 1));
    }
    schema.table(u"glj_hz116"_s, columns.join(u", "_s), kOwner);
    // The working lists of departments: each fill is a list of its own (runid, made when the server's
    // clock said), which the list window opened from it reads; usename is the operator's key.
    schema.table(u"ls_hz116"_s,
                 u"id:id, xh:v10, name:v200, yyb1:i, ywb1:i, eyb1:i, ewb1:i, syb1:i, swb1:i, siyb1:i, siwb1:i,"
                 "memo:v250, bz:i, dwdm1:v50, usename:v120, remark1:v250, remark2:v250, remark3:v250, remark4:v250,"
                 "sb_jd:v2, a2_1:v100, a3_1:v100, d5_1:v100, a6_1:v50, runid:v32, made:v19"_s,
                 kOwner);
    schema.index(u"ls_hz116"_s, u"ix_ls_hz116_usename"_s, {u"usename"_s});
    schema.index(u"ls_hz116"_s, u"ix_ls_hz116_run"_s, {u"runid"_s});
}

// A unit's quick-report file is staged before it is appended to the received tables by column
// name: each staging table carries every column of its received table (the row stamp, the
// amount marker, the ledgers' columns), so nothing a file brings is dropped on the way.
void DeclareStagedColumns(db::SchemaRegistry &schema)
{
    for (const transfer::QuickReportTable &t : transfer::QuickReportTables()) {
        const db::TableDef *kept = schema.find(t.kept);
        if (!kept)
            continue;
        const QList<db::ColumnDef> columns = kept->columns;   // taken before the registry grows
        db::TableDef &staged = schema.table(t.staged, QString(), kOwner);
        for (const db::ColumnDef &c : columns)
            if (!staged.column(c.name))
                staged.columns << c;
    }
}

// The inventory-check units' contact columns, the remark and the codes the unreported list reads.
void DeclareUnreportedUnitColumns(db::SchemaRegistry &schema)
{
    schema.table(u"hzfmbqc"_s,
                 u"d4:v200, e:v50"_s,
                 kOwner);
}

}  // namespace

void DeclareWorkbenchTables(db::SchemaRegistry &schema)
{
    // the basic-situation sheets of the units, one row per unit (the received tables declare the
    // key and period columns and those they check)
    schema.table(u"gdzcqkb"_s, u"id:id, dwbm:v50, tb_date:v20, "_s + BasicSituationSheetColumns(), kOwner);
    // A list of vehicle cards on the books at a day and disposed of after it, one run per
    // operator; the basic-situation statistics sum those vehicles on the holding rules and leave
    // it empty.
    DeclareScratchTable(schema, u"appjtls"_s,
                        u"fixtureno:v50, classifyno:v50, name:v200, num:i, price:f, optiondate:v20,"
                        " sign:v10, dwbm:v50"_s,
                        kOwner);

    // the enterprise quick reports
    DeclareEnterpriseReportTables(schema);

    // The period states: "当前季度" marks the quarter the workbench opens on, "已结帐" a closed one.
    schema.table(u"nownd"_s, u"id:id, state:v20, nd:v20, jd:v20"_s, kOwner);

    // The received quick reports, one set of rows per unit and quarter.
    schema.table(u"kb_hzfmb"_s,
                 u"a7:v50, dwdm:v50, updwdm:v50, a1:v200, shenh:v50, yl2:v20, a5:v20, a2:v100, a3:v100, a4:v200,"
                 "a6:v100, a8:v20, a10:v10, a11:v10, a12:v10, a13:v100, yl1:v10, "_s + kPeriod,
                 kOwner);
    schema.index(u"kb_hzfmb"_s, u"ix_kb_hzfmb_a7"_s, {u"a7"_s});
    schema.index(u"kb_hzfmb"_s, u"ix_kb_hzfmb_updwdm"_s, {u"updwdm"_s});
    const QString classColumns = u"classify:v10, name:v100, startnum:f, starttotal:f, addnum:f, addtotal:f, subnum:f,"
                                 "subtotal:f, endnum:f, endtotal:f, xayzxx:v50, "_s;
    schema.table(u"kb_gz11zj"_s, classColumns + u"bz:v10, "_s + kByDwbm, kOwner);
    schema.table(u"kb_gz6zj"_s, classColumns + kByDwbm, kOwner);
    // the unit's basic-situation sheet with the lines a received one also carries
    schema.table(u"kb_gdzcqkb"_s,
                 u"tb_date:v20, yl2:v20, twcl:v50, tw40:v50, tw41:v50, tw42:v50, tw43:v50, tw44:v50, tw45:v50,"
                 " b1:v50, b2:v50, b3:v50, b4:v50, b5:v50, dwbm:v50, "_s
                     + BasicSituationSheetColumns() + u", "_s + kPeriod,
                 kOwner);
    schema.table(u"kb_bmc"_s,
                 u"lb:v100, classify:v100, code:v50, name:v200, specify:v200, num:f, total:f, bz:v10, djdate:v20,"
                 "buydate:v20, optiondate:v20, office:v100, abstract:v200, "_s + kByDwbm,
                 kOwner);
    schema.table(u"kb_mxlose"_s,
                 u"aclassifyno:v100, code:v50, aname:v200, abuydate:v20, nuseyear:i, nnum:f, nprice:f, astyle:v50,"
                 "adepartment:v200, acivil:v100, aremark:v200, classifyno:v50, dj:f, pgje:f, "_s + kByDwbm,
                 kOwner);
    schema.table(u"kb_bdk"_s,
                 u"sj:v20, name:v200, classifyno:v50, classify:v100, specify:v200, oldtotal:f, newtotal:f, total:f,"
                 "memo:v200, "_s + kByDwbm,
                 kOwner);
    schema.table(u"kb_apparatus"_s,
                 u"type:v50, bddata:v20, name:v200, specify:v200, factory:v200, buydate:v20, price:f, zprice:f,"
                 "jprice:f, abstract:v200, fixtureno:v50, state:v50, classifyno:v50, "_s + kByDwbm,
                 kOwner);
    schema.table(u"kb_thousemxb"_s,
                 u"type:v50, bddata:v20, hsname:v200, addr:v200, structure:v50, floor:v20, buildarea:f, ifinput:v10,"
                 "housecost:f, ifcq:v10, housecard:v100, remark:v200, "_s + kByComid,
                 kOwner);
    schema.table(u"kb_tgroundmxb"_s,
                 u"type:v50, bddata:v20, gdname:v200, groundadd:v200, ifcq:v10, bulidhouse:f, usearea:f, proportion:f,"
                 "ifinput:v10, groundcost:f, remark:v200, "_s + kByComid,
                 kOwner);
    schema.table(u"kb_tvehiclemxb"_s,
                 u"type:v50, bddata:v20, dvname:v200, dvxh:v100, checode:v50, chepql:v20, buydate:v20, usedyear:v20,"
                 "moneys:f, remark:v200, "_s + kByComid,
                 kOwner);
    schema.table(u"kb_tgzgluser"_s,
                 u"comname:v200, comcode:v50, depart:v200, depman:v100, linkman:v100, tel:v100, "_s + kByComid, kOwner);
    // The received tables of one row per unit and quarter (a cover, a sheet, a class line) have a
    // key behind the intake and the summary that replace them; the detail lists are lists.
    const struct {
        QString table, index, what;
        QStringList key;
    } keys[] = {
        {u"kb_hzfmb"_s, u"ux_kb_hzfmb_period"_s, u"快报封面（单位/年度/季度）"_s, {u"a7"_s, u"nd"_s, u"jd"_s}},
        {u"kb_gdzcqkb"_s, u"ux_kb_gdzcqkb_period"_s, u"快报固定资产基本情况表（单位/年度/季度）"_s, {u"dwbm"_s, u"nd"_s, u"jd"_s}},
        {u"kb_gz11zj"_s, u"ux_kb_gz11zj_line"_s, u"快报十一类增减表（单位/年度/季度/分类/名称）"_s,
         {u"dwbm"_s, u"nd"_s, u"jd"_s, u"classify"_s, u"name"_s}},
        {u"kb_gz6zj"_s, u"ux_kb_gz6zj_line"_s, u"快报六类增减表（单位/年度/季度/分类/名称）"_s,
         {u"dwbm"_s, u"nd"_s, u"jd"_s, u"classify"_s, u"name"_s}},
    };
    for (const auto &k : keys)
        schema.upgrade(k.table + u": one row per unit, quarter and line"_s,
                       [k](const db::Database &db) { db::EnsureUniqueKey(db, k.table, k.key, k.index, k.what); }, kOwner);

    // the tracking of who has reported, and the columns the summary and the unreported list add
    DeclareInventoryUnits(schema);
    DeclareDepartmentTables(schema);
    DeclareStagedColumns(schema);
    DeclareUnreportedUnitColumns(schema);
}

void AddDemoQuickReports(const db::Database &db, const DemoUnits &demo)
{
    if (demo.units.size() < 2)
        return;
    static const QStringList quarters = {u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
    const QDate today = QDate::currentDate();
    const QString year = QString::number(today.year());
    const QString quarter = quarters.at((today.month() - 1) / 3);
    db.execute(u"insert into nownd (state, nd, jd) values ('当前季度', ?, ?)"_s, {year + u"年"_s, quarter});
    const DemoUnits::Unit &own = demo.units.first();
    for (const DemoUnits::Unit &unit : demo.units.mid(1)) {
        const QString parent = unit.upperCode.isEmpty() ? own.code : unit.upperCode;
        db.execute(u"insert into kb_hzfmb (a7, dwdm, updwdm, a1, shenh, yl2, nd, jd, a2, a6, yl1, a10, a11, a12)"
                   " values (?, ?, ?, ?, ?, '填报数据', ?, ?, '张明', '0371-6000000', '2', '09', '5', '2')"_s,
                   {unit.code, unit.code, parent, unit.name, demo.serial(unit.code), year, quarter});
        db.execute(u"insert into kb_gdzcqkb (dwbm, dwname, updwdm, yl2, bd2, bd5, nd, jd)"
                   " values (?, ?, ?, '填报单位', '120000', '125000', ?, ?)"_s,
                   {unit.code, unit.name, parent, year, quarter});
        const QStringList classes = {u"土地"_s, u"房屋及构筑物"_s, u"通用设备"_s, u"专用设备"_s};
        for (int c = 0; c < classes.size(); ++c)
            db.execute(u"insert into kb_gz11zj (classify, name, startnum, starttotal, addnum, addtotal, subnum, subtotal,"
                       " endnum, endtotal, dwbm, dwname, updwdm, nd, jd) values (?, ?, 10, ?, 1, 5000, 0, 0, 11, ?, ?, ?, ?, ?, ?)"_s,
                       {u"%1"_s.arg(c + 1, 2, 10, QLatin1Char('0')), classes.at(c), 30000.0 * (c + 1),
                        30000.0 * (c + 1) + 5000, unit.code, unit.name, parent, year, quarter});
        db.execute(u"insert into kb_bmc (lb, code, name, specify, num, total, bz, djdate, dwbm, dwname, updwdm, nd, jd)"
                   " values ('通用设备', 'A001', '台式计算机', 'X100', 1, 5000, '', ?, ?, ?, ?, ?, ?)"_s,
                   {today.toString(u"yyyy-MM-dd"_s), unit.code, unit.name, parent, year, quarter});
        db.execute(u"insert into kb_tgzgluser (comname, comcode, depart, depman, linkman, tel, comid, bzdw, updwdm, nd, jd)"
                   " values (?, ?, '财务科', '李华', '王芳', '0371-6000001', ?, ?, ?, ?, ?)"_s,
                   {unit.name, unit.code, unit.code, unit.name, parent, year, quarter});
    }
}

}  // namespace quorin::workbench
