#pragma once
// Storing the furniture cards of the current unit from the register: new cards as one batch card
// or as single items under consecutive numbers, the save-as copy, the modification of a loaded
// card with its change record, and its deletion. Each save is one call that writes all of its rows
// in one transaction or nothing (a refused round of single items leaves no card of the earlier
// rounds); the checks come first, so the form asks its question only about a save that can be
// made, and the same checks run again inside the save.
//
// Everything is kept within the current unit: the searches, the duplicate tests, the highest
// number and the rows that hang on a card. A modification and a deletion write over the card only
// while it is stored as the register loaded it.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "assets/common/logic/CardTable.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::furniture {

// One node of the register's fixed class tree.
struct FurnitureClass {
    QString caption;       // also the card's name
    QString classifyno;
    QString industryCode;  // classifyno_qt
};
const QList<FurnitureClass> &FurnitureClasses();

// The items of the register's lists.
struct FurnitureChoices {
    QStringList directions;    // "使用方向", by name
    QStringList secondLevel;   // "二级部门", by code
    QStringList conditions;    // "仪器现状", by code
    QStringList levels;        // "管理级别"
    QStringList fundings;      // "经费来源", by name
    QStringList stores;        // "仓库", by name
    QStringList otherClasses;  // "其他分类"
    QStringList persons;       // "领/管员": purchaser, acceptance person and custodian
};
FurnitureChoices LoadFurnitureChoices(const db::Database &db);

// The register's searches over the live cards of the scope's current unit: by class (the text at
// the start), number (at the start) or name (anywhere); and by custodian, the cards whose
// department begins with the department text's first five characters and whose custodian begins
// with the text, by purchase date.
enum class FurnitureSearch { Class, Number, Name };
ListQuery FurnitureSearchList(FurnitureSearch by, const QString &text, const UnitScope &scope);
ListQuery CustodianSearchList(const QString &departmentText, const QString &custodian, const UnitScope &scope);

// The stored card of the id, of the scope's units (or of none), or none.
std::optional<assets::CardValues> LoadFurniture(const db::Database &db, const UnitScope &scope, int id);

enum class FurnitureCommand { New, SaveAs, Modify };
enum class EntryKind { Batch, SingleItems };

// A save as the register makes it: what its fields and funding cells hold by fitment column (the
// 原值 field under price, the education flag and code it carries under zb_true and
// zb_classifyno), the entry kind, the digit count of the numbering and the picture chosen.
struct FurnitureSave {
    QHash<QString, QString> texts;
    EntryKind kind = EntryKind::Batch;
    int digits = 4;
    QString pictureFile;
};

// The checks of a save in the register's order with its messages and the field to focus, then
// the funding check (the fiscal appropriation, the operating income and the other funds make up
// quantity × unit price), the numbers free in the unit, the department of the unit's code list and
// the education class, and the number checks. Returns the cards the save would write (the
// derived columns set: office, officecode, sign, usekind, class6, zb_true, the figures). Throws
// Refusal; writes nothing.
QList<assets::CardValues> CheckFurnitureSave(const db::Database &db, const Session &session, const FurnitureSave &save,
                                             FurnitureCommand command, const assets::CardValues &loaded = {});

// New cards (a batch card with the whole quantity, or one card per item numbered on from the typed
// number) and, for a batch, the picture chosen. Returns the numbers written.
QStringList InsertFurniture(const db::Database &db, const Session &session, const FurnitureSave &save);
// The save-as copy: new cards from the fields (single items numbered on by the last four digits);
// no picture. Returns the numbers written.
QStringList SaveFurnitureAs(const db::Database &db, const Session &session, const FurnitureSave &save);
// Writes the fields over the loaded card, with the change record, the depreciation rows following
// a new number and name, and the picture chosen. The registered figures follow the held ones only
// when the quantity or the unit price changed. Returns the change record's memo.
QString UpdateFurniture(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                        const FurnitureSave &save);
// Deletes the loaded card; its disposals, change records, depreciation rows and picture stay.
void DeleteFurniture(const db::Database &db, const Session &session, const assets::CardValues &loaded);

// The status code of a condition: "有帐无物(盘亏)" 2, "有物无帐(盘盈)" 3, "未验收入库" 4, "闲置" 8,
// any other 0.
QString FurnitureSignOf(const QString &condition);

// The register's pictures: jjtx/<number>.jpg or .gif in the program folder.
QString FurniturePictureFolder();
// Copies the chosen picture (it must be one) into jjtx as the number with ".gif" when the file's
// name ends in "gif", else ".jpg", replacing the file there once the copy is complete. Returns the
// file written; empty when nothing was chosen or the file is no picture.
QString CopyFurniturePicture(const QString &source, const QString &number);
// The picture files of the number that exist, ".jpg" before ".gif".
QStringList FurniturePictureFiles(const QString &number);

// The manufacturers' contacts (zlk): every company, the contact of one, and a new one.
QStringList ManufacturerNames(const db::Database &db);
std::optional<QHash<QString, QString>> FindManufacturer(const db::Database &db, const QString &company);
// Adds the contact (the twelve columns of zlk) unless the company is there already.
void AddManufacturer(const db::Database &db, const QHash<QString, QString> &contact);
QStringList ManufacturerColumns();

}  // namespace quorin::furniture
