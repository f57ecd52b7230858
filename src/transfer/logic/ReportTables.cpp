/*
 * Keeps the fixed table lists of the report files and declares, in a schema registry, the tables
 * and copies those lists name. The lists drive the declarations: DeclareReportTables loops over
 * the annual intake, received-column and quick-report lists, so a table added to one of them is
 * covered by its loop without another edit. Order matters there, because a copy takes the columns
 * its source has at that moment. The owners' tables are therefore declared first, then the report
 * tables and the received columns, then the staging copies, and last the kept quick-report tables,
 * which are copied from the staged ones.
 */
#include "transfer/logic/ReportTables.h"

#include "annualworkbench/logic/AnnualTables.h"
#include "rights/logic/RightsTables.h"

#include "core/data/AssetKinds.h"
#include "core/db/Schema.h"
#include "transfer/logic/RegisterTables.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

const QString kOwner = u"transfer"_s;
// a unit's annual rows: the unit, its year and its parent unit
const QString kAnnualKey = u"id:id, comid:v50, sbnd:v10, updwdm:v50"_s;
// a received quick-report row: its period
const QString kPeriod = u"nd:v10, jd:v20"_s;

// Declares `copy` with every column `source` has now (and `extra`), when `source` is declared.
void DeclareCopy(db::SchemaRegistry &r, const QString &source, const QString &copy, const QString &extra = {})
{
    // A source the registry does not know yields no copy and no error, so a source has to be
    // declared before its copy is asked for.
    const db::TableDef *from = r.find(source);
    if (!from)
        return;
    const QList<db::ColumnDef> columns = from->columns;   // taken before the registry grows
    // a copy that is another module's table keeps that module's columns as they are
    const db::TableDef *known = r.find(copy);
    // With kPeriod, "nd:v10, jd:v20" splits into two entries whose names, cut at the colon and
    // trimmed, are "nd" and "jd". An entry is passed on only when an already declared copy lacks
    // that name, so the type the copy has stands.
    QStringList added;
    for (const QString &column : extra.split(u',', Qt::SkipEmptyParts))
        if (!known || !known->column(column.section(u':', 0, 0).trimmed()))
            added << column;
    // The source's columns are appended by name only where missing, so a second run over the same
    // pair appends none of them.
    db::TableDef &to = r.table(copy, added.join(u','), kOwner);
    for (const db::ColumnDef &c : columns)
        if (!to.column(c.name))
            to.columns << c;
}

// The file lists keep mixed case, such as "N_TASSETREG_ls", while the staging lists are promised
// in lower case.
QStringList Lower(const QStringList &names)
{
    QStringList lower;
    for (const QString &n : names)
        lower << n.toLower();
    return lower;
}

}  // namespace

// The unit's code sits in a7 of the cover rows, in comid of the land, user, house and vehicle
// tables, and in dwbm of the other seven. The list is static, so the returned reference stays
// valid.
const QList<QuickReportTable> &QuickReportTables()
{
    static const QList<QuickReportTable> tables = {
        {u"kb_hzfmb"_s, u"hzfmb_ls"_s, u"a7"_s},           {u"kb_gz11zj"_s, u"gz11zj_ls"_s, u"dwbm"_s},
        {u"kb_gz6zj"_s, u"gz6zj_ls"_s, u"dwbm"_s},         {u"kb_mxlose"_s, u"mxlose_ls"_s, u"dwbm"_s},
        {u"kb_bmc"_s, u"bmc_ls"_s, u"dwbm"_s},             {u"kb_bdk"_s, u"bdk_ls"_s, u"dwbm"_s},
        {u"kb_gdzcqkb"_s, u"gdzcqkb_ls"_s, u"dwbm"_s},     {u"kb_apparatus"_s, u"apparatus_ls"_s, u"dwbm"_s},
        {u"kb_tgroundmxb"_s, u"tgroundmxb_ls"_s, u"comid"_s}, {u"kb_tgzgluser"_s, u"tgzgluser_ls"_s, u"comid"_s},
        {u"kb_thousemxb"_s, u"thousemxb_ls"_s, u"comid"_s},   {u"kb_tvehiclemxb"_s, u"tvehiclemxb_ls"_s, u"comid"_s},
    };
    return tables;
}

// The order is part of the result: a18 stands before a17, for instance, so sorting the list would
// change it.
QStringList ReportCoverColumns()
{
    return {u"a1"_s,   u"a2"_s,   u"a3"_s,   u"a4"_s,    u"a5"_s,   u"a6"_s,   u"a7"_s,   u"a8"_s,   u"a9"_s,
            u"a10"_s,  u"a11"_s,  u"a12"_s,  u"a13"_s,   u"a14"_s,  u"a15"_s,  u"a16"_s,  u"dwdm"_s, u"nd"_s,
            u"updwdm"_s, u"yl1"_s, u"shenh"_s, u"a18"_s, u"a17"_s,  u"yl2"_s,  u"xx_1"_s, u"xx_2"_s, u"xx_3"_s,
            u"xx_4"_s, u"xx_5"_s, u"xx_6"_s, u"xx_7"_s,  u"xx_8"_s, u"xx_9"_s, u"tblx"_s, u"bank"_s, u"zh"_s,
            u"xa_sh"_s, u"my_ole"_s, u"hy"_s, u"zz_1"_s, u"zz_2"_s, u"cz_ysdm"_s};
}

