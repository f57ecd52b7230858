#pragma once
// "资产评估查询统计": the asset evaluations (vr_pgb) of the units of the operator's selection list,
// in detail or summed per unit by economic matter, appraisal agency or approval number, and their
// two prints. Read only; every typed filter is bound.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/data/ScratchRuns.h"
#include "assetuse/logic/ListedUnitRows.h"

namespace quorin::assetuse {

enum class EvaluationKind { Detail, ByMatter, ByAgency, ByApproval };

// The radio button's caption ("评估明细", "按评估经济事项", ...) and the grouping column.
QString EvaluationKindCaption(EvaluationKind kind);

// The filters, each present while its check box is ticked.
struct EvaluationFilter {
    std::optional<QString> agency;      // "评估中介机构": part of pgjg
    std::optional<QString> fromDate;    // "评估基准日期" from ...
    std::optional<QString> toDate;      // ... to
    std::optional<QString> matter;      // "评估经济事项": the whole item text, code and name
    std::optional<QString> assetNo;     // "资产编号"
    std::optional<QString> assetName;   // "资产名称"
    std::optional<QString> appraiser;   // "评 估 师"
    std::optional<QString> approvalNo;  // "评估批准文号": part of pgpho
};

// The items of "评估经济事项".
QStringList EvaluationMatters();
// The agencies and appraisers of the combo boxes: the distinct values of the units the operator
// may see, in order.
QStringList EvaluationAgencies(const db::Database &db, const Session &session);
QStringList EvaluationAppraisers(const db::Database &db, const Session &session);

// "统  计": the detail rows (whole vr_pgb rows) or the summary rows (dwname, 统计项目, 数量, 原值,
// 累计折旧, 净值, 评估金额, 确认金额) per unit and grouping value. Every ticked filter narrows
// both, the agency and the approval number included. Refuses a date that is no calendar date.
QList<QVariantMap> Evaluations(const db::Database &db, const Session &session, const ScratchRun &chosen, EvaluationKind kind,
                               const EvaluationFilter &filter);

QList<GridColumn> EvaluationDetailColumns();
QList<GridColumn> EvaluationSummaryColumns();

// The prints: "资产评估明细帐" (landscape) and "资产评估汇总统计表" (portrait, its first heading the
// kind's caption without "按"). The unit caption comes from the own unit (PrintedUnitOf).
report::LaidOutDocument EvaluationDocument(const db::Database &db, EvaluationKind kind,
                                           const QList<QVariantMap> &rows);

}  // namespace quorin::assetuse
