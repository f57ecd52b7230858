#include "inventory/logic/InventoryTables.h"

#include "core/data/ScratchRuns.h"
#include "core/db/Schema.h"
#include "inventory/logic/BaseTableEntry.h"
#include "inventory/logic/Cover.h"
#include "inventory/logic/FinalAccounts.h"
#include "inventory/logic/GainLoss.h"
#include "inventory/logic/ReportComparison.h"
#include "inventory/logic/UnitProfiles.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

void DeclareInventoryTables(db::SchemaRegistry &schema)
{
    DeclareCheckTables(schema);
    // the comparisons: the inventory reports' figures
    DeclareReportComparisonTables(schema);
    DeclareFinalAccountTables(schema);
}

void DeclareCheckTables(db::SchemaRegistry &r)
{
    const QString owner = u"inventory"_s;
    // the final-account amounts of the eleven classes (one row) and the check table, a unit's
    // rows replaced by each computation of its check and handed on in upload files
    QStringList amounts;
    for (int i = 1; i <= 16; ++i)
        amounts << u"code%1:f"_s.arg(i, 2, 10, QLatin1Char('0'));
    r.table(u"cwzs"_s, u"id:id, "_s + amounts.join(u", "_s), owner);
    r.table(u"zcqc"_s,
            u"id:id, xh:i, code:v10, name:v100, unit:v20, zcqc_zgsl:f, zcqc_zgje:f, zcqc_hjsl:f, zcqc_hjje:f, zcqc_yzywsl:f,"
            u"zcqc_yzywje:f, zcqc_yzwwsl:f, zcqc_yzwwje:f, zcqc_ywwzsl:f, zcqc_ywwzje:f, zcqc_cwzsje:f, zcqc_zgzz:f,"
            u"zcqc_zgjs:f, dwbm:v50, dwname:v200, updwdm:v50, nd:v10"_s,
            owner);
    r.index(u"zcqc"_s, u"ix_zcqc_dwbm"_s, {u"dwbm"_s});
    DeclareGainLossTables(r);
    DeclareCoverTables(r);
    DeclareProfileTables(r);
    DeclareBaseTableTables(r);
}

}  // namespace quorin::inventory