QStringList AnnualReportFileTables()
{
    // the registers' disposal tables under the names their descriptions give them
    const QString buildingDisposals = KindOf(u"buildings"_s).disposals.table + u"_ls"_s;
    const QString bookDisposals = KindOf(u"books"_s).disposals.table + u"_ls"_s;
    return {u"fmb1"_s,           u"hzfmb_ls"_s,        u"N_ZCFZB_ls"_s,       u"N_GDZCB_ls"_s,       u"N_YEARBBMXB_ls"_s,
            u"N_TGROUNDMXB_ls"_s, u"N_THOUSEMXB_ls"_s, u"N_THOUSEMXB_zy_ls"_s, u"N_TVEHICLEMXB_ls"_s, u"N_TGZGLUSER_ls"_s,
            u"dwtz_ls"_s,        u"zccz_ls"_s,         u"zccz_new_ls"_s,      u"N_czb_gzbb_ls"_s,    u"N_czb_hzbb_ls"_s,
            u"apparatus_ls"_s,   u"fixlose_ls"_s,      u"accessory_ls"_s,     u"bdk_ls"_s,           u"fitment_ls"_s,
            u"fitlose_ls"_s,     u"house_ls"_s,        u"houseexpand_ls"_s,   buildingDisposals,     u"books_ls"_s,
            bookDisposals,   u"earth_ls"_s,        u"relic_ls"_s,         u"things_ls"_s,        u"clothing_ls"_s,
            u"qtlose_ls"_s,      u"classify_ls"_s,     u"N_soft_sy_ls"_s,     u"wxzc_ls"_s,          u"housestates_ls"_s,
            u"N_JCJYQK_ls"_s,    u"N_wxzc_ls"_s,       u"my_files_ls"_s,      u"N_TASSETREG_ls"_s,   u"N_apparatus_ls"_s};
}

QStringList PropertyRightsFileTables()
{
    return {u"fmb1"_s, u"hzfmb_ls"_s, u"dwtz_ls"_s, u"zccz_ls"_s, u"N_TASSETREG_ls"_s, u"N_apparatus_ls"_s};
}

QStringList AnnualCardTables(const db::SchemaRegistry &schema)
{
    QStringList tables = RegisterTables(schema);
    tables.removeAll(u"zjgc"_s);
    tables.removeAll(u"room"_s);
    return tables << u"classify"_s << u"bdk"_s;
}

QStringList AnnualCardTables()
{
    return AnnualCardTables(db::SchemaRegistry::instance());
}

// Names keep their mixed case here. DeclareReportTables lowers them before it declares copies, and
// another caller that compares names has to do the same.
QStringList AnnualIntakeTables(const db::SchemaRegistry &schema)
{
    return AnnualCardTables(schema)
        + QStringList{u"N_czb_hzbb"_s,  u"N_czb_gzbb"_s, u"N_ZCFZB"_s,       u"N_GDZCB"_s,       u"N_TGROUNDMXB"_s,
                      u"N_THOUSEMXB"_s, u"N_THOUSEMXB_zy"_s, u"N_TVEHICLEMXB"_s, u"N_YEARBBMXB"_s, u"N_wxzc"_s,
                      u"dwtz"_s,        u"zccz"_s,       u"zccz_new"_s,      u"N_TASSETREG"_s,   u"N_apparatus"_s,
                      u"N_soft_sy"_s,   u"N_gznb_sybb"_s, u"N_JCJYQK"_s,     u"N_TGZGLUSER"_s,   u"my_files"_s};
}

QStringList AnnualIntakeTables()
{
    return AnnualIntakeTables(db::SchemaRegistry::instance());
}

ReceivedColumnTables ReceivedColumnTablesOf()
{
    // the equipment's and the furniture's tables with the change records; the books', the other
    // assets' and the houses with their disposals besides
    ReceivedColumnTables t;
    // withClasses starts as a copy of withTotals, so the equipment, the furniture and bdk receive
    // both sets of columns, while the books, the other assets and the houses receive only the
    // second.
    t.withTotals = RegisterTablesOf(u"equipment"_s) + RegisterTablesOf(u"furniture"_s) + QStringList{u"bdk"_s};
    t.withClasses = t.withTotals + RegisterTablesOf(u"books"_s) + RegisterTablesOf(u"other"_s);
    // The buildings kind may be absent, and then the houses are simply left out. Of the buildings'
    // tables only the main one and the disposals are taken.
    if (const AssetKind *houses = AssetKinds::instance().find(u"buildings"_s))
        t.withClasses << houses->table << houses->disposals.table;
    return t;
}

// Derived from the intake's own list, so a quick-report table added there is accepted from a file
// as well.
QStringList QuickReportStagingTables()
{
    QStringList tables;
    for (const QuickReportTable &t : QuickReportTables())
        tables << t.staged;
    return tables;
}

