#pragma once
// "资产分类号修错": the equipment cards' class codes made to fit the inventory package's code table,
// whose finest codes (grade 4) are the only ones the package takes.

#include <QHash>
#include <QString>
#include <QStringList>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

// The package's code table as it is checked when opened.
QHash<QString, QStringList> CodeTables();

struct CodeRepairResult {
    int cards = 0;             // the equipment cards read
    int repaired = 0;          // the cards given a code of the table
    QStringList unrepaired;    // the numbers of the cards left as they were: no code, or none near it
};

// Every equipment card of the scope's units whose class code is no finest code of the table takes
// the first finest code (by code) sharing its first four characters, else its first two; a card
// without a code, or with no such code, is left alone and listed. Each card is changed by its unit
// and number, all in one transaction. Throws db::DbError.
CodeRepairResult RepairClassCodes(const db::Database &main, const db::Database &codes, const UnitScope &scope);

}  // namespace quorin::dalvent
