#pragma once
// The change record a modification of an equipment card leaves in bdk: one numbered memo line
// per watched field that changed, and the old and new department, value, keeper, place and
// condition. Each editor passes its own table of watched fields; the vehicle and the
// dedicated-equipment editors' tables are here.

#include <QList>
#include <QString>
#include <QStringList>

#include "assets/equipment/logic/EquipmentCard.h"

namespace quorin::equipment {

// How the stored and the typed value of a field are compared: numbers as numbers (100 and
// "100.00" are equal) and dates as dates, so a value written another way is no change.
enum class CompareAs { Text, Number, Date };

// What a change of the field also fills in the change record.
enum class ChangeEffect {
    None,
    Office,   // oldoffice, newoffice
    Price,    // oldtotal, newtotal, total; the memo line ends with the difference
    State,    // oldstate, newstate
    Keeper,   // oldman, newman
    Place,    // field1 (old) and field2 (new) of the change record
};

struct WatchedField {
    QString column;     // apparatus column compared
    QString oldLabel;   // text before the stored value, e.g. ".原名称："
    QString newLabel;   // text before the typed value, e.g. " 新名称："
    CompareAs compare = CompareAs::Text;
    ChangeEffect effect = ChangeEffect::None;
};

struct ChangeTable {
    QString kindText;    // follows the date on the first memo line
    QString listTitle;   // the second memo line
    QList<WatchedField> fields;   // compared in this order
};

// The vehicle card editor's table.
const ChangeTable &VehicleChangeTable();
// The dedicated-equipment card editor's table (basic page).
const ChangeTable &DedicatedChangeTable();

struct ChangeRecord {
    QStringList lines;   // the numbered lines, "1.原名称：A 新名称：B", ...
    QString memo;        // the whole text with its heading and the operator's line; empty without a change
    QString oldOffice, newOffice;
    QString oldMan, newMan;
    QString oldPlace, newPlace;
    QString oldState, newState;
    double oldTotal = 0;
    double newTotal = 0;
    double total = 0;    // new value less old value
    bool isEmpty() const { return lines.isEmpty(); }
};

// Compares the stored card with the card as it will be written, field by field in the
// table's order. today is the date text of the first line; operatorName closes the memo.
ChangeRecord BuildChangeRecord(const ChangeTable &table, const EquipmentCard &stored, const EquipmentCard &typed,
                               const QString &today, const QString &operatorName);

// A number in its shortest general form ("100", "19.9").
QString NumberText(double value);

}  // namespace quorin::equipment
