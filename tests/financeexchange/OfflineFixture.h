#pragma once
// Offline finance packages for the tests: task files written as the finance software writes them
// (GBK, CR LF), zipped into a package, and records filled by column name.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "financeexchange/logic/TaskColumns.h"
#include "financeexchange/logic/TaskRecords.h"

namespace quorin::financeexchange::test {

// One table of a package: its member name ("sys_orgunit.data", "sub/x.data"), header and records.
struct PackageTable {
    QString member;
    QStringList columns;
    QList<QStringList> records;
    LineStyle style = LineStyle::Grid;
};

// Writes the tables as task files and zips them into "<dir>/<name>"; returns the archive's path.
// A member given as raw bytes (`extra`: member -> bytes) goes in as it stands.
QString MakeOfflinePackage(const QString &dir, const QList<PackageTable> &tables,
                           const QHash<QString, QByteArray> &extra = {}, const QString &name = QStringLiteral("package.dzp"));

// A record of the task's template, the named values set and every other column empty.
QStringList TaskRecord(TaskKind kind, const QHash<QString, QString> &values);
// The table of a task from records made by TaskRecord.
PackageTable TaskTable(const QString &member, TaskKind kind, const QList<QHash<QString, QString>> &records);

}  // namespace quorin::financeexchange::test
