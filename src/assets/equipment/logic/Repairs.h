#pragma once
// The repair records (czxl rows) of one asset, named by its class, code and name. Records are
// added, modified and deleted one at a time; every record of the asset carries the asset's
// repair count (csh) and total cost (total), set again by each write in its transaction. A repair
// number is unique over the whole table, but only a record of the asset itself is ever modified
// or deleted. The card "资产修理情况记录卡" lists the asset's repairs by date.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin::equipment {

struct RepairAsset {
    QString classify;
    QString code;
    QString name;
};

// A repair as the operator types it and as it is read back.
struct RepairEntry {
    QString fixid;     // 修理次号 (digits)
    QString fixdate;   // "yyyy-MM-dd"
    int kind = -1;     // 修理性质: 0 "大", 1 "中", 2 "小"; -1 none (also a stored kind out of range)
    QString fixm;      // 修理费: as typed; read back with two decimals, empty when none is stored
    QString account;
    QString lic1;
    QString sendad;
    QString sendman;
    QString reason;
    QString bz;
};

struct RepairSummary {
    int count = 0;
    double total = 0;
};

struct AssetRepairs {
    QList<RepairEntry> records;   // in the order they were added
    RepairSummary summary;        // as the records carry it (none: 0 and 0)
};

// "共修理了n次  修理总金额为t元".
QString RepairSummaryText(const RepairSummary &summary);

// The asset's records and summary. Throws db::DbError.
AssetRepairs ReadRepairs(const db::Database &db, const RepairAsset &asset);
// The asset's record of this number, if any. Throws db::DbError.
std::optional<RepairEntry> ReadRepair(const db::Database &db, const RepairAsset &asset, const QString &fixid);

// The stored values of a record's typed columns as read for a change, which its modification or
// deletion finds unchanged before it writes (the count and total that every write of the asset
// sets again are left out); none for a record typed rather than picked.
using LoadedRepairRow = std::optional<QVariantMap>;
struct LoadedRepair {
    RepairEntry entry;
    QVariantMap stored;
};
// The asset's record of this number with its stored values, if any. Throws db::DbError.
std::optional<LoadedRepair> LoadRepair(const db::Database &db, const RepairAsset &asset, const QString &fixid);

// Adds the repair to the asset and sets its count and total. Refuses a missing entry (fixid,
// fixfig, account, lic1, sendad, sendman, in that order), a number already used by any asset, a
// cost that is no amount (the store error, field fixm; see core/data/FieldChecks.h; it is stored
// rounded to cents), a
// repair date that is no calendar date (fixdate) and a text longer than its column, all before
// anything is written. A failed write throws db::DbError headed by the store error.
RepairSummary AddRepair(const db::Database &db, const RepairAsset &asset, const RepairEntry &entry);
// Writes the typed values over the asset's record of entry.fixid (the number stays), then sets
// the count and total. Refuses as AddRepair does (the number only when empty or not the asset's),
// and, given the loaded record, when another workstation changed it since it was read
// (assets::msg::changedByOther()).
RepairSummary ModifyRepair(const db::Database &db, const RepairAsset &asset, const RepairEntry &entry,
                           const LoadedRepairRow &loaded = {});
// Refuses when no repair number is chosen: checked before the operator is asked to confirm.
void CheckRepairToDelete(const QString &fixid);
// Deletes the asset's record of this number and sets the count and total of those left; refuses
// when the asset has none of this number, and as a modification does.
RepairSummary DeleteRepair(const db::Database &db, const RepairAsset &asset, const QString &fixid,
                           const LoadedRepairRow &loaded = {});

// "资产修理情况记录卡" of the asset over czxl rows.
report::ReportLayout RepairCardLayout(const RepairAsset &asset);
// The card over the asset's repairs by date; a table that cannot be read prints the header alone.
report::LaidOutDocument RepairCard(const db::Database &db, const RepairAsset &asset);

}  // namespace quorin::equipment
