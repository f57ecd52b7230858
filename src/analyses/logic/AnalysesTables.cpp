#include "analyses/logic/AnalysesTables.h"

#include "analyses/logic/AllAssetsViews.h"
#include "analyses/logic/CategorySummary.h"
#include "analyses/logic/DepartmentSummaries.h"
#include "analyses/logic/KindTables.h"
#include "analyses/logic/RingComparisons.h"
#include "analyses/logic/SixteenClassTables.h"
#include "analyses/logic/StateSummary.h"
#include "core/db/Schema.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

void DeclareAnalysesTables(db::SchemaRegistry &schema)
{
    // the sixteen-class tables
    DeclareSixteenClasses(schema);
    // the all-assets views and the summary by state
    DeclareAllAssetsViews(schema);
    // the rows of the summaries: lx (类型) names the kind, xh the row; the summary by state has a row
    // per state code, which names the state of each row of its runs (the figures columns are no
    // longer written, and stay so that a stored database keeps its format)
    schema.table(u"class_hzfx"_s, u"id:id, lx:v50, xh:i, classname:v100, sb_total:f, jj_total:f, fw_total:f, ts_total:f,"
                                  u"td_total:f, sx_total:f, ww_total:f, bf_total:f"_s, u"analyses"_s);
    // a row for each state a card may be in, idle included (a database made before the idle row
    // gains it at its next start)
    schema.upgrade(u"class_hzfx: the rows of the summary by state"_s, [](const db::Database &db) {
        for (const auto &[code, name] : AssetStateRows())
            if (db.scalar(u"select count(*) from class_hzfx where lx=? and xh=?"_s, {StateSummaryKind(), code}).toInt() == 0)
                db.execute(u"insert into class_hzfx (lx, xh, classname, sb_total, jj_total, fw_total, ts_total, td_total,"
                           u" sx_total, ww_total, bf_total) values (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0)"_s,
                           {StateSummaryKind(), code, name});
    }, u"analyses"_s);
    DeclareStateSummaryTable(schema);
    // ring comparisons, vehicle and building tables, department and category summaries
    DeclareRingComparisonTables(schema);
    DeclareKindTables(schema);
    DeclareDepartmentSummaryTables(schema);
    DeclareCategorySummaryTables(schema);
}

}  // namespace quorin::analyses
