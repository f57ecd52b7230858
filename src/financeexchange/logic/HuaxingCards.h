#pragma once
// The cards of one unit converted into the 华星 system's card rows.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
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

// The unit's cards as t_zckp rows (lower-case column names), in converter order: equipment and
// its accessories in service, vehicles, houses, furniture with bedding and animals and plants,
// land, books and relics. A disposed quantity card's disposal records become cards of their own.
// Reads the main database only; refuses a unit outside the scope.
QList<QVariantMap> UnitCardRows(const db::Database &main, const UnitScope &scope, const HxUnit &unit,
                                const HxCardRun &run, const std::function<void(const QString &status)> &progress);

// The same rows added to the unit's buffer for the target.
void CollectUnitCards(const db::Database &main, const UnitScope &scope, const HxUnit &unit, const HxCardRun &run,
                      HxRows &rows, const std::function<void(const QString &status)> &progress);

}  // namespace quorin::financeexchange
