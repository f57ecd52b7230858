#include "assets/intangible/logic/ConstructionTables.h"

#include "assets/common/logic/CardTables.h"
#include "core/db/Schema.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

void DeclareConstructionTables(db::SchemaRegistry &schema)
{
    // One construction project: what was approved and how it is financed (amounts in 元), its areas
    // (square metres), schedule, site and title, and its state: "在建", "竣工" or "已转为财产". A
    // project that is not yet "已转为财产" counts with the assets not yet accepted into the
    // accounts. Dates are ISO text; assetdate is typed as it stands. Projects carry the unit stamp
    // but no exchange identifier: the unit-code setting and the stamping before upload give them
    // their unit.
    schema.table(u"zjgc"_s,
                 assets::JoinColumns(
                     {u"id:id, classifyno:v8, itemcode:v20, itemname:v50, itemtype:v16, affirm:v20, affirmfile:v20,"
                      u"fundsource:v20, budgetsum:f, fundsum:f, financeapp:f, financelending:f, appearthsum:f,"
                      u"to_financeapp:f, to_financelending:f, purpose:v20, act_engrossarea:f, fundbuildarea:f,"
                      u"appengrossarea:f, structure:v20, floor:i, tech_peculiarity:v50, progress:v40, startdate:v16,"
                      u"planfinishdate:v16, proprietor:v30, address:v50, addresscode:v20, earthcard:v30,"
                      u"sendoffice:v30, office:v30, duty:v16, optiondate:v16, memo:v50, fro_app:f, fro_lending:f,"
                      u"state:v8, assetdate:v16, office_2:v100, field1:v20, field2:v20, field3:v20"_s,
                      assets::UnitStampColumns()}),
                 u"intangible"_s);
    schema.index(u"zjgc"_s, u"ix_zjgc_dwbm"_s, {u"dwbm"_s});
    schema.index(u"zjgc"_s, u"ix_zjgc_itemcode"_s, {u"itemcode"_s});
    // stamped by the unit-code setting, emptied by data initialisation; office_2 names the
    // second-level department whose rows that department's export takes
    schema.describe(u"zjgc"_s, assets::kCardTableRoles, u"在建工程"_s, u"office_2"_s);
    schema.describeTransferNames(u"zjgc"_s, {.copied = u"在建工程表"_s});   // what the transfers' busy lines call it
}

}  // namespace quorin::intangible