QStringList PropertyRightsStagingTables()
{
    // the program's own property-rights file, and zccz_new_ls, which a file may bring
    return Lower(PropertyRightsFileTables()) << u"zccz_new_ls"_s;
}

QStringList PublicResourceStagingTables() { return {u"hzfmb_ls"_s, u"vrk_ggzygl_ls"_s, u"vrk_wdgl_ls"_s}; }

void DeclareOwnersTables(db::SchemaRegistry &r)
{
    annualworkbench::DeclareAnnualTables(r);
    rights::DeclareRightsTables(r, u"rights"_s);
}

// Run this after DeclareOwnersTables on the same registry: DeclareCopy skips sources that are not
// declared yet, so calling it too early would silently leave copies out.
void DeclareReportTables(db::SchemaRegistry &r)
{
    // (the annual-report workbench's tables and the property-rights registration are their owners'
    // declared before: DeclareOwnersTables)
    r.table(u"n_tgzgluser"_s, kAnnualKey, kOwner);

    // the quick-report tables a unit's quarter brings, with the columns its checks read
    r.table(u"gz11zj"_s, u"id:id, dwbm:v50, "_s + kPeriod, kOwner);
    r.table(u"gz6zj"_s, u"dwbm:v50, "_s + kPeriod, kOwner);
    r.table(u"mxlose"_s, u"id:id, dwbm:v50, abuydate:v20, dj:f, pgje:f, classifyno:v50, "_s + kPeriod, kOwner);
    r.table(u"bmc"_s,
            u"id:id, dwbm:v50, buydate:v20, djdate:v20, optiondate:v20, office:v100, classify:v100, "_s + kPeriod,
            kOwner);
    r.table(u"gdzcqkb"_s,
            u"id:id, dwbm:v50, tb_date:v20, gtzcbd:v50, twcl:v50, b1:f, b2:f, b3:f, b4:f, b5:f, tw40:f, tw41:f,"
            "tw42:f, tw43:f, tw44:f, tw45:f, "_s + kPeriod,
            kOwner);
    r.table(u"tgroundmxb"_s, u"id:id, comid:v50, bzdw:v200, updwdm:v50, bddata:v20, "_s + kPeriod, kOwner);
    for (const QString &t : {u"tgzgluser"_s, u"thousemxb"_s, u"tvehiclemxb"_s})
        r.table(t, u"id:id, comid:v50, updwdm:v50, "_s + kPeriod, kOwner);

    // the public-resource tables
    for (const QString &t : {u"vrk_ggzygl"_s, u"vrk_wdgl"_s})
        r.table(t, u"id:id, dwbm:v50"_s, kOwner);

    // the columns a received file may carry that the receive database adds (AddReceiveColumns)
    const ReceivedColumnTables received = ReceivedColumnTablesOf();
    // r.table() declares a table that is missing, so without the knowsTable test an absent
    // register would appear as a table of this one column. These columns go in before the copies
    // are made, so that the "_ls" tables take them over.
    for (const QString &t : received.withTotals)
        if (r.knowsTable(t))
            r.table(t, u"tjclassifyno:v100"_s, kOwner);
    for (const QString &t : received.withClasses)
        if (r.knowsTable(t))
            r.table(t, u"classifyno_qt:v100, usekind:v100, price_jz:f"_s, kOwner);

    // snapshot and staging copies
    for (const QString &t : AnnualIntakeTables(r))
        DeclareCopy(r, t.toLower(), t.toLower() + u"_ls"_s);
    for (const QString &t : {u"gz11zj"_s, u"gz6zj"_s, u"mxlose"_s, u"bmc"_s, u"gdzcqkb"_s, u"tgroundmxb"_s,
                             u"tgzgluser"_s, u"thousemxb"_s, u"tvehiclemxb"_s, u"vrk_ggzygl"_s, u"vrk_wdgl"_s})
        DeclareCopy(r, t, t + u"_ls"_s);
    // the quick report's equipment and change rows carry their period
    r.table(u"apparatus_ls"_s, u"bddata:v20, type:v50, "_s + kPeriod, kOwner);
    // When bdk is declared, bdk_ls already exists from the annual loop above. This adds nd and jd
    // to it, and the last loop carries them on to kb_bdk.
    r.table(u"bdk_ls"_s, kPeriod, kOwner);
    // Has to stand before the last loop, which makes kb_hzfmb from hzfmb_ls.
    DeclareCopy(r, u"hzfmb_nb"_s, u"hzfmb_ls"_s);
    DeclareCopy(r, u"fmb"_s, u"fmb1"_s);
    DeclareCopy(r, u"hzfmb"_s, u"hzfmb_gg"_s);
    // kPeriod gives each kept table nd and jd even where its staged source lacks them. An
    // undeclared staged source still gives no kept table, since DeclareCopy returns first.
    for (const QuickReportTable &t : QuickReportTables())
        DeclareCopy(r, t.staged, t.kept, kPeriod);
}

}  // namespace quorin::transfer
