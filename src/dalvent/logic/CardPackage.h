#pragma once
// The card package of the inventory software (its tables assetscfg, one row per card, and dept,
// the unit's departments) as the export and the sample sheet meet it, and the main database's
// cards as both read them: through the asset kind's description, never by a register's columns.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/SqlCondition.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

// The card package's two tables (their columns: PackageCardColumnNames of DalventModule.h, and
// PackageDepartmentColumns; the package may keep more, it is checked for these when opened).
QString PackageCardTable();         // "assetscfg"
QString PackageDepartmentTable();   // "dept"
QStringList PackageDepartmentColumns();
// The tables above with their columns, as the package is checked for them when it is opened.
QHash<QString, QStringList> CardPackageTables();

// One card of the main database as the package exchange reads it; a field the kind does not keep
// stays empty (0).
struct PackageSourceCard {
    QString number;          // the card's number
    QString classCode;       // the national class code
    QString measure;         // the card's unit of measure
    QString name;
    QString model;
    QString acquired;        // the day the package takes (purchase, building or booking day), as stored
    QString place;           // where it stands
    QString keeper;
    QString department;      // the department text: code, "." and name
    QString remark;
    QString state;           // the state code ("0" in use, "1" disposed, "3" found at the stocktaking)
    QString plate;           // a vehicle's number plate
    QString certificate;     // a building's or plot's certificate
    QString outlay;          // the funding source
    QString certifiedArea;   // the area on a plot's certificate, as the card keeps it
    double value = 0;        // the value now
    double registeredValue = 0;
    double unitPrice = 0;    // the price of one (a book's); the value where the kind keeps none
    double count = 0;        // items, volumes or area
};

// The cards of a kind in the scope's units meeting the condition (program text over the kind's own
// table, unqualified columns, its values bound), by card number, each handed to `card` as it is
// read. Throws db::DbError.
void ForEachPackageSourceCard(const db::Database &db, const UnitScope &scope, const QString &kind,
                              const SqlCondition &condition, const std::function<void(const PackageSourceCard &)> &card);

// The choices of the department option: the names of the "二级部门" list, by code. A main database
// that cannot be read gives none (the option then lists nothing).
QStringList SecondDepartmentChoices(const db::Database &main);

// "去除可能出错的备注": empties the remark of every card of the package, in one transaction.
// Throws db::DbError.
void ClearPackageRemarks(const db::Database &package);

// Parts of a department text counted in bytes of its GBK form, as the package's fields are (from
// the 1-based byte `first`, at most `length` bytes; a character cut by either end is left out).
QString GbkMid(const QString &text, int first, int length);

}  // namespace quorin::dalvent
