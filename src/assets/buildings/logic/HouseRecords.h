#pragma once
// What the room, expansion and condition forms share: the building the operator picks to hang a
// new row on, the search of buildings and of the rows that hang on them, the current unit they
// are kept under, and the checks of an area or amount the operator typed.
//
// The rows hang on a building by its code and are kept under the unit of the building: they are
// written with the current unit's code, and the lists, reads and writes take the unit scope: they
// reach its units' rows and those not yet stamped with a unit, so that a change or deletion never
// reaches another unit's building.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/data/UnitScope.h"
#include "assets/common/logic/LoadedRows.h"
#include "assets/common/logic/RowWrites.h"
#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"

namespace quorin {
class TDataM1;
struct Session;
}

namespace quorin::buildings {

// A building (or structure) chosen from the building list.
struct PickedHouse {
    int id = 0;
    QString code;
    QString name;
    QVariant buildarea;   // as stored: NULL when the card has none
};

// The search fields: the building code or its name.
enum class RecordHouseSearch { Code, Name };

// The current unit's code as written and bound; refused when the scope has no current unit.
QString RecordUnit(const UnitScope &scope);
// The scope's rows and those not yet stamped with a unit (UnitScope::conditionWithUnstamped; the
// card kit's companion scope, which re-keying, disposal and undo use too). The column is program
// text.
SqlCondition RecordUnitScope(const UnitScope &scope, const QString &column = QStringLiteral("dwbm"));
// Refuses a row (as a form loaded it) of a unit outside the scope; rows of no unit pass.
const QVariantMap &RequireRowInScope(const UnitScope &scope, const QVariantMap &row);
// Refuses a picked building that is not (or no longer) a live one of the scope.
const PickedHouse &RequireHouseInScope(const db::Database &db, const UnitScope &scope, const PickedHouse &house);

// The live buildings and structures of the current unit (or of no unit yet) whose code or name
// begins with the text, by code: id, code, name and the extra columns (program text, e.g. ", total").
ListQuery LiveHouseSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text, const QString &extraColumns = {});
// The building of a row of that list, read again; none when it is gone or disposed of meanwhile.
std::optional<PickedHouse> ReadPickedHouse(const db::Database &db, const UnitScope &scope, int id);

// The departments of the current unit and those of no unit (code list "单位", non-empty names),
// by code.
struct Department {
    QString code;
    QString name;
};
QList<Department> CurrentUnitDepartments(const db::Database &db, const UnitScope &scope);

// A stored number as the fields show it; empty for NULL.
QString StoredNumberText(const QVariant &value);

// A pattern "text%" for the searches (the text as typed).
QString StartsWith(const QString &text);

// An area typed by the operator: empty -> emptyMessage, not a number or below zero ->
// "输入的面积无效！", both naming the field (the column of the refusal).
double CheckedArea(const QString &text, const QString &field, const QString &emptyMessage);
// An amount: empty -> emptyMessage, not an amount or below zero -> "输入的金额无效！".
double CheckedMoney(const QString &text, const QString &field, const QString &emptyMessage);
// A required choice or text: blank (nothing typed) -> the message.
void RequireText(const QString &text, const QString &field, const QString &message);

// The row writes and the still-as-loaded check of the card kit, which these rows' saves use.
using assets::InsertRecord;
using assets::RequireRowAsLoaded;
using assets::UpdateRecords;
using assets::WriteRecord;

}  // namespace quorin::buildings
