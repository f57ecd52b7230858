#pragma once
// Storing the building cards of the current unit (house rows whose zd1 is not "构筑物"): the
// numbering of new cards, the checks of what the editor's fields hold, a new card, a modification
// with its change record, a deletion and the save-as copy with its condition row. Each save is one
// call that writes all of its statements in one transaction or nothing.
//
// Everything is kept within the current unit: the duplicate tests, the highest number, the lists,
// and the rows that hang on a card (housestates, bdk, zjbase, fqzj), which are written with the
// unit's dwbm and re-keyed or deleted only where they carry it. A modification and a deletion
// write over the card only while it is stored as the editor loaded it (assets/common/LoadedRows).

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "assets/buildings/logic/HouseGrids.h"
#include "assets/common/logic/CardTable.h"
#include "assets/common/logic/ChangeRecord.h"
#include "core/data/FieldChecks.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::buildings {

// bdk.type, zjbase.classify and fqzj.classify of building cards.
QString HouseKind();

// The building register as the card kit knows it: the house rows that are no structures, their
// columns and the rows that hang on a card. The first HouseFieldCount() columns are the editor's
// fields, the others its grid cells.
const assets::CardTable &HouseCardTable();
int HouseFieldCount();
// The rows that hang on a building or structure card of the kind: its change records, its
// depreciation base and periods, its pictures, rooms, expansions and condition records.
QList<assets::CardCompanion> BuildingCompanions(const QString &changeKind);

// What the editor's fields hold: the texts of the house columns its fields carry (dates as
// "YYYY-MM-DD", the storeys, sets and years of service as decimal text), and the two grids.
struct HouseEntry {
    QHash<QString, QString> fields;
    GridCells funding;
    GridCells other;
    // The code is the one the editor proposed (the next free code), not typed: when another
    // workstation stores it first, the save offers the next free code instead.
    bool codeProposed = false;

    QString field(const QString &column) const { return fields.value(column); }
};

// The texts of every house column the entry carries, the grid cells' included.
QHash<QString, QString> HouseColumnTexts(const HouseEntry &entry);

// The house columns the editor's fields carry, lower case (the grids' columns are their cells').
const QStringList &HouseFieldColumns();
// What the editor's labels call the house columns, for the refusals.
const FieldCaptions &HouseCaptions();

// The numbering of new cards: the greatest code of the unit's cards beginning with the year
// (disposed and structure cards too), and the next one (that number plus one, or the year
// followed by "0001" when there is none or it is no whole number).
struct HouseNumbering {
    QString highest;
    QString next;
};
HouseNumbering NumberHouses(const db::Database &db, const Session &session, const QDate &today = QDate::currentDate());
// "当前房屋库中最大编号为：" and the greatest code.
QString HouseNumberHint(const HouseNumbering &numbering);

// The card lists of the editor, all of the current unit's live building cards: by code or by
// classification (the text anywhere; cards without a kind included), by name (the text at the
// start), every card (after a new card), and the card of an exact code (an opener's card).
enum class HouseSearch { Code, Classification, Name };
// Each lists the cards of the scope's current unit only (none without one).
ListQuery HouseSearchList(HouseSearch by, const QString &text, const UnitScope &scope);
ListQuery UnitHouseList(const UnitScope &scope);
ListQuery HouseOfCode(const QString &code, const UnitScope &scope);

// The stored card (columns in lower case), if there is one of the scope's units (or of none).
// Throws db::DbError.
std::optional<QVariantMap> LoadHouse(const db::Database &db, const UnitScope &scope, int id);
// The fields and grid cells of a stored card as the editor shows them.
HouseEntry EntryOfHouse(const QVariantMap &row);

enum class HouseCommand { New, Modify, SaveAs };

// The checks of a save before its question, in the editor's order (its messages, the column to
// focus), then every value that cannot be stored as it is, named by its field; for a new card and
// a copy, a code already used by a card of the unit; for a modification (stored card id), a code
// another card of the unit has. Throws Refusal.
void CheckHouseEntry(const db::Database &db, const Session &session, const HouseEntry &entry, HouseCommand command,
                     int id = 0);

// A new card: checked again, then inserted with the unit's stamp, the operator and its state.
void InsertHouse(const db::Database &db, const Session &session, const HouseEntry &entry);

// Save-as: the fields as a further card of the unit with the department of the unit's code list,
// and its condition row ("好", dated today).
void SaveHouseAs(const db::Database &db, const Session &session, const HouseEntry &entry);

// A modification of the loaded card: the change record of the loaded against the typed values
// (none when nothing watched changed), the unit's earlier change records and depreciation rows
// following a new code and name, and the card itself with the department of the unit's code list.
// Returns the change record's memo.
QString UpdateHouse(const db::Database &db, const Session &session, const QVariantMap &loaded, const HouseEntry &entry);

// Deletes the loaded card and the unit's condition rows of its code. Its rooms, expansions,
// depreciation rows, change records and pictures stay.
void DeleteHouse(const db::Database &db, const Session &session, const QVariantMap &loaded);

// The columns a modification compares and how its memo words them.
const assets::ChangeTable &HouseChangeTable();

// The extensions a building's picture is stored under in fwtx, in the order readers look for them.
QStringList HousePictureExtensions();
// Copies the picture file chosen for the card into the program's fwtx folder as <code> with the
// file's own extension (".png" stays ".png"; an unknown one gives ".jpg"), replacing the file
// there only once the copy is complete, and removes the card's picture stored under another
// extension. A file that is no picture (assets::CheckPictureFile) is not copied. Returns the file
// written, empty when nothing was copied.
QString CopyHousePicture(const QString &source, const QString &code);

}  // namespace quorin::buildings
