#pragma once
// The accessories (accessory rows) of one equipment card. An accessory carries the card's
// number, name, classes, department and unit; its amount is its quantity times its unit price,
// rounded to cents. Accessory numbers are told apart within their card. Disposed accessories
// (sign "1") are listed but neither modified nor deleted.

#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::equipment {

// An accessory as the operator types it and as it is read back.
struct AccessoryEntry {
    QString accessoryno;
    QString name;
    QString specify;
    QString specs;
    int num = 1;
    QString units;
    QString price;   // as typed; read back as a plain number
    QString factory;
    QString buydate;      // "yyyy-MM-dd"
    QString optiondate;   // "yyyy-MM-dd"
    QString voucher;
    QString invoice;
    QString state;
    QString dutyman;
    QString abstract;
};

// The accessory a form holds: its id (0: none chosen), whether it was disposed when read, and its
// stored row as read, which a modification or deletion finds unchanged before it writes.
struct ChosenAccessory {
    int id = 0;
    bool disposed = false;
    QVariantMap loaded;
};

struct StoredAccessory {
    ChosenAccessory chosen;
    AccessoryEntry entry;
};

// Quantity times unit price rounded to cents, as the form shows it; empty while the price is no number.
QString AccessoryAmountText(int num, const QString &price);

// The card's accessories for its list (id first, then the listed columns); none for a card of a
// unit outside the scope.
ListQuery CardAccessories(const UnitScope &scope, const assets::CardValues &card);
// The accessory of this id, if it is still there and of a unit of the scope (or of none). Throws
// db::DbError.
std::optional<StoredAccessory> ReadAccessory(const db::Database &db, const UnitScope &scope, int id);

// Checks before the operator is asked to confirm, made again by the writers. A new or changed
// accessory needs a chosen card, a name and a price that is an amount of money ("输入的单价无效！"),
// dates that are calendar dates (or empty), texts within their columns and an amount (quantity
// times price) within the amount range (each refused with its column), and an accessory number
// that no other accessory of the card has (accessoryno).
void CheckNewAccessory(const db::Database &db, const assets::CardValues &card, const AccessoryEntry &entry);
// A modified one must be chosen and not disposed, then is checked as a new one.
void CheckAccessoryChange(const db::Database &db, const assets::CardValues &card, const ChosenAccessory &chosen,
                          const AccessoryEntry &entry);
// A deleted one must be chosen and not disposed.
void CheckAccessoryDeletion(const ChosenAccessory &chosen);

// Adds the accessory to the card, entered by the session's operator. A card of a unit outside the
// scope is refused (UnitScope::outOfScopeText()). A failed write throws db::DbError headed by the
// store error.
void AddAccessory(const db::Database &db, const Session &session, const UnitScope &scope, const assets::CardValues &card,
                  const AccessoryEntry &entry);
// Writes the typed values over the accessory; refuses when it is gone, was disposed meanwhile, is
// of a unit outside the scope, or another workstation changed it since it was read
// (assets::msg::changedByOther()).
void ModifyAccessory(const db::Database &db, const UnitScope &scope, const assets::CardValues &card,
                     const ChosenAccessory &chosen, const AccessoryEntry &entry);
// Deletes the accessory; refuses as ModifyAccessory does.
void DeleteAccessory(const db::Database &db, const UnitScope &scope, const assets::CardValues &card,
                     const ChosenAccessory &chosen);

}  // namespace quorin::equipment
