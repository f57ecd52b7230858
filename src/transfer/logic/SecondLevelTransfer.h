#pragma once
// Handing asset data of second-level units between installations through a folder of Paradox
// tables: the export writes one table file per database table of the chosen groups (every row of
// the unit, or those of one second-level unit), the import reads such a folder back.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::transfer {

enum class AssetGroup { Equipment, Furniture, Buildings, Books, Construction, Other };

// A table of a group: its second-level unit column and the captions shown while it moves.
struct GroupTable {
    QString table;
    QString unitColumn;
    QString exportCaption;       // "全部传出"
    QString exportUnitCaption;   // "指定二级单位"
    QString importCaption;
    // A folder written before the table travelled lacks its file: the import then leaves the
    // table as it is.
    bool mayBeMissing = false;
};

// The group's check-box caption ("设备数据" ...).
QString AssetGroupCaption(AssetGroup group);
// The tables of a group, which the export writes and the import reads, each in a file of its own:
// the tables its register's module describes (SchemaRegistry::describe), the buildings' condition
// records left out and the intangible assets going with the other assets.
QList<GroupTable> GroupTables(AssetGroup group);

// The second-level units (code list "二级部门" of the current unit, in code order).
QStringList SecondLevelUnits(const db::Database &db, const UnitScope &scope);

struct SecondLevelExport {
    QString folder;
    QList<AssetGroup> groups;   // in any order; written in the export's own
    QString unit;               // a second-level unit's name; empty: every row of the unit
    bool oneUnit = false;
    std::function<void(const QString &)> progress;
};
// Writes the files (replacing those of the same name); the files written. Every row keeps its unit
// (dwbm): the unit's rows, and for the database's own unit the rows of no unit yet, written with its
// code. Refused with "请选择要传出二级单位!" in the one-unit mode without a unit, and when the folder
// does not exist.
QStringList ExportSecondLevel(const db::Database &db, const UnitScope &scope, const SecondLevelExport &request);

struct SecondLevelImport {
    QString folder;
    QList<AssetGroup> groups;
    QString unit;               // the second-level unit every imported row is given, in the one-unit mode
    bool oneUnit = false;
    bool deleteFirst = true;    // "传入前删除原有数据"
    bool codeList = true;       // "传入参数表"
    std::function<void(const QString &)> progress;
};
// Reads and checks every file the chosen groups need before it changes anything (a row of a unit
// outside the scope is refused, naming the unit), then in one transaction: the code list's missing
// entries added, the old rows of each group deleted (those of the units the files carry, of the
// second-level unit in the one-unit mode: a second import replaces what the first wrote) and the
// files' rows inserted under their own unit (the current unit for a row of none), each with a new
// vrk_guid. Returns the rows inserted.
int ImportSecondLevel(const db::Database &db, const UnitScope &scope, const SecondLevelImport &request);

}  // namespace quorin::transfer
