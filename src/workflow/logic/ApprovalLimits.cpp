/*
 * Declares the three parameter tables and reads the two limits that the purchase and disposal
 * rules compare totals with. The readers share one condition and one value list, so the fixed key
 * is applied the same way everywhere, and each turns the stored text into a number after the
 * query. NeedsHigherApproval and CancelledReviewNeedsStateAssets work on limits already read,
 * while PurchaseNeedsStateAssetsAtSave queries the database itself.
 */
#include "workflow/logic/ApprovalLimits.h"

#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

void DeclareApprovalLimitTables(db::SchemaRegistry &schema, const QString &owner)
{
    schema.table(u"cz_Cssz_total"_s,
                 u"id:id, Name:v100, Ywlx:v50, Dwxz:v50, Xy:t, Zclb:t, Zclb_no:t, ZgTotal:v50, DwTotal:v50, Levels:v10"_s,
                 owner);
    // `id` orders the rows as written: "the first row" of the workflow key is the oldest one
    schema.table(u"cz_class_total"_s,
                 u"id:id, Name:v100, BusinessType:v50, Property:v50, class:v200, class_no:v50, WayType:v100,"
                 u" ZgTotal:v50, DwTotal:v50"_s,
                 owner);
    // Covers the three columns LimitKeyCondition filters by.
    schema.index(u"cz_class_total"_s, u"ix_cz_class_total_key"_s, {u"Property"_s, u"WayType"_s, u"class"_s});
    // Covers the name and business type by which a set's rows are deleted as a group.
    schema.index(u"cz_class_total"_s, u"ix_cz_class_total_set"_s, {u"Name"_s, u"BusinessType"_s});
    schema.table(u"cz_Lcyj_total"_s,
                 u"id:id, Name:v100, Dwxz:v50, Xy:t, Zclb:t, Ylje:v50='0', Jczq:v50='0', SetupFlag:v10, flag:v10"_s,
                 owner);
}

QString LimitKeyProperty() { return u"行政单位"_s; }
QString LimitKeyWayType() { return u"党的机关"_s; }
QString LimitKeyClass() { return u"生产车间用地"_s; }

namespace {

const QString &LimitKeyCondition()
{
    // The placeholders are filled by position from LimitKeyValues, so the order Property, WayType,
    // class must stay the same in both.
    static const QString condition = u" from cz_class_total where Property=? and WayType=? and class=?"_s;
    return condition;
}

QVariantList LimitKeyValues()
{
    return {LimitKeyProperty(), LimitKeyWayType(), LimitKeyClass()};
}

// The first row with the workflow key, in the order rows were written; empty when there is none.
QVariantMap FirstKeyRow(const db::Database &db)
{
    return db.row(u"select ZgTotal, DwTotal"_s + LimitKeyCondition() + u" order by id"_s, LimitKeyValues());
}

}  // namespace

ApprovalLimits FirstKeyLimits(const db::Database &db)
{
    const QVariantMap row = FirstKeyRow(db);
    ApprovalLimits limits;
    if (row.isEmpty())
        return limits;
    limits.supervisor = FigureOrZero(row.value(u"zgtotal"_s).toString());
    limits.unit = FigureOrZero(row.value(u"dwtotal"_s).toString());
    return limits;
}

std::optional<double> UnitSelfApprovalLimit(const db::Database &db)
{
    const QVariantMap row = FirstKeyRow(db);
    if (row.isEmpty())
        return std::nullopt;
    // Text that is no number gives nullopt here, where FirstKeyLimits gives 0.
    return FigureIn(row.value(u"dwtotal"_s).toString());
}

double SummedSupervisorLimit(const db::Database &db)
{
    double sum = 0;
    // Two sets holding the key with limits 50 and 30 give 80: a total of 80 stays below, 80.01
    // goes on.
    for (const QVariantMap &row : db.rows(u"select ZgTotal"_s + LimitKeyCondition(), LimitKeyValues()))
        sum += FigureOrZero(row.value(u"zgtotal"_s).toString());
    return sum;
}

bool PurchaseNeedsStateAssetsAtSave(const db::Database &db, double total)
{
    return AboveLimit(total, SummedSupervisorLimit(db));
}

bool NeedsHigherApproval(const ApprovalLimits &limits, double total)
{
    return AboveLimit(total, limits.unit);
}

bool CancelledReviewNeedsStateAssets(const ApprovalLimits &limits, double total)
{
    return AboveLimit(total, limits.supervisor);
}

}  // namespace quorin::workflow
