// The annual-report family, the finance report sets and the other result tables that units
// deliver in their packages. Every annual row carries the reporting unit (comid), its parent and
// a copy of its level code xx_1, which the annual unit refresh keeps equal to the unit list's.
//
// Several of these tables have columns with Chinese names ("编制单位", "上报年度", ...), as the
// packages of the units deliver them. The registry's column lists take only plain identifiers, so
// those columns are added by an upgrade step of their own, which probes each one first.

#include "core/db/Schema.h"
#include "core/schema/SharedSchemaParts.h"

namespace quorin::schema::detail {

using db::ColumnType;
using db::Database;
using db::SchemaRegistry;

namespace {

// comid, updwdm, xx_1 and the row identifier of the detail tables.
QString annualKey() { return QStringLiteral("comid:v50, updwdm:v50, xx_1:v50, my_guid:v50"); }
// The report kind of the unit, its finance code and the row seal.
QString annualMarks() { return QStringLiteral("tblx:v50, yl2:v50, xa_sh:v50"); }

// Builds a run of like-named columns for a registry column list, both ends included: numbered("a",
// 1, 3, "v50") gives "a1:v50, a2:v50, a3:v50". No comma stands before or after the run, so the
// caller supplies the separators, and a from above to gives an empty string.
QString numbered(const QString &prefix, int from, int to, const QString &type)
{
    QStringList cols;
    for (int i = from; i <= to; ++i)
        cols << QStringLiteral("%1%2:%3").arg(prefix).arg(i).arg(type);
    return cols.join(QStringLiteral(", "));
}

// Declares the two statement tables. A row holds several statement lines side by side, told apart
// by the number at the end of the column name, so whoever looks for one line has to search all
// groups of a row.
void declareStatements(SchemaRegistry &r, const QString &owner)
{
    // Balance sheet: four groups of line name, line number, opening and closing amounts.
    QStringList groups;
    // The first arg fills every %1 and the second the width: k = 4 gives "name_4:v150, arow_4:i,
    // begins_4:f, ends_4:f", while the names of the first three groups get v100.
    for (int k = 1; k <= 4; ++k)
        groups << QStringLiteral("name_%1:v%2, arow_%1:i, begins_%1:f, ends_%1:f").arg(k).arg(k == 4 ? 150 : 100);
    // The year is the plain column sb_year, so this table and n_gdzcb need no entry in
    // kChineseColumns. Neither uses annualKey, so their rows have no my_guid and are found by
    // unit, year and line number.
    r.table(QStringLiteral("n_zcfzb"),
            QStringLiteral("comid:v50, sb_year:v10, dwname:v200, updwdm:v50, xx_1:v50, ") + annualMarks() + QStringLiteral(", ")
                + groups.join(QStringLiteral(", ")),
            owner);
    // Fixed-asset table: three groups of line name, line number and figure.
    groups.clear();
    // The list is reused, so the clear above keeps the balance-sheet groups out of this table. A
    // single total_ figure takes the place of begins_ and ends_.
    for (int k = 1; k <= 3; ++k)
        groups << QStringLiteral("name_%1:v100, arow_%1:i, total_%1:f").arg(k);
    r.table(QStringLiteral("n_gdzcb"),
            QStringLiteral("comid:v50, sb_year:v10, dwname:v200, updwdm:v50, xx_1:v50, ") + annualMarks() + QStringLiteral(", ")
                + groups.join(QStringLiteral(", ")),
            owner);
    // Gives ix_n_zcfzb_row and ix_n_gdzcb_row. Only the first group's line number is in the index,
    // so it serves reading one unit's year in the order of arow_1.
    for (const char *t : {"n_zcfzb", "n_gdzcb"})
        r.index(QString::fromLatin1(t), QStringLiteral("ix_%1_row").arg(QString::fromLatin1(t)),
                {QStringLiteral("comid"), QStringLiteral("sb_year"), QStringLiteral("arow_1")});
}

// Declares the detail tables, all of which begin with annualKey and are indexed by comid. The
// column lists are glued from pieces, and a piece that follows another must bring its own comma,
// or two column definitions run together.
void declareDetails(SchemaRegistry &r, const QString &owner)
{
    // Shared by the land table and the two building tables, so the four area figures keep the same
    // names and types in all three. It has no comma at either end.
    const QString areas = QStringLiteral("area_zy:f, area_cz:f, area_cj:f, area_xz:f");
    // Lists xa_sh itself instead of using annualMarks, so this table has no tblx and no yl2. The
    // unit's name and the year are added later under their Chinese names.
    r.table(QStringLiteral("n_apparatus"),
            annualKey() + QStringLiteral(", xa_sh:v50, classifyno:v50, fixtureno:v50, name:v200, specify:v200, buydate:v20,"
                                         "field2:v150, depotno:v50, num:f, price:f, usedirection:v50, abstract:v200,"
                                         "factory:v200, voucher:v50"),
            owner);
    r.table(QStringLiteral("n_tgroundmxb"),
            annualKey() + QStringLiteral(", ") + annualMarks()
                + QStringLiteral(", gdcode:v50, gdname:v200, groundadd:v200, ifcq:v50, groundcard:v100, bulidhouse:f,"
                                 "usearea:f, proportion:f, ")
                + areas + QStringLiteral(", ifinput:v50, groundcost:f, useby:v50, states:v50, regdate:v20, remark:v200,"
                                         "is_zrzc:v50"),
            owner);
    r.table(QStringLiteral("n_thousemxb"),
            annualKey() + QStringLiteral(", ") + annualMarks()
                + QStringLiteral(", hscode:v50, hsname:v100, classifyno:v50, addr:v200, structure:v50, floor:v50, buildarea:f, ")
                + areas
                + QStringLiteral(", ifinput:v50, housecost:f, ifcq:v50, housecard:v200, states:v50, buliddate:v20,"
                                 "remark:v200, is_zrzc:v50"),
            owner);
    // The decoupling view reads this table for its fourth branch: hscode, hsname, addr, area_zy,
    // ifinput, buliddate, ifcq, housecard, remark and tgtype. Renaming one of them, or correcting
    // the spelling of buliddate, makes the view fail to build on a new database.
    r.table(QStringLiteral("n_thousemxb_zy"),
            annualKey()
                + QStringLiteral(", xa_sh:v50, hsid:i, classno:v50, hscode:v50, hsname:v150, floor:v50, housecard:v200,"
                                 "pzno:v50, buildarea:f, holdarea:f, usearea:f, lendarea:f, housecost:f, netvalue:f,"
                                 "addr:v200, structure:v50, moneyways:v50, useby:v50, states:v50, usedep:v50,"
                                 "buliddate:v50, finishday:v50, regdate:v50, master:v50, remark:v220, operator:v50,"
                                 "netyear:i, ifcq:v50, ifinput:v50, classifyno:v50, total:f, tgtype:v50, ")
                + areas,
            owner);
    // usedyear is a text while moneys and num are floats, so arithmetic on the years needs a
    // conversion first.
    r.table(QStringLiteral("n_tvehiclemxb"),
            annualKey() + QStringLiteral(", ") + annualMarks()
                + QStringLiteral(", dvcode:v50, dvname:v200, classifyno:v50, classno:v50, dvxh:v100, checode:v50,"
                                 "chepql:v50, buydate:v20, usedyear:v50, moneys:f, num:f, usedep:v50, remark:v200,"
                                 "states:v50"),
            owner);
    // Only the keys, sy_total and the two situation columns are declared here. The other fifteen
    // columns of this table, among them quantity, book value and disposal income, have Chinese
    // names and come from kChineseColumns.
    r.table(QStringLiteral("n_yearbbmxb"),
            annualKey() + QStringLiteral(", yl2:v50, xa_sh:v50, sy_total:f, over_czsit:v50, over_cwsit:v50"), owner);
    // Name and year are the plain columns dwname and nd, so the table has no entry in
    // kChineseColumns. Its id is an ordinary integer, not the auto-numbered kind that zccz_new
    // has.
    r.table(QStringLiteral("n_wxzc"),
            annualKey()
                + QStringLiteral(", id:i, dwname:v200, nd:v10, code:v50, name:v200, src:v50, optiondate:v50, classify:v50,"
                                 "num:i, isinput:v50, total:f, states:v50, buydate:v50, username:v50, usercom:v50,"
                                 "files:v50, abstract:v200"),
            owner);
    // The unit's name is the plain dwname, but the year and one number column are added under
    // Chinese names. That number is a float although its name means a serial.
    r.table(QStringLiteral("n_soft_sy"),
            annualKey()
                + QStringLiteral(", yl2:v50, xa_sh:v50, dwname:v200, code:v50, name:v200, stype:v50, duydate:v50, snum:f,"
                                 "num1:f, num2:f, num3:f, shifdlgm:v50, total:f, abstract:v200, rgz:v10, country:v10,"
                                 "specify:v150, factory:v150"),
            owner);
    // A detail table added above has to be named here too, or it gets no index on its unit.
    for (const char *t : {"n_apparatus", "n_tgroundmxb", "n_thousemxb", "n_thousemxb_zy", "n_tvehiclemxb", "n_yearbbmxb",
                          "n_wxzc", "n_soft_sy"})
        r.index(QString::fromLatin1(t), QStringLiteral("ix_%1_comid").arg(QString::fromLatin1(t)), {QStringLiteral("comid")});
}

// Declares investments, leases, market transactions and related tables. They do not share one key:
// n_gznb_sybb has no my_guid, and my_files points to the row it documents through kp_guid.
void declareOperatingAssets(SchemaRegistry &r, const QString &owner)
{
    // Closes the column lists of dwtz and zccz, which is why the literals before it end in a
    // comma.
    const QString overSit = QStringLiteral("over_czsit:v50, over_cwsit:v50");
    r.table(QStringLiteral("dwtz"),
            annualKey()
                + QStringLiteral(", yl2:v50, xa_sh:v50, xmbh:v50, btzdw:v200, optiondate:v20, zms:f, cstzhb:f, cstzsw:f,"
                                 "ljsjtz:f, cgbl:f, btzzc:f, btzfz:f, btzqy:f, btzlr:f, dnsssy:f, zqgmrq:v20, zqtzje:f,"
                                 "zqpmje:f, btzsr:f, tzxs:v20, tz_date:v20, tz_ljtz:f, classify:v30, name:v200,"
                                 "address:v150, num:f, total:f, ")
                + overSit,
            owner);
    // Resembles zccz_new below, but the decoupling view reads only zccz_new. A column meant for
    // the view has to go there.
    r.table(QStringLiteral("zccz"),
            annualKey()
                + QStringLiteral(", yl2:v50, xa_sh:v50, classify:v50, code:v50, name:v200, zrbm:v200, hth:v50, total:f,"
                                 "start:v50, djh:v50, jkqx:v50, startdate:v20, price:f, ysje:f, wsje:f, zprice:f,"
                                 "zhtprice:f, bz:v200, is_zrzc:v50, ifcq:v50, classifyno:v50, num:f, czr:v150,"
                                 "czr_class:v50, account:v50, ")
                + overSit,
            owner);
    // Operating assets: leases ("出租出借"), idle assets ("闲置资产"), attached equipment ("附属设备").
    r.table(QStringLiteral("zccz_new"),
            QStringLiteral("id:id, comid:v55, updwdm:v30, xx_1:v50, my_guid:v50, xa_sh:v50, zrbm:v150, code:v50, name:v150,"
                           "djh:v50, hth:v50, start:v50, startdate:v50, enddate:v50, jkqx:v50, price:f, ysje:f, wsje:f,"
                           "zprice:f, zhtprice:f, total:f, bz:v200, classify:v50, state:v50, ifcq:v50, tcardcode:v50,"
                           "ifwzcz:v50, sign:v50, tgtype:v50, tgtype1:v50, bbtypes:v50, if_dq_1:v50, if_dq_2:v50,"
                           "if_yj:v50, if_jf:v50, if_zl:v50, is_zrzc:v50"),
            owner);
    // Market transactions (amounts in 10 000 yuan, see the report).
    r.table(QStringLiteral("n_jcjyqk"),
            QStringLiteral("comid:v50, comname:v200, updwdm:v50, xx_1:v50, my_guid:v50, types:v50, classify:v50, name:v200,"
                           "address:v150, cp:v50, area:f, areatd:f, area1:f, synx:v50, total_dj:f, total_cjj:f,"
                           "total_nzj:f, total_yzj:f, total_sjcz:f, jy_is:v10, jy_name:v100, jy_type:v50,"
                           "jy_optiondate:v20, jy_username:v100, jy_spname:v100, jy_spfileno:v100, abstract:v250,"
                           "startdate:v50"),
            owner);
    // The run stops at 19 because the last three columns differ in width: a20 and a21 take 100
    // characters, a22 takes 50 like the first nineteen.
    r.table(QStringLiteral("n_gznb_sybb"),
            QStringLiteral("comid:v50, updwdm:v50, xx_1:v50, biaoshi:v100, ") + numbered(QStringLiteral("a"), 1, 19, QStringLiteral("v50"))
                + QStringLiteral(", a20:v100, a21:v100, a22:v50"),
            owner);
    // Scanned attachments of annual rows (kp_guid: the my_guid of the row documented).
    r.table(QStringLiteral("my_files"),
            QStringLiteral("comid:v50, comname:v200, nd:v10, updwdm:v50, xx_1:v50, filesname:v200, my_filesname:v200,"
                           "my_ole:b, types:v50, code:v50, tabstract:v250, kp_guid:v50"),
            owner);
    for (const char *t : {"dwtz", "zccz", "zccz_new", "n_jcjyqk", "n_gznb_sybb", "my_files"})
        r.index(QString::fromLatin1(t), QStringLiteral("ix_%1_comid").arg(QString::fromLatin1(t)), {QStringLiteral("comid")});
}

// Takes no owner from the caller, because its tables belong to three different ones: finance,
// statistics and summary.
void declareFinanceSets(SchemaRegistry &r)
{
    const QString owner = QStringLiteral("finance");
    // Text-valued finance tables and the numeric finance-ministry set, keyed by unit, kind,
    // period and row number.
    r.table(QStringLiteral("n_czb_gzbb"),
            numbered(QStringLiteral("a"), 1, 16, QStringLiteral("v120")) + QStringLiteral(", a17:v50, a18:v50, ")
                + numbered(QStringLiteral("a"), 19, 30, QStringLiteral("v120"))
                + QStringLiteral(", pxl:i, biaoshi:v100, times:v120, vrk_guid:v50, dwbm:v50, dwname:v150, updwdm:v50, nd:v50"),
            owner);
    // The first "f" is the name prefix and the second the float type, so the run reads "f1:f,
    // f2:f" up to "f26:f".
    r.table(QStringLiteral("n_czb_hzbb"),
            numbered(QStringLiteral("f"), 1, 26, QStringLiteral("f"))
                + QStringLiteral(", pxl:i, biaoshi:v100, times:v120, dwbm:v50, dwname:v150, updwdm:v50, captions:v50,"
                                 "nd:v50, yl2:v50"),
            owner);
    // The row number pxl is left out, so a lookup by these three columns lands on all rows of one
    // report of a unit and period.
    const QStringList key{QStringLiteral("dwbm"), QStringLiteral("biaoshi"), QStringLiteral("times")};
    r.index(QStringLiteral("n_czb_gzbb"), QStringLiteral("ix_n_czb_gzbb_key"), key);
    r.index(QStringLiteral("n_czb_hzbb"), QStringLiteral("ix_n_czb_hzbb_key"), key);

    // Final-account figures of a unit per date.
    r.table(QStringLiteral("n_czb_jss"),
            QStringLiteral("stimes:v50, svalue:f, srow:f, dwbm:v50, dwname:v50, updwdm:v50, vrk_guid:v50, xx_1:v50"),
            QStringLiteral("statistics"));
    // Class-summary rows reported by units (a9 tells the three tables apart).
    r.table(QStringLiteral("class_ss"),
            numbered(QStringLiteral("a"), 1, 19, QStringLiteral("v50"))
                + QStringLiteral(", dwbm:v50, dwname:v100, updwdm:v50, nd:v10"),
            QStringLiteral("summary"));
}

// One column to add to a declared table. The table name is plain Latin-1, while the column name is
// UTF-16 so that it converts to a QString without depending on the source's narrow encoding.
struct NamedColumn {
    const char *table;
    const char16_t *column;
    ColumnType type;
    // Width of a text column; the float entries carry 0.
    int size;
};

// Columns whose names are Chinese, as the units' annual packages carry them.
const NamedColumn kChineseColumns[] = {
    {"n_apparatus", u"编制单位", ColumnType::Text, 150},   {"n_apparatus", u"上报年度", ColumnType::Text, 20},
    {"n_tgroundmxb", u"编制单位", ColumnType::Text, 150},  {"n_tgroundmxb", u"上报年度", ColumnType::Text, 20},
    {"n_thousemxb", u"编制单位", ColumnType::Text, 150},   {"n_thousemxb", u"上报年度", ColumnType::Text, 20},
    {"n_thousemxb_zy", u"编制单位", ColumnType::Text, 150}, {"n_thousemxb_zy", u"上报年度", ColumnType::Text, 20},
    {"n_tvehiclemxb", u"编制单位", ColumnType::Text, 150}, {"n_tvehiclemxb", u"上报年度", ColumnType::Text, 20},
    {"n_yearbbmxb", u"编制单位", ColumnType::Text, 150},   {"n_yearbbmxb", u"上报年度", ColumnType::Text, 20},
    {"n_yearbbmxb", u"资产编号", ColumnType::Text, 50},    {"n_yearbbmxb", u"资产类别", ColumnType::Text, 50},
    {"n_yearbbmxb", u"型号及名称", ColumnType::Text, 200}, {"n_yearbbmxb", u"购买日期", ColumnType::Text, 20},
    {"n_yearbbmxb", u"处置日期", ColumnType::Text, 20},    {"n_yearbbmxb", u"已使用年限", ColumnType::Text, 50},
    {"n_yearbbmxb", u"数量", ColumnType::Float, 0},        {"n_yearbbmxb", u"账面价值", ColumnType::Float, 0},
    {"n_yearbbmxb", u"处置方式", ColumnType::Text, 50},    {"n_yearbbmxb", u"批准机关", ColumnType::Text, 100},
    {"n_yearbbmxb", u"批准文号", ColumnType::Text, 100},   {"n_yearbbmxb", u"备注", ColumnType::Text, 200},
    {"n_yearbbmxb", u"处置收入", ColumnType::Float, 0},
    {"n_soft_sy", u"编号", ColumnType::Float, 0},          {"n_soft_sy", u"上报年度", ColumnType::Text, 20},
    {"dwtz", u"编制单位", ColumnType::Text, 150},          {"dwtz", u"上报年度", ColumnType::Text, 20},
    {"zccz", u"编制单位", ColumnType::Text, 150},          {"zccz", u"上报年度", ColumnType::Text, 20},
    {"zccz_new", u"编制单位", ColumnType::Text, 150},      {"zccz_new", u"上报年度", ColumnType::Text, 20},
    {"n_jcjyqk", u"上报年度", ColumnType::Text, 20},
    {"n_gznb_sybb", u"编制单位", ColumnType::Text, 150},   {"n_gznb_sybb", u"上报年度", ColumnType::Text, 20},
};

// Upgrade step that adds the entries of kChineseColumns one at a time. It can run again after a
// partial run, since only columns still missing are added. An existing column is left as it is, so
// a changed type or size in the list does not reach a database that already has the column.
void addChineseColumns(const Database &db)
{
    for (const NamedColumn &c : kChineseColumns) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromUtf16(c.column);
        if (db.tableExists(table) && !db.fieldExists(table, column))
            db.execRaw(db.dialect().addColumn(table, column, c.type, c.size));
    }
}

// The decoupling candidates of every reporting unit in one row form: leases, attached equipment
// and idle assets of the operating-asset table, and self-used commercial buildings.
void createDecouplingView(const Database &db)
{
    // The view is built once. A changed definition below does not reach a database that already
    // has it, unless a step drops the old view first. The check relies on tableExists answering
    // for views as well as tables.
    if (db.tableExists(QStringLiteral("all_gttype")))
        return;
    // The first five view columns. Both source tables must have all of them, the two Chinese ones
    // through addChineseColumns.
    const QString common = QStringLiteral("xx_1, comid, 编制单位, 上报年度, tgtype");
    const QString flags = QStringLiteral("tgtype1, if_dq_1, if_dq_2, if_yj, if_jf, if_zl");
    // Six empty texts, one for each name in flags, so that the branches without these columns keep
    // the same number of columns.
    const QString noFlags = QStringLiteral("'', '', '', '', '', ''");
    // Union matches columns by position, not by name, so each branch must give 29 values in the
    // order of the view's column list. Where a branch has nothing to offer, a text position gets
    // '' and a figure gets 0, because PostgreSQL wants one type per position. Some positions take
    // a differently named source: the idle branch puts djh under ifinput and startdate under
    // optiondate, and the building branch puts area_zy under zhtprice.
    const QStringList branches{
        QStringLiteral("select %1, '1、出租-' || classify, code, name, zrbm, hth, jkqx, startdate, enddate, price, '', '',"
                       " zprice, zhtprice, ifcq, tcardcode, ifwzcz, state, bz, %2 from zccz_new where bbtypes = '出租出借'")
            .arg(common, flags),
        QStringLiteral("select %1, '2、附属设备', code, name, zrbm, hth, jkqx, startdate, enddate, price, '', '',"
                       " 0, 0, '', '', '', state, bz, %2 from zccz_new where bbtypes = '附属设备'")
            .arg(common, noFlags),
        QStringLiteral("select %1, '3、闲置-' || classify, code, name, zrbm, '', '', '', '', 0, djh, startdate,"
                       " zprice, zhtprice, '', '', '', state, bz, %2 from zccz_new where bbtypes = '闲置资产'")
            .arg(common, noFlags),
        QStringLiteral("select %1, '4、自用-商业用房', hscode, hsname, addr, '', '', '', '', 0, ifinput, buliddate,"
                       " 0, area_zy, ifcq, housecard, '', '自用', remark, %2 from n_thousemxb_zy")
            .arg(common, noFlags),
    };
    // The names are given here because the branches' own column names differ. Union all keeps
    // equal rows, so two identical leases stay two rows. A new column has to be added to this list
    // and at the same place in all four branches.
    db.execRaw(QStringLiteral("create view all_gttype (xx_1, comid, 编制单位, 上报年度, tgtype, classifys, code, name, zrbm, hth,"
                              " jkqx, startdate, enddate, price, ifinput, optiondate, zprice, zhtprice, ifcq, tcardcode,"
                              " ifwzcz, state, bz, tgtype1, if_dq_1, if_dq_2, if_yj, if_jf, if_zl) as ")
               + branches.join(QStringLiteral(" union all ")));
}

}  // namespace

// Declares the tables of this family and registers its two upgrade steps. The tables come from the
// column lists, the Chinese-named columns from the first step, and the view, which needs both,
// from the second.
void declareAnnualTables()
{
    SchemaRegistry &r = SchemaRegistry::instance();
    const QString owner = QStringLiteral("annual");
    declareStatements(r, owner);
    declareDetails(r, owner);
    declareOperatingAssets(r, owner);
    // Passes no owner on, so the "annual" owner above covers the first three groups and the two
    // upgrade steps only.
    declareFinanceSets(r);
    r.upgrade(QStringLiteral("annual tables: columns with Chinese names"), addChineseColumns, owner);
    // after the columns above, which the view reads
    r.upgrade(QStringLiteral("annual tables: decoupling view"), createDecouplingView, owner);
}

}  // namespace quorin::schema::detail
