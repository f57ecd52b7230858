#pragma once
// The acceptance lists and cards: the equipment cards in use and worth at least the equipment
// threshold (base.base, read at every query), of the units of the scope, chosen by one
// criterion. It only reads; the layouts are in AcceptancePrints.h.

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "assets/equipment/logic/AcceptancePrints.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::equipment {

enum class AcceptanceCriterion { RegistrationDates, Department, ClassNumber, CardNumbers };

struct AcceptanceSelection {
    AcceptanceCriterion criterion = AcceptanceCriterion::RegistrationDates;
    QString startDate;     // "yyyy-MM-dd", both ends included
    QString endDate;
    // A department chooser's text "code.name": the text before the first "." is a code prefix;
    // the unit's own code ("00000", or "0000" as typed) means every department.
    QString department;
    QString classNumber;   // a prefix
    QString firstNumber;   // card numbers, both ends included
    QString lastNumber;
};

// The whole cards (every column) of the selection. Throws db::DbError.
ListQuery AcceptanceCards(const db::Database &db, const UnitScope &scope, const AcceptanceSelection &selection);

// The sums of the accessories of the scope's units (or of none) recorded under each card number
// (whatever their state), for card 2. Throws db::DbError.
QHash<QString, AccessorySums> ReadAccessorySums(const db::Database &db, const UnitScope &scope, const QStringList &fixturenos);

}  // namespace quorin::equipment
