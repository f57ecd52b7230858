#pragma once
// The equipment usage and income entries (sbsylr rows), one per equipment number. An entry belongs
// to the unit of its card (card numbers are unique over the table; an entry without a card belongs to
// no unit): every list, search and write takes the unit scope and reaches only the entries of its
// units and those of no unit, never one of a unit outside it. An
// entry is added for a live equipment card, found by a prefix of its class number, number or name;
// entries are found the same way to be modified or deleted. The report "设备使用登记报表" lists the
// scope's entries.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin::equipment {

struct UsageEntry {
    QString classifyno;     // 分类号
    QString fixtureno;      // 设备编号
    QString name;           // 设备名称
    QString startdate;      // 登记时间, "yyyy-MM-dd"
    QString syje;           // 收益金额
    QString usedirection;   // 使用方向
    QString dutyman;        // 负责人
    QString office;         // 使用部门, "code、name"
    QString abstract1;      // 备注
};

// The stored rows of an entry's number as they were read with it, which a modification or deletion
// finds unchanged before it writes; none for an entry that was typed rather than picked from the
// entries found.
using LoadedUsageRows = std::optional<QList<QVariantMap>>;

// An entry found for a change, with the rows of its number as read.
struct FoundUsageEntry {
    UsageEntry entry;
    LoadedUsageRows loaded;
};

// What a search matches the typed prefix against.
enum class UsageKey { ClassNumber, Number, Name };

// The cards not disposed of, of the scope, whose key starts with the prefix, by number (class
// number, number and name only). Throws db::DbError.
QList<UsageEntry> FindUsageCards(const db::Database &db, const UnitScope &scope, UsageKey key, const QString &prefix);
// The entries of the scope whose key starts with the prefix, by number, each with the rows of its
// number as read (loaded). Throws db::DbError.
QList<FoundUsageEntry> FindUsageEntries(const db::Database &db, const UnitScope &scope, UsageKey key, const QString &prefix);

// Refuses an entry without its equipment (class number or name), its department or its amount:
// checked before the operator is asked to confirm, and again by the writers.
void CheckUsageEntry(const UsageEntry &entry);
// The entry as it is written: checked as above, its amount an amount of money ("收益金额不是有效的
// 金额：…"), its date a calendar date (startdate) and its texts within their columns. Refused
// before anything is written.
UsageEntry StorableUsageEntry(const UsageEntry &entry);
// Adds the entry (StorableUsageEntry); refuses a number that already has one and the number of a
// card of a unit outside the scope (UnitScope::outOfScopeText()), as the writers below do too.
void AddUsageEntry(const db::Database &db, const UnitScope &scope, const UsageEntry &entry);
// Writes the entry (StorableUsageEntry) over every entry of its number; with loaded rows, refused
// (assets::msg::changedByOther()) when another workstation added, changed or deleted an entry of
// its number since they were read. Returns the rows of the number as they are now stored, which a
// further change of the same entry compares with.
QList<QVariantMap> ModifyUsageEntry(const db::Database &db, const UnitScope &scope, const UsageEntry &entry,
                                    const LoadedUsageRows &loaded = {});
// Deletes every entry of the entry's number, refused as a modification is.
void DeleteUsageEntry(const db::Database &db, const UnitScope &scope, const UsageEntry &entry,
                      const LoadedUsageRows &loaded = {});

// "设备使用登记报表" over the scope's entries; a table that cannot be read gives the headings alone.
report::LaidOutDocument UsageReport(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::equipment
