#pragma once
// What the disposal queries of the registers share: the condition that keeps the disposals of the
// operator's selected units (lsh) within the scope, the "begins with" conditions of the ticked
// criteria, the sums of the listed disposals and their status-line text, and the detail-table line
// of a disposal row.

#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <optional>

#include "assets/common/logic/DisposalPrints.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::assets {

// A text criterion: when set, the disposals whose column begins with its text.
struct PrefixCriterion {
    const std::optional<QString> *value;
    const char *column;
};

// " where" the disposal's unit (table.dwbm) is among the window's chosen units and within the
// scope (rows without a unit stamp kept), then the set criteria.
SqlCondition SelectedDisposalsWhere(const ScratchRun &chosen, const UnitScope &scope, const QString &table,
                                    std::initializer_list<PrefixCriterion> criteria = {});
// Appends " and column like ?" (escaped prefix) for each set criterion.
void AddPrefixCriteria(SqlCondition &where, std::initializer_list<PrefixCriterion> criteria);

// The count of the disposals under the condition and the sums of their quantity (area or count),
// value, appraised value and proceeds: the totals of a register's disposal list.
struct DisposalSums {
    int count = 0;
    double quantity = 0;
    double total = 0;
    double pgje = 0;
    double czje = 0;
};
DisposalSums DisposalSumsOf(const db::Database &db, const QString &table, const QString &quantityColumn,
                            const QString &totalColumn, const SqlCondition &where);
// "合计<quantity>：…   合计金额：…", the figures empty when nothing is listed.
QString DisposalSumsText(const QString &quantityCaption, const DisposalSums &sums);

// The detail-table line of a disposal row with what the row itself carries: code (under its
// register's column), name, quantity, value, appraised value, proceeds, manner, approval number and
// note. The register adds the class and what its card tells.
DisposalDetailRow DisposalDetailRowOf(const QVariantMap &disposal, const QString &codeColumn, const QString &quantityColumn,
                                      const QString &totalColumn);

}  // namespace quorin::assets
