#pragma once
// The value functions the offline package import fills the library's rows with: texts of the
// finance software's codes, the fitting of texts to a column's bytes, and the lookups every step
// loads once from the library (catalogue, departments, dictionaries, units by level code).

#include <QHash>
#include <QString>
#include <QVariantMap>

#include "core/data/FieldChecks.h"
#include "core/db/Database.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

class PackageTableReader;

// The eleven-class number of a finance card sort ("1369" -> "1" ... "1377" -> "11"); "11" for a
// text that is no number, "" for a number of no class.
QString CardTypeToClass11(const QString &cardType);

// The texts of the unit codes of a cover, each code with its caption ("1     行政单位").
QString UnitKindText(const QString &code);    // DANWXZID
QString UnitClassText(const QString &code);   // DANWFLID
QString UnitLevelText(const QString &code);   // ORGLEVELID
// The texts of a card's codes.
QString AcquireModeText(const QString &code);    // how the asset was acquired
QString UseDirectionText(const QString &code);   // what it is used for
QString UseStateText(const QString &code);       // its state of use
QString DisposalKindText(const QString &code);   // how it was disposed of

// A unit of the library by its level code, as the steps stamp rows with it.
struct UnitStamp {
    QString dwdm;
    QString a1;
    QString updwdm;
    QString vrk_guid;
};

// What the steps look up per record, loaded once per step inside its transaction.
struct ReceiveLookups {
    QHash<int, QString> catalogue;                 // jc_assetcatalog rwid -> stdcode
    QHash<QString, QString> departments;           // department code -> name (the list "单位"), of no unit
    QHash<QString, QHash<QString, QString>> unitDepartments;   // unit code -> its own departments
    QHash<QString, QHash<QString, QString>> dictionaries;   // "<table>.<column>" -> id -> text
    QHash<QString, UnitStamp> unitsByLevelCode;

    static ReceiveLookups load(const db::Database &db);

    // The catalogue's standard code of an id: "99" for a text that is no number, "" for no row.
    QString catalogCode(const QString &id) const;
    // "<4-character code>.<name>" (nothing after the stop for no department), fitted to 50 bytes:
    // the unit's own department of the code, else the one of no unit.
    QString departmentText(const QString &id, const QString &unit = {}) const;
    // "<id padded to 7><text>"; seven blanks for an empty or non-numeric id or no row.
    QString dictionaryText(const QString &table, const QString &column, const QString &id) const;
    UnitStamp unit(const QString &levelCode) const;
};

// The unit cover row (hzfmb) of the reader's current record of a cover table read with
// TaskColumns(TaskKind::Cover). A code that is no whole number refuses, naming the record and
// the column.
QVariantMap CoverOf(const PackageTableReader &record, const ReceiveLookups &lookups);
// The package field each cover column is read from, as a refusal of a received cover names it.
const FieldCaptions &CoverFieldNames();

}  // namespace quorin::financeexchange
