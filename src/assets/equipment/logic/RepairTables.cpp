#include "assets/equipment/logic/RepairTables.h"

#include "core/db/Schema.h"

namespace quorin::equipment {

void DeclareRepairAndUsageTables(db::SchemaRegistry &schema)
{
    const QString owner = QStringLiteral("equipment");
    // One row per repair of an asset; csh and total repeat the asset's count and sum on each row.
    schema.table(QStringLiteral("czxl"),
                 QStringLiteral("id:id, classify:v50, code:v50, name:v100, fixid:v20, fixdate:v10, fixfig:v2, "
                                "fixm:f, account:v100, lic1:v50, reason:t, bz:t, sendad:v100, sendman:v50, "
                                "csh:i, total:f"),
                 owner);
    schema.index(QStringLiteral("czxl"), QStringLiteral("czxl_fixid"), {QStringLiteral("fixid")}, true);
    // One usage entry per equipment number.
    schema.table(QStringLiteral("sbsylr"),
                 QStringLiteral("id:id, classifyno:v50, fixtureno:v50, name:v100, startdate:v10, syje:v50, "
                                "usedirection:v50, dutyman:v50, office:v100, abstract1:t"),
                 owner);
}

}  // namespace quorin::equipment
