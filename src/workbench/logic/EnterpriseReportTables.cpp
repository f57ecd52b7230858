/*
 * Declares the quick-report tables to the schema registry and gives the lists of names that the
 * import and the cover commands share. The sheet tables come from EnterpriseSheets, so a sheet
 * defined there gets its table and unique index without more code here. EnterpriseCoverColumns and
 * EnterpriseReportTables are written out by hand and must be kept in step with the declarations.
 */
#include "workbench/logic/EnterpriseReportTables.h"

#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "workbench/logic/EnterpriseSheets.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// A few regions and industries, so that the pickers offer their levels in a new database; an
// installation replaces them with the full code lists.
void seedCodeTables(const db::Database &db)
{
    // The codes form a tree by their trailing zeros, which RegionLevel and IndustryLevel read:
    // 440000 stands above 440100, and that above 440103.
    const QList<QPair<const char16_t *, const char16_t *>> regions = {
        {u"110000", u"北京市"}, {u"110100", u"市辖区"},   {u"110101", u"东城区"}, {u"110102", u"西城区"},
        {u"440000", u"广东省"}, {u"440100", u"广州市"},   {u"440103", u"荔湾区"}, {u"440104", u"越秀区"},
        {u"440300", u"深圳市"}, {u"440304", u"福田区"},
    };
    for (const auto &[code, name] : regions)
        db.execute(u"insert into mjszdq (mhbm, mjhy) values (?, ?)"_s, {QString::fromUtf16(code), QString::fromUtf16(name)});
    const QList<QPair<const char16_t *, const char16_t *>> industries = {
        {u"0600", u"煤炭开采和洗选业"}, {u"0610", u"烟煤和无烟煤开采洗选"}, {u"0611", u"烟煤开采洗选"},
        {u"3100", u"黑色金属冶炼和压延加工业"}, {u"3110", u"炼铁"}, {u"3120", u"炼钢"},
        {u"4400", u"电力、热力生产和供应业"}, {u"4410", u"电力生产"}, {u"4411", u"火力发电"}, {u"4412", u"水力发电"},
    };
    for (const auto &[code, name] : industries)
        db.execute(u"insert into mjhydm (mhbm, mjhy) values (?, ?)"_s, {QString::fromUtf16(code), QString::fromUtf16(name)});
}

}  // namespace

QStringList EnterpriseCoverColumns()
{
    // The order matters: ReadPackageFile compares it with the fields of the cover file and refuses
    // any difference.
    return {u"sys_zdm"_s, u"dwmc"_s, u"tbr"_s,  u"ctqh"_s, u"dhh"_s,  u"fjh"_s,  u"qydm"_s,
            u"sjdm"_s,    u"jtdm"_s, u"xzqh"_s, u"hydm"_s, u"jygm"_s, u"zzxs"_s, u"xbys"_s,
            u"bblx"_s,    u"qyhy"_s, u"sq"_s,   u"level"_s, u"sys_xzbz"_s};
}

QStringList EnterpriseReportTables()
{
    // The cover must stay first, since SaveCover and DeleteSheetRow take mid(1) as the sheets.
    return {u"qyfmdm"_s, u"qyqybb"_s, u"qyfxzb"_s, u"qysczb"_s, u"qygdzc"_s};
}

void DeclareEnterpriseReportTables(db::SchemaRegistry &schema)
{
    const QString owner = u"workbench"_s;
    // one cover per enterprise, period and report type; covers from the package keep its own code
    schema.table(u"qyfmdm"_s,
                 u"sys_zdm:v50, dwmc:v200, tbr:v50, ctqh:v5, dhh:v10, fjh:v7, qydm:v9, sjdm:v9, jtdm:v9, xzqh:v6,"
                 " hydm:v4, jygm:v1, zzxs:v1, xbys:v1, bblx:v1, qyhy:v100, sq:v2, level:i=0, sys_xzbz:v50"_s,
                 owner);
    // Unique, so the database itself refuses a second cover with the same code, whichever way the
    // row arrives.
    schema.index(u"qyfmdm"_s, u"ux_qyfmdm_code"_s, {u"sys_zdm"_s}, true);
    for (const SheetDefinition &sheet : EnterpriseSheets()) {
        schema.table(sheet.table, SheetColumnList(sheet), owner);
        schema.index(sheet.table, u"ux_"_s + sheet.table + u"_code"_s, {u"sys_zdm"_s}, true);
    }
    schema.table(u"mjszdq"_s, u"mhbm:v6, mjhy:v100"_s, owner);
    schema.table(u"mjhydm"_s, u"mhbm:v4, mjhy:v100"_s, owner);
    // Nothing is inserted at this point; seedCodeTables is handed over as a function.
    schema.seed(u"enterprise quick report: regions and industries"_s, seedCodeTables, owner);
}

}  // namespace quorin::workbench
