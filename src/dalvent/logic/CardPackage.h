#pragma once
// The card package of the inventory software (its tables assetscfg, one row per card, and dept,
// the unit's departments) as the export and the sample sheet meet it. Both read the main
// database's cards as exchange cards (assets::ForEachExchangeCard), never by a register's columns.

#include <QHash>
#include <QString>
#include <QStringList>

namespace quorin::db {
class Database;
}
namespace quorin::assets {
struct ExchangeCard;
}

namespace quorin::dalvent {

// The card package's two tables (their columns: PackageCardColumnNames of DalventModule.h, and
// PackageDepartmentColumns; the package may keep more, it is checked for these when opened).
QString PackageCardTable();         // "assetscfg"
QString PackageDepartmentTable();   // "dept"
QStringList PackageDepartmentColumns();
// The tables above with their columns, as the package is checked for them when it is opened.
QHash<QString, QStringList> CardPackageTables();

// The package's categories of cards as the export and the sample sheet take them, in that order:
// general equipment class by class, equipment of class 10, furniture, buildings, vehicles, books,
// relics (the export's), bedding and clothing, land.
enum class PackageCategory { Equipment, EquipmentTen, Furniture, Buildings, Vehicles, Books, Relics, Clothing, Land };
// The general equipment's classes (class 11 codes), each taken on its own: 03, 04, 06 to 09.
QStringList PackageEquipmentClasses();
// Equipment of either kind and furniture: the categories that carry a card's model, place and keeper
// as they stand, vehicles too.
bool EquipmentLike(PackageCategory category);
// The unit of measure the package gives a card of the category: the card's own for equipment,
// furniture and vehicles, none for a building, "册", "套" or "平方米" for the others.
QString PackageMeasure(PackageCategory category, const assets::ExchangeCard &card);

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
