#pragma once
// One equipment or vehicle card (a row of apparatus) as the editors hold it: the columns the
// editors insert, plus the row id, the owning unit and the exchange identifier.
//
// Dates are ISO text "YYYY-MM-DD". office holds the department text: on a stored card the
// department's code, "、" and its name; on a typed card whatever the operator chose or typed,
// of which the save reads the first five characters.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "core/data/FieldChecks.h"
#include "core/db/Database.h"

namespace quorin::equipment {

struct EquipmentCard {
    int id = 0;                 // apparatus.id; 0 for a card not stored yet
    QString classifyno;         // classification code
    QString name;
    QString code;               // name code
    QString fixtureno;          // card number
    QString office;             // using department
    int num = 1;                // every stored card holds one item
    double price = 0;           // the card's value
    QString glclass;            // management level
    QString optiondate;         // registration date
    QString voucher;
    QString invoice;
    QString depotno;            // store
    QString usedirection;
    QString factory;
    QString buydate;
    QString username;           // purchaser
    QString state;              // condition text
    QString account;            // acceptor
    QString dutyman;            // keeper
    QString optioner;           // operator who registered the card
    QString abstract;
    QString specify;            // model
    QString class6;
    QString accountdate;        // date taken into use
    QString units;
    QString field1;             // second-level department
    QString field2;             // storage place
    QString officeno;           // written empty by the editors
    QString sign;               // status code
    QString specs;
    QString country;
    QString countryno;
    QString factoryno;
    QString factorydate;
    QString scientificno;
    QString class11;
    QString movedate;
    QString assetno;            // vehicles: the use
    QString outlay;             // funding
    QString fixno;
    // vehicles
    QString cp, pql, xslc, lx, zsy, fdjh, cjh, zzl, hzsl, hzzk, qbs, cpxh, ys;
    // computers
    QString zp, nc, yp, pmgg, xdfs;
    // firearms data on dedicated-equipment cards, spare texts elsewhere
    QString zd1, zd2, zd3;
    // owning unit and exchange identifier (the general register stamps them on insert)
    QString dwbm;
    QString vrk_guid;

    // The columns of an insert, in the editors' order (61 columns).
    static const QStringList &insertColumns();
    // The insert columns less optioner: what a modification writes.
    static const QStringList &updateColumns();

    // What the editors' labels call each column, for the refusals of a save.
    static const FieldCaptions &captions();
    // A column named as the refusals name it.
    static FieldName field(const QString &column);

    // The value of a column: one of the insert columns, "id", "dwbm" or "vrk_guid". Texts are
    // never null, num is an int and price a double. An unknown column gives an invalid QVariant.
    QVariant value(const QString &column) const;
    // Sets a column from a value read from the database or a control; unknown columns are ignored.
    void setValue(const QString &column, const QVariant &value);
    // Every column (the insert columns, "id", "dwbm", "vrk_guid") -> its value.
    QVariantMap toMap() const;

    // A card from a row of apparatus (field names in any case); absent columns stay empty.
    static EquipmentCard fromRow(const QVariantMap &row);
    // The stored card with this id, if there is one.
    static std::optional<EquipmentCard> load(const db::Database &db, int id);
};

}  // namespace quorin::equipment
