#pragma once
// The catalogues and small parameter tables of the administration: the national classification
// catalogue (classname), the industry class list (classname_dk), the statistics thresholds
// (base), the country codes (country) and the vehicle names the motor-vehicle statistics leave
// out (sbdate). Every value reaches SQL bound.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/Thresholds.h"
#include "core/db/Database.h"

namespace quorin::admin {

// The two class catalogues. Both are trees by code: the children of a code are the codes that
// extend it (a code's parent is the longest other code it begins with).
enum class Catalogue {
    National,   // classname: classifyno, name (fathercode is kept by the land depreciation)
    Industry,   // classname_dk: classifyno, name, classify11 (the national code a card of the class gets)
};

struct CatalogueEntry {
    QString code;
    QString name;
    QString nationalCode;   // Industry only: classify11
};

struct CatalogueNode {
    CatalogueEntry entry;
    QList<CatalogueNode> children;
};

// The whole catalogue as a tree, codes in order at every level.
QList<CatalogueNode> CatalogueTree(const db::Database &db, Catalogue catalogue);
// The codes whose parent is the code (the top level for an empty code), in code order.
QList<CatalogueEntry> CatalogueChildren(const db::Database &db, Catalogue catalogue, const QString &parentCode);
// Adds an entry. The code must be digits and new; the name is required. Every write of this file
// refuses a text longer than its column (named by the page's label, with the column as the field).
void AddCatalogueEntry(const db::Database &db, Catalogue catalogue, const CatalogueEntry &entry);
// Rewrites the name (and, for Industry, the national code) of the entry with entry.code.
void ModifyCatalogueEntry(const db::Database &db, Catalogue catalogue, const CatalogueEntry &entry);
// Deletes a code; a code that other codes extend is refused ("该分类下有下级分类，不能删除！").
void DeleteCatalogueEntry(const db::Database &db, Catalogue catalogue, const QString &code);

// The thresholds: base (equipment and accessory price), base1 (furniture unit price dj).
// Replaces the table's rows by one row, in one transaction. Each threshold must be an amount of money
// that is not negative ("请输入不小于0的数字！", field base or base1; see core/data/FieldChecks.h).
void SaveThresholds(const db::Database &db, const Thresholds &thresholds);

struct CountryEntry {
    QString dm;   // code
    QString mz;   // name
};
QList<CountryEntry> ListCountries(const db::Database &db);
void AddCountry(const db::Database &db, const CountryEntry &entry);
void ModifyCountry(const db::Database &db, const QString &originalCode, const CountryEntry &entry);
void DeleteCountry(const db::Database &db, const QString &code);

// sbdate: vehicle names the motor-vehicle condition of the equipment statistics leaves out.
QStringList ExcludedVehicleNames(const db::Database &db);
void AddExcludedVehicleName(const db::Database &db, const QString &name);
void DeleteExcludedVehicleName(const db::Database &db, const QString &name);

}  // namespace quorin::admin
