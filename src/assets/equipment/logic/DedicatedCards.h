#pragma once
// The dedicated-equipment editor's cards: two field sets over the one apparatus row. Medical and
// other dedicated-equipment cards are kept on the basic page; firearms and ammunition cards (class codes
// beginning "47") on a page of their own, which writes the ballistic check, the bullet count and
// the bullet kind into zd1, zd2 and zd3 and leaves the columns only the basic page has empty.
//
// The set a save takes follows the card's class, never the page that happens to be in front: a
// save made while the depreciation page shows must not write a medical card with the firearms
// page's (empty) columns.
//
// Also the medical name catalogue yyclassname, which gives a new card its class code, measuring
// unit and expected years of use from a product name.

#include <QString>
#include <QStringList>
#include <optional>

#include "assets/equipment/logic/CardStore.h"
#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"

namespace quorin::equipment {

enum class DedicatedFieldSet { Basic, Firearms };

// Firearms and ammunition: a class code beginning "47".
bool IsFirearmsClass(const QString &classifyno);
// The set a card with this class code is written with.
DedicatedFieldSet FieldSetFor(const QString &classifyno);

// The columns of the hidden other-information panel (basic set only).
const QStringList &OtherInformationColumns();

// How the basic set writes the funding account outlay ("1.基建" ...): its first character for a
// new card and a modification, the whole text for save-as.
enum class OutlayWrite { FirstCharacter, WholeText };

// The card as the basic set writes it: zd1, zd2 and zd3 empty, outlay as asked.
assets::CardValues BasicSetCard(const assets::CardValues &typed, OutlayWrite outlay);
// The card as the firearms set writes it: code, glclass, depotno, field1, outlay and every
// other-information column empty; zd1 to zd3 as typed.
assets::CardValues FirearmsSetCard(const assets::CardValues &typed);

// zd1 of a firearms card: "是" for "已验", "否" for "未验".
QString BallisticCheckText(bool checked);
// The check a stored zd1 shows: true for "是", false for "否", none (neither button) otherwise.
std::optional<bool> BallisticCheckOf(const QString &zd1);

// The change record a modification with this set writes: the dedicated-equipment table for the basic set,
// none for the firearms set.
const ChangeTable &DedicatedChangeTableFor(DedicatedFieldSet set);

// A save's refusal in the set's words: a new firearms card whose number exists is refused with
// "该编号已经存在，请重新输入！"; every other refusal is passed on unchanged.
Refusal DedicatedRefusal(const Refusal &refusal, DedicatedFieldSet set, CardCommand command);
QString FirearmsDuplicateNumber();

// An entry of the name catalogue as it fills a new card.
struct CatalogueName {
    QString classifyno;          // the class code (six-character rule below)
    QString units;               // measuring unit
    std::optional<int> years;    // expected years of use; none when the entry holds no number
};

// The class code of a catalogue entry: a code of exactly six characters as it is, any other with
// a leading "0" (the catalogue drops the leading zero of the shorter groups).
QString CatalogueClassCode(const QString &classify);

// The first catalogue entry whose name contains the text; none without a match.
std::optional<CatalogueName> LookUpCatalogueName(const db::Database &db, const QString &text);

}  // namespace quorin::equipment
