#include "workbench/logic/WorkbenchTables.h"

#include "core/data/ScratchRuns.h"
#include "workbench/logic/BasicSituationSheet.h"
#include "workbench/logic/EnterpriseReportTables.h"
#include "workbench/logic/QuickReportSummary.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

const QString kOwner = u"workbench"_s;

// A received table and its staging twin: the intake appends the staged rows by column name, so
// both carry the columns the summary writes.
void DeclareReceived(db::SchemaRegistry &schema, const QString &kept, const QString &staged, const QString &columns)
{
    schema.table(kept, columns, kOwner);
    schema.table(staged, columns, kOwner);
}

// The columns of the received quick-report tables that the summary reads and writes.
void DeclareSummaryColumns(db::SchemaRegistry &schema)
{
    const QString unit = u"dwbm:v50, dwname:v200, updwdm:v50, nd:v10, jd:v20"_s;
    const QString detailUnit = u"comid:v50, bzdw:v200, updwdm:v50, nd:v10, jd:v20"_s;
    const QString classes = u"classify:v10, name:v100, startnum:f, starttotal:f, addnum:f, addtotal:f, subnum:f,"
                            "subtotal:f, endnum:f, endtotal:f, xayzxx:v50, "_s;
    DeclareReceived(schema, u"kb_gz11zj"_s, u"gz11zj_ls"_s, classes + u"bz:v10, "_s + unit);
    DeclareReceived(schema, u"kb_gz6zj"_s, u"gz6zj_ls"_s, classes + unit);
    QStringList situation{u"biao:v100"_s, u"bumen:v200"_s, u"tb_date:v20"_s, u"yl2:v20"_s};
    for (const QString &c : BasicSituationValueColumns())
        situation << c + u":v50"_s;
    schema.table(u"kb_gdzcqkb"_s, situation.join(u", "_s) + u", "_s + unit, kOwner);
    DeclareReceived(schema, u"kb_bmc"_s, u"bmc_ls"_s,
                    u"lb:v100, classify:v100, name:v200, num:f, total:f, bz:v10, buydate:v20, djdate:v20,"
                    "optiondate:v20, office:v100, "_s + unit);
    DeclareReceived(schema, u"kb_mxlose"_s, u"mxlose_ls"_s,
                    u"aname:v200, nnum:f, nprice:f, abuydate:v20, dj:f, pgje:f, classifyno:v50, "_s + unit);
    DeclareReceived(schema, u"kb_bdk"_s, u"bdk_ls"_s, u"name:v200, total:f, "_s + unit);
    DeclareReceived(schema, u"kb_apparatus"_s, u"apparatus_ls"_s,
                    u"type:v50, name:v200, price:f, bddata:v20, buydate:v20, fixtureno:v50, state:v50,"
                    "classifyno:v50, "_s + unit);
    DeclareReceived(schema, u"kb_thousemxb"_s, u"thousemxb_ls"_s,
                    u"type:v20, hsname:v200, buildarea:f, housecost:f, bddata:v20, "_s + detailUnit);
    DeclareReceived(schema, u"kb_tgroundmxb"_s, u"tgroundmxb_ls"_s,
                    u"type:v20, gdname:v200, bulidhouse:f, groundcost:f, bddata:v20, "_s + detailUnit);
    DeclareReceived(schema, u"kb_tvehiclemxb"_s, u"tvehiclemxb_ls"_s,
                    u"type:v20, dvname:v200, moneys:f, bddata:v20, "_s + detailUnit);
    schema.table(u"kb_hzfmb"_s, u"a7:v50, dwdm:v50, updwdm:v50, a1:v200, yl2:v20, nd:v10, jd:v20"_s, kOwner);
    schema.table(u"fmb"_s, u"a9:v50"_s, kOwner);
}

// The inventory-check units' contact columns, the remark and the codes the unreported list reads.
void DeclareUnreportedUnitColumns(db::SchemaRegistry &schema)
{
    schema.table(u"hzfmbqc"_s,
                 u"dwdm:v50, a1:v200, updwdm:v50, wbbz:v10, wbnum1:i, a2:v50, a3:v50, d5:v50, a6:v50, d4:v200,"
                 "bz1:v250, wbtype:v20, c:v50, e:v50"_s,
                 kOwner);
}

}  // namespace

void DeclareWorkbenchTables(db::SchemaRegistry &schema)
{
    const QString owner = QStringLiteral("workbench");
    // the basic-situation sheets of the units, one row per unit (the received tables declare the
    // key and period columns and those they check)
    schema.table(QStringLiteral("gdzcqkb"), QStringLiteral("id:id, dwbm:v50, tb_date:v20, ") + BasicSituationSheetColumns(),
                 owner);
    // The sixteen-class basic-situation statistics' vehicles on the books at the end of the period
    // and disposed of after it, one run per statistics run.
    DeclareScratchTable(schema, QStringLiteral("appjtls"),
                        QStringLiteral("fixtureno:v50, classifyno:v50, name:v200, num:i, price:f, optiondate:v20,"
                                       " sign:v10, dwbm:v50"),
                        owner);

    // the enterprise quick reports
    DeclareEnterpriseReportTables(schema);
    DeclareSummaryColumns(schema);
    DeclareUnreportedUnitColumns(schema);
}

}  // namespace quorin::workbench
