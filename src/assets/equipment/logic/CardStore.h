#pragma once
// Storing equipment cards: new cards (one or many with consecutive numbers), a modification
// with its change record, and the deletion of a card with its depreciation rows. Every command
// writes all of its statements in one transaction or nothing.
//
// A card's companion rows (bdk, zjbase, fqzj) belong to the card's unit: they are matched by
// the card's dwbm as well as by its number, so the cards of other units in a shared database
// are never touched. A card without a unit (the vehicle and dedicated-equipment editors write
// none) matches the companion rows without one.

#include <QString>
#include <QStringList>

#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/EquipmentCard.h"
#include "assets/equipment/logic/Outcome.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::equipment {

enum class CardCommand { New, SaveAs, Modify };

// The checks an editor makes on its fields before it asks for the confirmation, in the
// editors' order: for a new card the class code and name ("请选择要增加的设备！"; save-as
// "请输入要增加的设备！"), the number; for a modification the loaded card ("请选择要修改的设备！")
// and the number; then the condition, the department and the price text ("请输入单价！",
// "输入的单价无效！"). The field of a refusal is the column to focus.
Outcome CheckCardInput(const EquipmentCard &card, const QString &priceText, CardCommand command);

// The office text of a department: code + "、" + name of the "单位" entry whose code is the
// first five characters of the text and which belongs to the current unit (its dwbm is the
// unit's code or empty). Refused with "该部门号不存在，请重新输入!" when there is none.
struct OfficeLookup {
    QString office;
    QString message;
    bool ok() const { return message.isEmpty(); }
};
OfficeLookup ResolveOffice(const db::Database &db, const Session &session, const QString &departmentText);
// The same for the departments of the given unit (and those of no unit).
OfficeLookup ResolveOffice(const db::Database &db, const QString &unitCode, const QString &departmentText);

struct SaveOptions {
    // The general register: a new card is stamped with the current unit (dwbm) and a new
    // exchange identifier (vrk_guid), and the codes of the land, building, book and relic
    // registers are refused. The vehicle and dedicated-equipment editors write neither.
    bool generalRegister = false;
};

struct InsertResult : Outcome {
    QStringList numbers;   // the numbers stored
};

// Stores count cards from the typed card, numbered from its fixtureno upwards. Every number is
// worked out first and none may exist yet; then all cards are inserted in one transaction, so
// a refused or failed save stores nothing. Each card gets num 1, the office of its department,
// the sign of its condition, its classes, an empty officeno and the operator (the session's
// display name) as optioner. A number that another workstation stored in the meantime is
// reported as "该设备编号已经存在，请重新输入！".
InsertResult InsertCards(const db::Database &db, const Session &session, const EquipmentCard &card, int count,
                         const SaveOptions &options = {});

struct UpdateResult : Outcome {
    QString memo;   // the change record written; empty when nothing watched had changed
};

// Writes the typed card over the stored one (same id): every insert column but optioner, with
// num 1 and the derived office, sign and classes. In the same transaction, when a watched field
// changed, a bdk change record ("设备"/"修改") with the memo built from the table; when the
// number changed, the card's earlier change records and its zjbase and fqzj rows follow the new
// number (and name). An empty table writes no change record.
UpdateResult UpdateCard(const db::Database &db, const Session &session, const EquipmentCard &stored,
                        const EquipmentCard &typed, const ChangeTable &watchedFields, const SaveOptions &options = {});

// Deletes the card (by id) and, in the same transaction, its zjbase and fqzj rows (kind "设备",
// the trimmed number, the card's unit). Department shares, accessories and change records stay.
Outcome DeleteCard(const db::Database &db, const EquipmentCard &card);

// The unit name written beside a card's unit code in the rows a command adds: the session's
// unit name when the code is the current unit's, else empty (the upload stamping fills it).
QString UnitNameFor(const Session &session, const QString &unitCode);

}  // namespace quorin::equipment
