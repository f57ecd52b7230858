#include "verifypackages/logic/PackageFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include "core/data/Refusal.h"
#include "office/DbfReader.h"
#include "office/FileReplace.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

namespace {

const QString kDataFolder = u"200100"_s;

// The entry of `dir` named `name` in any case; empty when there is none.
QString entryInAnyCase(const QDir &dir, const QString &name, QDir::Filters filters)
{
    const QStringList entries = dir.entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// The column of the reader named `name` in any case; -1 when the table has none.
int columnOf(const QList<office::DbfField> &fields, const QString &name)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString textAt(const QVariantList &record, int column)
{
    return column >= 0 && column < record.size() ? record[column].toString().trimmed() : QString();
}

}  // namespace

QString PackageFolder::exportTurnPath() const
{
    return QDir(data).filePath(u"quorin_export.lock"_s);
}

QString PackageFolder::tablePath(const QString &table) const
{
    const QString file = table + u".dbf"_s;
    const QString found = entryInAnyCase(QDir(data), file, QDir::Files);
    return found.isEmpty() ? QDir(data).filePath(file.toLower()) : found;
}

PackageFolder OpenPackageFolder(const QString &folder)
{
    const auto refuse = [] { throw Refusal(u"数据设置错误！"_s, u"edtpath"_s); };
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        refuse();
    PackageFolder package{folder, entryInAnyCase(QDir(folder), kDataFolder, QDir::Dirs)};
    if (package.data.isEmpty())
        refuse();
    // an export killed while it moved its tables in is undone before the tables are read
    office::RecoverReplacements(package.data);
    // and the turn it held goes once no live export holds it: taken and given back (a turn of this
    // machine whose process is gone, or one older than any export runs)
    if (QFileInfo::exists(package.exportTurnPath())) {
        QLockFile turn(package.exportTurnPath());
        turn.setStaleLockTime(kPackageTurnStaleMs);
        if (turn.tryLock(0))
            turn.unlock();
    }
    for (const char *table : {kUnitTable, kEquipmentTable, kVehicleTable, kBuildingTable})
        if (!QFileInfo(package.tablePath(QString::fromLatin1(table))).isFile())
            refuse();
    return package;
}

QList<PackageUnit> PackageUnits(const PackageFolder &folder)
{
    const office::DbfReader table(folder.tablePath(QString::fromLatin1(kUnitTable)));
    const QList<office::DbfField> fields = table.fields();
    const int code = columnOf(fields, u"p_maincode"_s);
    const int name = columnOf(fields, u"b2"_s);
    const int type = columnOf(fields, u"bblx"_s);
    QList<PackageUnit> units;
    for (const QVariantList &record : table.records()) {
        if (textAt(record, type) == u"7"_s)
            continue;   // an overlay summary is no unit's own report
        const QString unitName = textAt(record, name);
        units << PackageUnit{QString::number(units.size()).rightJustified(5, u'0') + u"、"_s + unitName,
                             textAt(record, code), unitName};
    }
    return units;
}

QList<ExistingRows> RowsUnderKey(const PackageFolder &folder, const QString &mainCode)
{
    const QString key = mainCode.trimmed();
    QList<ExistingRows> found;
    for (const char *name : {kEquipmentTable, kVehicleTable, kBuildingTable}) {
        const QString tableName = QString::fromLatin1(name);
        const office::DbfReader table(folder.tablePath(tableName));
        const int code = columnOf(table.fields(), u"p_maincode"_s);
        int rows = 0;
        for (const QVariantList &record : table.records())
            rows += textAt(record, code) == key ? 1 : 0;
        if (rows > 0)
            found << ExistingRows{tableName, rows};
    }
    return found;
}

}  // namespace quorin::verifypackages
