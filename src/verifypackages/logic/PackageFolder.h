#pragma once
// The budget-unit verification package on disk: a folder whose subfolder 200100 holds the cover
// table fm_0 (one row per report of a unit) and the three card tables sbzc_0 (equipment and the
// like), gjzc_0 (vehicles) and fjzc_0 (buildings), as Visual FoxPro tables. The package program
// names them in any case, so they are looked up without regard to case.

#include <QList>
#include <QString>

namespace quorin::verifypackages {

// The package's table names.
inline constexpr auto kUnitTable = "fm_0";
inline constexpr auto kEquipmentTable = "sbzc_0";
inline constexpr auto kVehicleTable = "gjzc_0";
inline constexpr auto kBuildingTable = "fjzc_0";

struct PackageFolder {
    QString root;   // the folder chosen, holding 200100
    QString data;   // its 200100 subfolder as found on disk
    // The path of a table ("sbzc_0") in the data folder: the file found in any case, else the
    // lower-case name with ".dbf".
    QString tablePath(const QString &table) const;
    // The lock file an export into the package holds while it runs (its turn among workstations).
    QString exportTurnPath() const;
};

// How old another workstation's turn must be before it is taken for the remains of a stopped run.
// A share that passes no file locks between machines leaves only this age to tell a running export
// from a stopped one, and an export of a large unit over a slow share runs for minutes: QLockFile's
// 30 seconds would let a second workstation take the turn in the middle of it. A turn of this
// machine whose process is gone is taken at once whatever its age.
inline constexpr int kPackageTurnStaleMs = 15 * 60 * 1000;

// The package in `folder`. Refuses ("数据设置错误！", field edtpath) unless the folder holds
// 200100 with the cover table and the three card tables. An export that was killed while it
// replaced the card tables is undone first, so the package is read whole as it was before it, and
// the turn it held is removed when no live export holds it.
PackageFolder OpenPackageFolder(const QString &folder);

// A unit's report in the package, as the import offers it.
struct PackageUnit {
    QString entry;      // "00000、第一中学": its place in the list, five digits, and its name
    QString mainCode;   // p_maincode, trimmed: the key of its rows in the card tables
    QString name;       // b2, trimmed
};

// The reports of the cover table in file order, without the overlay summaries (report type "7")
// and the rows marked deleted. Throws office::OfficeError naming the table when it cannot be read.
QList<PackageUnit> PackageUnits(const PackageFolder &folder);

// The rows a card table holds under a key (the rows marked deleted left out).
struct ExistingRows {
    QString table;
    int rows = 0;
};

// The card tables that already hold rows under `mainCode` (trimmed compare), with their counts;
// tables without any are left out. Throws office::OfficeError naming the table.
QList<ExistingRows> RowsUnderKey(const PackageFolder &folder, const QString &mainCode);

}  // namespace quorin::verifypackages
