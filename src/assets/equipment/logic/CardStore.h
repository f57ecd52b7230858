#pragma once
// Storing equipment cards: new cards (one or many with consecutive numbers), a modification with
// its change record, and the deletion of a card with its depreciation rows. Each save is one call
// that writes all of its statements in one transaction or nothing: the card or cards, the change
// record and, when the editor keeps it with the card, the depreciation base. The operator's
// answers come with the call, so a question answered No never reaches the logic.
//
// A card's companion rows (bdk, zjbase, fqzj) belong to the card's unit: they are matched by
// the card's dwbm as well as by its number, so the cards of other units in a shared database
// are never touched. A card without a unit (the vehicle and dedicated-equipment editors write
// none) matches the companion rows without one.

#include <QString>
#include <QStringList>
#include <optional>

#include "assets/common/logic/CardStore.h"
#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/Depreciation.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "assets/equipment/logic/Messages.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::equipment {

using assets::UnitNameFor;

enum class CardCommand { New, SaveAs, Modify };

// The checks an editor makes on its fields before it asks for the confirmation, in the
// editors' order: for a new card the class code and name ("请选择要增加的设备！"; save-as
// "请输入要增加的设备！"), the number; for a modification the loaded card ("请选择要修改的设备！")
// and the number; then the condition, the department and the price text ("请输入单价！",
// "输入的单价无效！" for anything but an amount of money: see core/data/FieldChecks.h). Refused with
// the column to focus.
void CheckCardInput(const assets::CardValues &card, const QString &priceText, CardCommand command);
// Refused with "该设备编号已经存在，请重新输入！" (field fixtureno) when a card other than excludeId
// has the number.
void CheckNumberFree(const db::Database &db, const QString &number, int excludeId);

// The office text of a department: code + "、" + name of the "单位" entry whose code is the
// first five characters of the text and which belongs to the unit (its dwbm is the unit's code or
// empty; the session's current unit in the first form). Refused with "该部门号不存在，请重新输入!"
// (field office) when there is none.
QString ResolveOffice(const db::Database &db, const Session &session, const QString &departmentText);
QString ResolveOffice(const db::Database &db, const QString &unitCode, const QString &departmentText);
// The same without the refusal: none when the department does not exist.
std::optional<QString> FindOffice(const db::Database &db, const QString &unitCode, const QString &departmentText);

struct SaveOptions {
    // The general register: a new card is stamped with the current unit (dwbm) and a new
    // exchange identifier (vrk_guid), and the codes of the land, building, book and relic
    // registers are refused. The vehicle and dedicated-equipment editors write neither.
    bool generalRegister = false;
};

// The unit of the depreciation bases of new cards: a register that stamps its new cards with the
// current unit keeps their bases under it too; the others keep them under no unit.
QString NewCardUnit(const Session &session, const SaveOptions &options);

// The depreciation base an editor stores with its cards: the page's figures (the logic sets the
// start date from the card's date taken into use and the office from its department), and the
// operator's answer to "要修改折旧资料吗？" for a card whose number already has a base.
struct BaseWithCards {
    DepreciationBase base;
    bool replaceStored = false;
    // A modification: the base the editor loaded with the card. When the save writes over the stored
    // base, or writes one where none was loaded, that must still be the stored one.
    std::optional<assets::LoadedBase> loaded = {};
};

struct NewCards {
    assets::CardValues card;   // as typed (texts by column); numbered from its fixtureno upwards
    int count = 1;
    SaveOptions options;
    std::optional<BaseWithCards> depreciation;
    // The number is the one the editor proposed (the next free number), not one the operator typed.
    bool numberProposed = false;
};

// A proposed number that another workstation took before this save: nothing was written, and the
// save offers the next free number instead ("设备编号 X 已被其他操作员使用，已改用 Y，请确认后再保存。",
// field fixtureno). The editor shows that number and the operator saves again.
using ProposedNumberTaken = assets::ProposedCodeTaken;

// Stores the request's cards and returns their numbers. Every number is worked out first and none
// may exist yet; then all cards (and their bases) are written in one transaction, so a refused or
// failed save stores nothing. Each card gets num 1, the office of its department, the sign of its
// condition, its classes, an empty officeno and the operator (the session's display name) as
// optioner. Before anything is written the card is checked: its price an amount of money
// ("输入的单价无效！"), its dates calendar dates (empty allowed) and every text within its column.
// A number that exists already (another workstation may have stored it a moment ago) is refused as
// "该设备编号已经存在，请重新输入！" when the operator typed it, and with ProposedNumberTaken when it was
// the editor's proposal (the next free number after the highest, as NextCardNumber gives it; the
// plain refusal when there is none). Another failure is a db::DbError "数据存储错误，请重试" with the
// engine's text.
QStringList InsertCards(const db::Database &db, const Session &session, const NewCards &request);
QStringList InsertCards(const db::Database &db, const Session &session, const assets::CardValues &card, int count,
                        const SaveOptions &options = {});

struct CardUpdate {
    assets::CardValues stored;   // the card as the editor loaded it (EquipmentCardOf; not read again before the save)
    assets::CardValues typed;    // the same card (id) as it will be written (texts by column over the loaded card)
    ChangeTable changes;    // the watched columns; an empty table writes no change record
    SaveOptions options;
    std::optional<BaseWithCards> depreciation;
};

// Writes the typed card over the stored one (same id) and returns the change record's memo (empty
// when nothing watched had changed): every insert column but optioner, with num 1 and the derived
// office, sign and classes. In the same transaction, when a watched column changed, a bdk change
// record ("设备"/"修改") of the loaded against the typed values; when the number changed, the card's
// earlier change records and its zjbase and fqzj rows follow the new number (and name); and the
// depreciation base of the request. The transaction first requires the stored card to be the loaded
// one (and the base, see BaseWithCards): refused with msg::cardGone() when it was deleted and
// assets::msg::changedByOther() when another operator changed it, with nothing written.
QString UpdateCard(const db::Database &db, const Session &session, const CardUpdate &request);
QString UpdateCard(const db::Database &db, const Session &session, const assets::CardValues &stored,
                   const assets::CardValues &typed, const ChangeTable &watchedFields, const SaveOptions &options = {});

// True when a card the request writes already has a depreciation base (of its new number, or of
// the number it had): the editor asks whether to replace it before it saves.
bool StoresOverDepreciation(const db::Database &db, const Session &session, const NewCards &request);
bool StoresOverDepreciation(const db::Database &db, const CardUpdate &request);

// Deletes the card as loaded (by id) and, in the same transaction, its zjbase and fqzj rows (kind
// "设备", the trimmed number, the card's unit). Department shares, accessories and change records
// stay. Refused like UpdateCard when the stored card is gone or no longer the loaded one.
void DeleteCard(const db::Database &db, const Session &session, const assets::CardValues &card);

}  // namespace quorin::equipment
