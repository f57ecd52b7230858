/*
 * Builds finance packages on disk from tables held in memory. Each table passes through a real
 * TaskFileWriter file in a temporary folder, and the finished bytes are then zipped under the
 * member name. TaskTable and TaskRecord prepare such tables from values given by column name. Any
 * failure throws, so a test can't go on with a half-made package.
 */
#include "OfflineFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

#include "office/ZipFile.h"

namespace quorin::financeexchange::test {

QString MakeOfflinePackage(const QString &dir, const QList<PackageTable> &tables,
                           const QHash<QString, QByteArray> &extra, const QString &name)
{
    QTemporaryDir work;
    const QString archive = QDir(dir).filePath(name);
    office::ZipWriter zip(archive);
    if (!zip.isOpen())
        throw std::runtime_error("cannot create the package");
    int n = 0;
    for (const PackageTable &table : tables) {
        // Scratch files are numbered 1, 2, 3 because a member name such as "sub/x.data" would need
        // a subfolder that the temporary folder lacks.
        const QString path = work.filePath(QString::number(++n));
        {
            // The inner scope destroys the writer before the same file is opened for reading.
            TaskFileWriter writer(path, table.style);
            writer.header(table.columns);
            for (const QStringList &record : table.records)
                writer.record(record);
            writer.commit();
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !zip.add(table.member, file.readAll()))
            throw std::runtime_error("cannot add a table to the package");
    }
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        if (!zip.add(it.key(), it.value()))
            throw std::runtime_error("cannot add a member to the package");
    if (!zip.close())
        throw std::runtime_error("cannot close the package");
    return archive;
}

QStringList TaskRecord(TaskKind kind, const QHash<QString, QString> &values)
{
    const QStringList &columns = TaskColumns(kind);
    QStringList record;
    record.reserve(columns.size());
    for (const QString &column : columns)
        record << values.value(column);
    // The loop above looks up template columns only, so a misspelt key would silently leave its
    // column empty; this check turns it into an error.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!columns.contains(it.key()))
            throw std::logic_error("no such column in the task's template: " + it.key().toStdString());
    return record;
}

PackageTable TaskTable(const QString &member, TaskKind kind, const QList<QHash<QString, QString>> &records)
{
    PackageTable table{member, TaskColumns(kind), {}};
    for (const auto &values : records)
        table.records << TaskRecord(kind, values);
    return table;
}

}  // namespace quorin::financeexchange::test
