#pragma once
// The land cards of the other-asset register (table earth): a new card, the save-as copy, the
// modification of a loaded card with its change record, and its deletion, each one call that
// checks the fields in the tab's order and then writes everything in one transaction or nothing.
//
// What the land tab holds is given by earth column: the basic page, the hidden second-level
// department, the certificate and procurement panels, and the cells of the other-information and
// funding grids. "usekind" carries the use direction as shown ("经营" stores '2', anything else
// '1'), "sjgc" '1' when "为省级公产" is ticked.
//
// Land numbers are unique over the whole table, every unit and state together. A modification
// records what changed in bdk (the operator who saves is not compared: another operator saving a
// card changes nothing about the land), and a new number or name takes the card's earlier change
// records and its depreciation base and periods along, within the card's unit. A deletion leaves
// both.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "assets/common/logic/CardTable.h"
#include "assets/common/logic/Depreciation.h"
#include "assets/common/logic/FundingGrid.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::other {

enum class LandCommand { Add, Modify, SaveAs };

// The choices of the land tab: the using units (the current unit's entries of code list "单位",
// code "." name, by code) and the second-level departments (code list "二级部门", by code).
struct LandChoices {
    QStringList usingUnits;
    QStringList secondLevel;
};
LandChoices LoadLandChoices(const db::Database &db, const QString &unitCode);

// The use direction a card's usekind shows ("经营" for '2', else "其他") and the reverse.
QString LandUseDirectionOf(const QString &usekind);
QString LandUseKindOf(const QString &direction);

// The funding grid of a land card: the short funding grid with the value under its value type
// in (3, 0) (price_jz); (1, 0) repeats the card's value and is never read back.
const QList<assets::GridCellColumn> &LandFundingCellColumns();

// The checks of the command in the tab's order, with their messages and the field to focus,
// after the defaults of a save ("保存": empty funding amounts "0.00", an empty value type "原值",
// empty figures of the other information "0.00"; a new card's empty shared area, plot ratio and
// building density 0). A figure typed that is no number is refused naming it. Returns the card
// the command would write. Throws Refusal; writes nothing.
assets::CardValues CheckLandSave(const db::Database &db, const Session &session, const QHash<QString, QString> &texts,
                                 LandCommand command, const assets::CardValues &loaded = {});

// A new card of the current unit ('0', the operator and the unit stamped, the using unit also
// as its registered office); returns its id.
int AddLand(const db::Database &db, const Session &session, const QHash<QString, QString> &texts);
// The save-as copy of the fields: written as an add, without the change record or the base.
int SaveLandAs(const db::Database &db, const Session &session, const QHash<QString, QString> &texts);
// Writes the fields over the loaded card (still as loaded); returns the change record's memo
// (empty when nothing recorded changed).
QString UpdateLand(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                   const QHash<QString, QString> &texts);
// Deletes the loaded card ("请选择要删除的记录！" when none is); its change records and base stay.
void DeleteLand(const db::Database &db, const Session &session, const assets::CardValues &loaded);

// The stored card of the id within the scope, or none.
std::optional<assets::CardValues> LoadLand(const db::Database &db, const UnitScope &scope, int id);

// The depreciation base's key of a land card of the unit.
assets::DepreciationKey LandDepreciationKey(const QString &number, const QString &name, const QString &unit);

// The land pictures: tdtx/<number>.jpg in the program folder.
QString LandPictureFolder();

}  // namespace quorin::other
