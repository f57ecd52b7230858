#include "quickreports/logic/QuickReportsTables.h"

#include "core/data/ScratchRuns.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrades.h"
#include "quickreports/logic/DisposalLines.h"

namespace quorin::quickreports {

void DeclareQuickReportsTables(db::SchemaRegistry &schema)
{
    const QString owner = QStringLiteral("quickreports");
    // the disposal detail table the quick report takes over: the rows of a unit's period (its end
    // nd, its start startdate) stay until that unit and period are built again; rows imported from
    // a spreadsheet carry no period, rows built before the start was kept carry the end alone
    schema.table(QStringLiteral("mxlose"), QStringLiteral("id:id, ") + DisposalLineColumnList() + QStringLiteral(", startdate:v20"),
                 owner);
    // the disposal detail account's lines of one run, listed and printed back by its form
    DeclareScratchTable(schema, QStringLiteral("mxlosels"), DisposalLineColumnList(), owner);
    // the increase detail account's lines of one run
    DeclareScratchTable(schema, QStringLiteral("bmc"),
                        QStringLiteral("lb:v20, classify:v100, code:v50, name:v250, num:f, total:f, djdate:v20,"
                                       " office:v100, specify:v200"),
                        owner);
    // the quick report's eleven-class rows of a unit and year, and the eleven-class increase and
    // decrease rows the class-table viewers read
    schema.table(QStringLiteral("gz11tj"),
                 QStringLiteral("id:id, classify:v10, name:v100, price:f, total:f, dwbm:v50, dwname:v200, nd:v20"), owner);
    schema.table(QStringLiteral("sbgz11zj"),
                 QStringLiteral("id:id, classify:v10, name:v100, startnum:f, starttotal:f, addnum:f, addtotal:f, subnum:f,"
                                " subtotal:f, endnum:f, endtotal:f, dwbm:v50, dwname:v200, nd:v20"),
                 owner);
    // the management information statistics a unit saved, one row per unit and period end date
    QString cells;
    for (int n = 1; n <= 82; ++n)
        cells += QStringLiteral(", e%1:f").arg(n);
    schema.table(QStringLiteral("gyzcgl"),
                 QStringLiteral("id:id, dwbm:v50, updwdm:v50, dwname:v200, nd:v20, startdate:v20, enddate:v20") + cells,
                 owner);
    schema.index(QStringLiteral("gyzcgl"), QStringLiteral("ix_gyzcgl_dwbm"), {QStringLiteral("dwbm")});
    // one row per unit and period end date, the unit and date as the save finds them
    schema.upgrade(QStringLiteral("gyzcgl: one row per unit and period"), [](const db::Database &db) {
        db::EnsureUniqueKey(db, QStringLiteral("gyzcgl"), {QStringLiteral("lower(trim(dwbm))"), QStringLiteral("lower(trim(nd))")},
                            QStringLiteral("ux_gyzcgl_period"), QStringLiteral("国有资产管理信息统计表（单位/截止日期）"));
    }, owner);
}

}  // namespace quorin::quickreports
