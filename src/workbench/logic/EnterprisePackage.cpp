/*
 * Replaces four quick-report tables with the rows of dBASE files from one configured folder.
 * ImportEnterprisePackage first reads every file into memory through ReadPackageFile and only then
 * opens its write transaction, so no table is locked or changed while files are parsed. The list
 * from packageColumns ties the steps together: the same names in the same order decide the header
 * check, the conversion of each value and the columns of the insert. Refusals are collected table
 * by table in PackageImport, whose message() turns them into the text shown.
 */
#include "workbench/logic/EnterprisePackage.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/settings/Settings.h"
#include "core/util/ReadBudget.h"
#include "office/DbfReader.h"
#include "office/OfficeError.h"
#include "workbench/logic/EnterpriseReportTables.h"
#include "workbench/logic/EnterpriseSheets.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

const QString kPackageSection = u"设置"_s;
const QString kPackageKey = u"Qykb"_s;

enum class PackageKind { Text, Amount, Integer };

struct PackageColumn {
    QString name;
    PackageKind kind = PackageKind::Text;
};

// Names come out in lower case because ReadPackageFile lowers the file's field names before it
// compares them. The cover has its own list, in which level is the one integer; the other tables
// take their cells from the sheet definition, with sys_zdm put in front.
QList<PackageColumn> packageColumns(const QString &table)
{
    QList<PackageColumn> columns;
    if (table == u"qyfmdm"_s) {
        for (const QString &c : EnterpriseCoverColumns())
            columns << PackageColumn{c, c == u"level"_s ? PackageKind::Integer : PackageKind::Text};
        return columns;
    }
    const SheetDefinition &sheet = EnterpriseSheet(table);
    columns << PackageColumn{u"sys_zdm"_s, PackageKind::Text};
    for (const report::SheetCell &cell : sheet.cells)
        columns << PackageColumn{cell.name.toLower(),
                                 cell.entry == report::CellEntry::Text ? PackageKind::Text : PackageKind::Amount};
    return columns;
}

// Gives the text for text columns, for the integer parse and for refusal messages. Doubles go
// through SheetNumberText instead of QVariant's own conversion, and a logical field becomes T or
// F.
QString packageText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
        return report::SheetNumberText(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::Bool:
        return v.toBool() ? u"T"_s : u"F"_s;
    default:
        return v.toString();
    }
}

