#pragma once
// The cards of one unit converted into the 华星 system's card rows.

#include <QHash>
#include <QString>
#include <functional>

#include "core/db/Database.h"
#include "financeexchange/logic/HuaxingTables.h"
#include "financeexchange/logic/HuaxingValues.h"

namespace quorin {
class UnitScope;
}

namespace quorin::financeexchange {

struct HxUnit {
    QString levelCode;
    QString code;
    QString name;
};

struct HxCardRun {
    ClassScheme scheme = ClassScheme::Six;
    const HxDictionaries *dictionaries = nullptr;
    QHash<QString, QString> levelCodes;   // unit code -> level code
};

// The unit's cards in converter order as card rows; reads the main database only.
void CollectUnitCards(const db::Database &main, const UnitScope &scope, const HxUnit &unit, const HxCardRun &run,
                      HxRows &rows, const std::function<void(const QString &status)> &progress);

}  // namespace quorin::financeexchange
