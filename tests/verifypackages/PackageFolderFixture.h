#pragma once
// A budget-unit verification package folder laid out as the package keeps it: the tables in the
// subfolder 200100 as Visual FoxPro tables (version 0x30, the 263-byte backlink, code page 936),
// the cover table under an upper-case name (FM_0.DBF), the equipment table with a memo column and
// its .fpt beside it. Each table holds the rows given, a row marked deleted among them where the
// test asks; the column widths are ours (the package does not fix them).

#include <QList>
#include <QMap>
#include <QString>

namespace quorin::verifypackages::test {

// One record: its values by column name as text (numbers as figures, dates as ISO or YYYYMMDD);
// a column not named is blank.
struct PackageRecord {
    QMap<QString, QString> values;
    bool deleted = false;
};

struct PackageContents {
    QList<PackageRecord> units;        // fm_0: p_maincode, b2, bblx
    QList<PackageRecord> equipment;    // sbzc_0
    QList<PackageRecord> vehicles;     // gjzc_0
    QList<PackageRecord> buildings;    // fjzc_0
    QString equipmentMemo = QStringLiteral("清查备注");   // the memo of the first equipment record
};

// A package of two units' report rows (1234567890 第一中学 and 123456789H, its selected summary;
// 9876543217 an overlay summary; one deleted unit), one equipment row of another unit
// (5555555550, with the memo) and one deleted equipment row, the vehicle row of two cars
// written off at 90000 and a building row of unit 1234567890.
PackageContents SamplePackage();

// Writes the package into `folder` (made when missing): folder/200100/FM_0.DBF, sbzc_0.dbf with
// sbzc_0.fpt, gjzc_0.dbf, fjzc_0.dbf. Returns the path of the 200100 subfolder.
QString WritePackageFolder(const QString &folder, const PackageContents &contents = SamplePackage());

// The path of a table in the 200100 subfolder as the fixture names it ("fm_0" gives ".../FM_0.DBF").
QString PackageTablePath(const QString &folder, const QString &table);

}  // namespace quorin::verifypackages::test
