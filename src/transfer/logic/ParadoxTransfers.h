#pragma once
// Moving tables between the database and folders of Paradox tables (".db" files): the tables a
// reporting unit delivers in a folder, taken in by its supervising department, and the result
// tables a unit hands in, copied out into a folder.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
namespace office {
class ParadoxTable;
}
}  // namespace quorin

namespace quorin::transfer {

// The file of a table in a folder, "<table>.db" with the name and extension in any case; empty
// when the folder has none.
QString ParadoxFileOf(const QString &folder, const QString &table);

// The rows of a table selected by "select * from <table>" and the condition, as a Paradox table
// with the database table's columns (texts as Alpha of the column's width, at most 255, integers
// as Long, numbers as Number).
office::ParadoxTable TableAsParadox(const db::Database &db, const QString &table, const QString &condition,
                                    const QVariantList &params);

// Appends the rows of a Paradox table to a database table through the columns both have (names
// compared without regard to case; the auto-numbered key is the database's), with the values of
// `fixed` (lower-case column -> value) in place of the file's. Returns the rows appended.
int AppendParadoxRows(const db::Database &db, const QString &table, const office::ParadoxTable &file,
                      const QVariantMap &fixed = {});

// The unit that delivered a folder: the first row of its cover table fmb.db.
struct DeliveredUnit {
    QString code;       // dwdm
    QString name;       // a1
    QString upperCode;  // updwdm
};
// Refused with "你选择的文件路径有误，或上报文件已被破坏!" when the folder holds no readable fmb.db.
DeliveredUnit ReadDeliveredUnit(const QString &folder);

struct ReceiveResult {
    int rows = 0;
    QStringList missing;   // tables the folder did not deliver
};

// Takes in the tables a unit delivered: every file is read first (a damaged one refuses the whole
// receipt), then, in one transaction, the unit's earlier rows are deleted by its code and the
// folder's rows appended with the unit's identity. The folder is only read. Refused with "你选择的
// 上报文件已被破坏或文件信息不全，请重新上报!" for an empty unit code, and for a unit the operator may not
// reach.
ReceiveResult ReceiveDeliveredTables(const db::Database &db, const UnitScope &scope, const QString &folder,
                                     const DeliveredUnit &unit, const std::function<void(const QString &)> &progress = {});

// The report tables a unit hands in: the check box, its caption, the table and the file written.
struct ReportCopy {
    QString box;
    QString caption;
    QString table;
    QString file;
};
QList<ReportCopy> ReportCopies();

// Writes the current unit's rows of each chosen table into its file in the folder, replacing a
// file of that name. Refused when the folder does not exist.
void CopyReportTables(const db::Database &db, const UnitScope &scope, const QString &folder,
                      const QList<ReportCopy> &chosen, const std::function<void(const QString &)> &progress = {});

}  // namespace quorin::transfer