// The file of the table in the folder, whatever the case of its name.
QString packageFileIn(const QString &folder, const QString &table)
{
    // The listing is compared name by name because a direct lookup of QYFMDM.dbf would miss
    // qyfmdm.DBF on a case-sensitive file system. An empty result makes ReadPackageFile refuse the
    // table as missing.
    const QDir dir(folder);
    const QString wanted = PackageFileName(table);
    for (const QString &name : dir.entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

}  // namespace

QString EnterprisePackageFolder()
{
    // Trimmed so that a setting of blanks alone counts as not set.
    return ReadIniStr(QString(), kPackageSection, kPackageKey).trimmed();
}

bool SetEnterprisePackageFolder(const QString &folder)
{
    return WriteIniStr(QString(), kPackageSection, kPackageKey, folder);
}

QString PackageNotConnectedText()
{
    return u"国资委企业财务快报软件的数据还未连接上！请先到ODBC创建\"Qykb\"与企业快报数据接口！"_s;
}

QStringList PackageTables()
{
    return {u"qyfmdm"_s, u"qyqybb"_s, u"qyfxzb"_s, u"qysczb"_s};
}

QString PackageFileName(const QString &table)
{
    return table.toUpper() + u".dbf"_s;
}

QList<QVariantList> ReadPackageFile(const QString &path, const QString &table)
{
    const QString file = QFileInfo(path).fileName();
    // The path is empty when packageFileIn found no match, so the message is built from the
    // table's name and not from the path.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw Refusal(u"找不到文件%1"_s.arg(PackageFileName(table)));
    const QList<PackageColumn> columns = packageColumns(table);
    QStringList names;
    for (const PackageColumn &c : columns)
        names << c.name;
    try {
        const office::DbfReader dbf(path);
        QStringList fields;
        for (const office::DbfField &f : dbf.fields())
            fields << f.name.toLower();
        // Comparing the whole lists checks number, names and order at once, and the loop below
        // relies on it when it pairs field i with column i. For a cover file the refusal tells of
        // 19 fields beginning sys_zdm,dwmc,tbr,ctqh.
        if (fields != names)
            throw Refusal(u"文件%1的字段与数据表不符（应为%2个字段：%3……）"_s.arg(file).arg(names.size()).arg(
                names.mid(0, 4).join(u","_s)));
        QList<QVariantList> rows;
        const QList<QVariantList> records = dbf.records();
        // the table keeps one row per code: a code twice is the file's fault, told as such
        const qsizetype keyAt = names.indexOf(u"sys_zdm"_s);
        QHash<QString, int> rowOfCode;
        for (int r = 0; r < records.size(); ++r) {
            const QVariantList &record = records.at(r);
            QVariantList row;
            for (int i = 0; i < columns.size(); ++i) {
                // value(i) yields an invalid variant beyond the end of a short record, so a
                // missing field is kept as null like an empty one, not turned into zero or blank
                // text.
                const QVariant v = record.value(i);
                if (v.isNull()) {
                    row << QVariant();
                    continue;
                }
                const QString where = u"文件%1第%2行的%3"_s.arg(file).arg(r + 1).arg(columns.at(i).name.toUpper());
                switch (columns.at(i).kind) {
                case PackageKind::Text:
                    row << packageText(v).trimmed();
                    break;
                case PackageKind::Amount: {
                    // A character field is parsed from its text; a value of another type is read
                    // as a double.
                    const AmountReading a = v.typeId() == QMetaType::QString ? ReadAmount(v.toString(), kAnyDecimals)
                                                                            : ReadAmount(v.toDouble(), kAnyDecimals);
                    if (!a.ok())
                        throw Refusal(where + u"不是有效的数字："_s + packageText(v));
                    row << a.value;
                    break;
                }
                case PackageKind::Integer: {
                    bool ok = false;
                    const qlonglong n = packageText(v).trimmed().toLongLong(&ok);
                    // toLongLong clears ok for blank text, a fraction or stray letters, and the
                    // range is tested before the value is taken.
                    if (!ok || n < kIntegerMin || n > kIntegerMax)
                        throw Refusal(where + u"不是有效的整数："_s + packageText(v));
                    row << n;
                    break;
                }
                }
            }
            CheckReceivedRow(table, names, row, {table.toUpper(), r + 1});
            // Rows with a null code skip this test. Text was trimmed above, so codes that differ
            // only in surrounding blanks count as the same.
            if (keyAt >= 0 && !row.at(keyAt).isNull()) {
                const QString code = row.at(keyAt).toString();
                if (rowOfCode.contains(code))
                    throw Refusal(u"文件%1第%2行与第%3行的主代码重复：%4"_s.arg(file).arg(rowOfCode.value(code)).arg(r + 1).arg(code));
                // The row number is kept so that the refusal can name both places, such as rows 3
                // and 7.
                rowOfCode.insert(code, r + 1);
            }
            rows << row;
        }
        return rows;
    } catch (const office::OfficeError &e) {
        // Reader and limit errors become a Refusal because the import's reading loop catches just
        // that type; otherwise one damaged file would stop the other tables too.
        throw Refusal(e.message());
    } catch (const ReadLimitError &e) {
        throw Refusal(e.message());
    }
}

QString PackageImport::message() const
{
    if (complete())
        return u"数据导入完成"_s;
    QStringList lines{u"以下数据表未能导入，原有数据保留："_s};
    for (const auto &[table, why] : failed)
        lines << table + u"："_s + why;
    if (!replaced.isEmpty())
        lines << u"已导入："_s + replaced.join(u"、"_s);
    return lines.join(u"\n"_s);
}

PackageImport ImportEnterprisePackage(const db::Database &db, const QString &folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw Refusal(PackageNotConnectedText());
    PackageImport result;
    QList<QPair<QString, QList<QVariantList>>> read;
    for (const QString &table : PackageTables()) {
        try {
            // A table enters the list only after its whole file has passed; a refused one never
            // reaches the delete below.
            read << qMakePair(table, ReadPackageFile(packageFileIn(folder, table), table));
        } catch (const Refusal &e) {
            result.failed << qMakePair(table.toUpper(), e.message());
        }
    }
    db::Transaction tx(db, db::TransactionStart::Writing);
    for (const auto &[table, rows] : read) {
        QStringList names;
        for (const PackageColumn &c : packageColumns(table))
            names << c.name;
        // each table all or nothing: a table the engine refuses (two covers of one code) keeps its
        // rows, as long as the transaction lives; a failure that ended it (a full disk) ends the
        // import with nothing written
        try {
            // Without this inner transaction a refused insert would leave the table emptied by the
            // delete before it.
            db::Transaction step(db, db::TransactionStart::Writing);
            db.execute(u"delete from "_s + table);
            db::BatchInsert batch = db.batchInsert(table, names);
            for (const QVariantList &row : rows)
                batch.add(row);
            batch.finish();
            step.commit();
            result.replaced << table.toUpper();
        } catch (const db::DbError &e) {
            // Rethrowing leaves before tx.commit(), so tables already replaced in this loop are
            // not kept either, and the caller gets the exception in place of a result.
            if (!db.mayPassOver(e))
                throw;
            result.failed << qMakePair(table.toUpper(), u"文件%1的数据不能写入数据表：%2"_s.arg(PackageFileName(table), e.message()));
        }
    }
    // Reached even when every table failed; the caller has to look at the result's failed list.
    tx.commit();
    return result;
}

}  // namespace quorin::workbench
