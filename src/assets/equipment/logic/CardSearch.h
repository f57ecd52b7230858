#pragma once
// What the equipment editors list: the live cards a search finds, the catalogue entries of a
// group, the groups of the general register and the lines of the procurement database.

#include <QList>
#include <QString>
#include <optional>

#include "core/data/ListQuery.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::equipment {

// The cards of the scope's units and those not yet stamped with a unit that are not disposed and
// whose column (classifyno, fixtureno, name or code) is like the pattern (typed text through
// db::likePrefix or db::likeContaining), by number; none for another column.
std::optional<ListQuery> LiveCardSearch(const QString &column, const QString &pattern, const UnitScope &scope);

// The catalogue entries (classname) whose code begins with the group's code, by code; a group code
// of one character is read with a leading "0".
ListQuery CatalogueEntries(const QString &groupCode);

// The two-character groups of the catalogue that the general register accepts (not land,
// buildings, books or relics, and inside the class table), by code.
struct CatalogueGroup {
    QString code;
    QString name;
};
QList<CatalogueGroup> GeneralRegisterGroups(const db::Database &db);

// The lines of the procurement database's stock bills whose goods name contains the text.
ListQuery PurchaseLines(const QString &goodsName);

}  // namespace quorin::equipment
