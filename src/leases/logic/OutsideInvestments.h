#pragma once
// The outside investments of a unit (dwtzqk6): one row per invested entity, its book amount with
// the increases and decreases, the composition and form of the investment, the entity's figures
// and, for securities, the purchase. The annual report's table of outside investments reads the
// same rows (zms as the book amount, qcs as the inventory count).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/UnitScope.h"

namespace quorin::db {
class Database;
}

namespace quorin::leases {

// The columns the register types, in the order of its fields.
QStringList InvestmentColumns();

// The investments of the scope's current unit, every column, in the order they were added.
QList<QVariantMap> InvestmentRows(const db::Database &db, const UnitScope &scope);

// The typed values by column (InvestmentColumns()); a missing column is empty.
using InvestmentValues = QHash<QString, QString>;

// Adds an investment under the current unit, with the unit's name. The book amount (zms) and the
// inventory count (qcs), which the annual report sums, must be amounts when given; a value longer
// than its column is refused.
void AddInvestment(const db::Database &db, const UnitScope &scope, const InvestmentValues &values);

// Changes the investment `id` (the row as the list showed it in `loaded`) with the same checks:
// "请选择要修改的记录！" without a row; refused when another operator changed or deleted it since.
void ChangeInvestment(const db::Database &db, const UnitScope &scope, const QString &id, const QVariantMap &loaded,
                      const InvestmentValues &values);

// Deletes the investment `id`: "请选择要删除的记录！" without a row; refused when another operator
// changed or deleted it since it was listed.
void DeleteInvestment(const db::Database &db, const UnitScope &scope, const QString &id, const QVariantMap &loaded);

}  // namespace quorin::leases
