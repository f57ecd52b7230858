#pragma once
// The units a statistics form offers beside its unit tree and unit list: the chosen summary units
// (NYDW: name = the unit code, bz = the text shown), which the summary-unit settings keep and the
// statistics only read.

#include <QList>
#include <QString>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::statistics {

// Declares NYDW unless another module did.
void DeclareChosenSummaryUnits(db::SchemaRegistry &schema);

struct ListedUnit {
    QString code;
    QString text;
};
// The chosen summary units in the order stored, those outside the scope left out.
QList<ListedUnit> ChosenSummaryUnits(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::statistics
