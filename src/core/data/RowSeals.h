#pragma once
// The row seal of the annual report tables: the column xa_sh of a sealed row holds the MD5 digest
// (32 lower-case hexadecimal digits) of a text composed from the row, digested as GBK bytes. The
// units' own software seals the rows of their packages the same way; whoever checks, stamps or
// re-stamps a sealed row does it with this one routine. Which tables are sealed, and by which
// composition, the subsystems that own them say (DescribeSealedTable).
//
// The text joins the fields' text forms without separators other than the markers: NULL is empty,
// a number is written in its shortest decimal form with at most 15 significant digits ("1200.5",
// not "1200.50"; "3", not "3.0"), a text as stored. U is the row's unit code (comid), N the unit's
// name (a1 of its row in the annual unit list).
//
//   balance sheet     comid, then per group 1..3: name, M1, line number, beginning, end (group 4 is free)
//   fixed assets      comid, then per group 1..3: name, M2, line number, amount
//   disposals         资产编号, 资产类别, S, 购买日期
//   land              U, N, gdcode, U, gdname, M3, groundcard
//   buildings         U, N, hscode, U, hsname, M3, housecard
//   vehicles          U, N, dvcode, U, dvname, M3, buydate, usedep
//   software          U, N, code, U, name, M3, shifdlgm
//   equipment         N, fixtureno, U, name, M3, voucher, buydate, usedirection
//   registration      U, M4 (the property-rights registration: the unit code alone)

#include <optional>
#include <QString>
#include <QVariantMap>

namespace quorin::db {
class Database;
}

namespace quorin {

enum class SealedTable { BalanceSheet, FixedAssets, Disposals, Land, Buildings, Vehicles, Software, Equipment, Registration };

// The subsystem that owns a sealed table says which composition seals its rows, where it declares
// the table (describing a table again replaces its composition).
void DescribeSealedTable(const QString &table, SealedTable composition);
// The sealed table of a table name (any case); none for a table no owner described as sealed.
std::optional<SealedTable> SealedTableOf(const QString &table);
// The name (lower case) of the table the composition seals; empty while no owner described one.
QString SealedTableName(SealedTable table);

// The markers between the fields: M1 (balance sheet) and M2 (fixed assets) of five bytes, M3
// (detail lists) of three and the separator S of the disposals of one. Every writer and checker of
// seals, the units' software included, must use the same ones, so they are settings of qmr.ini
// (section "年报校验", keys M1, M2, M3, S, M4); a missing or empty key takes our default. M4 is the
// seven-byte suffix of the registration's seal.
struct SealMarkers {
    QString balance;     // M1
    QString assets;      // M2
    QString details;     // M3
    QString separator;   // S
    QString registration;   // M4

    static SealMarkers defaults();
    // The program folder's settings over the defaults.
    static SealMarkers fromSettings();
};

// The text a row's seal digests. Columns are looked up by their lower-case names.
QString RowSealText(SealedTable table, const QVariantMap &row, const QString &unitName, const SealMarkers &markers);
// The seal of a row: the MD5 digest of its text's GBK bytes.
QString RowSeal(SealedTable table, const QVariantMap &row, const QString &unitName, const SealMarkers &markers);
// True when the row's xa_sh equals its seal exactly (an empty or missing xa_sh never holds).
bool RowSealHolds(SealedTable table, const QVariantMap &row, const QString &unitName, const SealMarkers &markers);

// The unit name N the detail seals of a unit's year compose: a1 of its annual unit list row of that
// year, so a unit renamed there keeps its rows refused until they are re-stamped. A unit the list
// of that year does not hold yet (a reporting unit's own database before its first upload puts
// its cover there) takes the name its row carries, `carried` (编制单位).
QString SealUnitName(const db::Database &db, const QString &unitCode, const QString &year, const QString &carried = {});

}  // namespace quorin
