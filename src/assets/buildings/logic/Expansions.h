#pragma once
// The expansions of a building (table houseexpand): building work that adds area and value to a
// building without changing its card. Each expansion is its own row with its own id: several
// expansions of one building are changed and deleted one at a time.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "assets/buildings/logic/HouseRecords.h"

namespace quorin::buildings {

// What the expansion form holds, as typed (areas and cost as text, dates as "YYYY-MM-DD").
struct ExpansionEntry {
    QString structure;
    int floor = 1;
    QString uses;
    QString outlaysource;
    QString buildyear;
    QString housecard;
    QString engrossarea;
    QString usearea;
    QString buildarea;
    QString accountoffice;
    QString voucher;
    QString total;
    QString optiondate;
    QString office_2;
    QString useoffice;
    QString abstract;
    QString dutyman;
};

// The expansions of the current unit (or of no unit yet) whose building code or name begins with
// the text, in any state (those of disposed buildings too): id, code, name.
ListQuery ExpansionSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text);
// An expansion of that list as stored (every column); none when it is gone.
std::optional<QVariantMap> ReadExpansion(const db::Database &db, const UnitScope &scope, int id);
// The entry of a stored expansion, for the fields (the second-level department is not loaded).
ExpansionEntry ExpansionEntryOf(const QVariantMap &expansion);

// The using units the form offers: the current unit's departments (and those of no unit) as
// "code.name", by code.
QStringList ExpansionUsingUnits(const db::Database &db, const UnitScope &scope);
// The keepers the form offers: every operator's display name, as stored; none when the operators
// cannot be read (the chooser then only takes typed text).
QStringList ExpansionKeepers(const db::Database &db);
// The status code of a condition text: "有帐无物(盘亏)" "2", "有物无帐(盘盈)" "3", anything else "0".
QString ExpansionState(const QString &accountoffice);

// The checks of a save before the operator is asked, in the form's order; the using unit must be
// a department of the current unit named by its five-character code.
void CheckNewExpansion(const db::Database &db, const UnitScope &scope, const std::optional<PickedHouse> &house,
                       const ExpansionEntry &entry);
void CheckExpansionChange(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded,
                          const ExpansionEntry &entry);
void CheckExpansionDeletion(const std::optional<QVariantMap> &loaded);

// A new expansion of the picked building, stamped with the current unit and the operator.
void AddExpansion(const db::Database &db, const Session &session, const UnitScope &scope, const std::optional<PickedHouse> &house,
                  const ExpansionEntry &entry);
// Writes the typed fields over the loaded expansion alone (refused when another operator changed
// or deleted it since). Its state follows the condition, except that an expansion of a disposed
// building stays disposed.
void ModifyExpansion(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded,
                     const ExpansionEntry &entry);
// Deletes the loaded expansion alone.
void DeleteExpansion(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded);

}  // namespace quorin::buildings
