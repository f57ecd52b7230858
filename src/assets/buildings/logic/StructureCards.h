#pragma once
// Outdoor structure cards: the rows of house whose zd1 is "构筑物". Their codes are typed, not
// numbered, and unique over the whole table (buildings, structures and disposed cards of every
// unit). The editor's list covers every unit's live structure cards that the operator may see.
//
// A new card or a save-as copy belongs to the current unit: it is stamped with its dwbm and
// dwname, and so is the condition row a copy gets. A modification keeps the card's unit; the
// change record it writes and the rows a deletion removes are those of the card's unit.
//
// Each write is one call that writes all of its statements in one transaction or nothing. The
// modification and the deletion first require the stored card to be the one the editor loaded
// (assets::LoadedRows).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "assets/common/logic/CardPrint.h"
#include "assets/common/logic/CardTable.h"
#include "core/data/FieldChecks.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::buildings {

// The mark a structure card carries in the house kind's kindMark column.
QString StructureMark();

// The texts of a structure card by house column, as the editor's fields hold them (dates as
// "YYYY-MM-DD", the department as typed or chosen, numbers as typed).
using StructureTexts = QHash<QString, QString>;

// The card of this id (any house row) of the scope's units (or of none), or none when it is gone.
std::optional<assets::CardValues> LoadStructure(const db::Database &db, const UnitScope &scope, int id);

// The live structure cards of the scope's units (and of none), by code; and those whose code
// begins with the typed text.
ListQuery StructureList(const UnitScope &scope);
ListQuery StructureCodeSearch(const UnitScope &scope, const QString &typedCode);

// The highest code of the scope's current unit's house rows (text order), and the hint
// "当前房屋库中最大编号为：" with it. Another unit's codes are never proposed.
QString HighestHouseCode(const db::Database &db, const UnitScope &scope);
QString HighestCodeHint(const db::Database &db, const UnitScope &scope);

// The items of the editor's choosers.
struct StructureChoices {
    QStringList structures;   // "房屋结构", by name
    QStringList uses;         // "房屋用途", by name
    QStringList secondLevel;  // "二级部门", by code
    QStringList levels;       // "管理级别"
    QStringList accounts;     // "报帐"
    QStringList departments;  // "单位" of the current unit, "code.name"
    QStringList fundings;     // "经费来源", by name
    QStringList persons;      // "领/管员"
};
StructureChoices LoadStructureChoices(const db::Database &db, const Session &session);
// The responsible persons of the department the text names by its first five characters (every
// person for "00000"), by code.
QStringList ResponsiblePersons(const db::Database &db, const QString &departmentText);

enum class StructureCommand { New, SaveAs, Modify };

// The checks before the confirmation, in the editor's order, refused with the field to focus:
// the loaded card (modify: "请选择要修改的记录！"), the code (new, save-as), name, use,
// department, land area, quantity and cost (empty, or not a number), every column by its kind,
// then the code's freedom. Returns the typed values as the card's. loaded is the card a
// modification writes over (ignored otherwise).
assets::CardValues CheckStructureInput(const db::Database &db, const StructureTexts &typed, StructureCommand command,
                                       const assets::CardValues &loaded = {});

// A new card of the checked values (zd1 "构筑物", buildarea 0, state from the condition, the
// operator as optioner). Refused when the department is unknown ("该部门号不存在，请重新输入!")
// or the code is taken; another failure is "数据存储错误，请重试" with the engine's text. Returns
// the new id.
int InsertStructure(const db::Database &db, const Session &session, const assets::CardValues &typed);
// The typed values as a further card, with its condition row ("好", today, the use, the cost, the
// loaded card's building area as the hidden field holds it). Returns the new id.
int SaveStructureAs(const db::Database &db, const Session &session, const assets::CardValues &typed);
// Writes the typed values over the loaded card, with a bdk change record ("室外构筑物"/"修改")
// when a watched field changed; a changed code takes the card's earlier records along. Returns
// the record's memo (empty when nothing watched changed). A failure is
// "数据存储错误，请检查编号是否重复！" with the engine's text.
QString ModifyStructure(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                        const assets::CardValues &typed);
// Deletes the loaded card (of a unit in the session's scope) and its condition rows; its change
// records stay.
void DeleteStructure(const db::Database &db, const Session &session, const assets::CardValues &loaded);

// The structure register as the card kit knows it (house rows whose zd1 is "构筑物"; codes unique
// over the whole table).
const assets::CardTable &StructureCardTable();

enum class StructurePrint { ManagementCard, AdditionSlip };
// The printed card of the typed values ("室外构筑物管理卡" or "室外构筑物增加单"); unitLine is
// "单位：…" or empty.
assets::CardPrint StructureCardPrint(StructurePrint kind, const StructureTexts &typed, const QString &unitLine,
                                     const QString &operatorName);

}  // namespace quorin::buildings
