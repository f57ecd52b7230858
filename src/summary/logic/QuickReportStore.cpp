/*
 * Declares the quick-report store's tables once and serves both its readers and its writers. That
 * one declaration creates the tables of a new file, gives the columns a file found in the folder
 * is checked against, orders the values copied from it and decides which table and column names a
 * caller may use. A writer passes through fixed stages: names checked, folder checked, lock taken,
 * temporary file filled and committed, connection closed, file replaced. An exception at a stage
 * before the replacing leaves the shared file as it was.
 */
#include "summary/logic/QuickReportStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlQuery>
#include <QTemporaryFile>

#include "core/data/ForeignSqlite.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "core/util/ReadBudget.h"
#include "office/OfficeError.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// The store's tables, declared once here for every writer.
const db::SchemaRegistry &StoreSchema()
{
    static const db::SchemaRegistry schema = [] {
        db::SchemaRegistry r;
        r.table(QString::fromLatin1(kQuickReportLandTable),
                u"id:id, gdname:v200, groundadd:v200, ifcq:v10, groundcard:v100, bulidhouse:f, usearea:f, proportion:f,"
                u"ifinput:v10, groundcost:f, remark:v200, comid:v50, bzdw:v200, updwdm:v50, type:v20, bddata:v20,"
                u"nd:v10, jd:v20"_s,
                u"quickreport"_s);
        r.table(QString::fromLatin1(kQuickReportChangeTable),
                u"id:id, sj:v20, type:v20, classify:v20, code:v50, name:v200, classifyno:v50, specify:v200, num:f,"
                u"oldtotal:f, newtotal:f, total:f, memo:t, dwbm:v50, dwname:v200, updwdm:v50, nd:v10, jd:v20"_s,
                u"quickreport"_s);
        // the three detail sheets a unit hands over for its quarter: the basic-situation table,
        // the increase detail account and the disposal detail account
        QString basic = u"id:id, biao:v100, bumen:v200, tb_date:v20"_s;
        // Each name of the value list becomes a column of type f, as gtzcbd turns into gtzcbd:f.
        // Adding or renaming one therefore changes the schema that files already in use are
        // checked against.
        for (const QString &c : QuickReportBasicValueColumns())
            basic += u", "_s + c + u":f"_s;
        r.table(QString::fromLatin1(kQuickReportBasicTable),
                basic + u", dwbm:v50, dwname:v200, updwdm:v50, nd:v10, jd:v20"_s, u"quickreport"_s);
        r.table(QString::fromLatin1(kQuickReportIncreaseTable),
                u"id:id, lb:v20, classify:v100, code:v50, name:v250, num:i, total:f, djdate:v20, office:v100,"
                u"specify:v200, abstract:v200, dwbm:v50, dwname:v200, updwdm:v50, nd:v10, jd:v20, bz:v50"_s,
                u"quickreport"_s);
        r.table(QString::fromLatin1(kQuickReportDisposalTable),
                u"id:id, classifyno:v50, aclassifyno:v50, aname:v250, abuydate:v20, nuseyear:i, nnum:f, nprice:f,"
                u"astyle:v50, adepartment:v200, acivil:v200, aremark:v250, dwbm:v50, dwname:v200, updwdm:v50,"
                u"nd:v10, jd:v20"_s,
                u"quickreport"_s);
        return r;
    }();
    return schema;
}

}  // namespace

QStringList QuickReportBasicValueColumns()
{
    QStringList columns{u"gtzcbd"_s, u"bd2"_s, u"bd3"_s, u"bd4"_s, u"bd5"_s, u"bd6"_s, u"gtzcfl"_s,
                        u"fl9"_s,    u"fl10"_s, u"fl11"_s};
    // This gives fl14 to fl30. The numbers leave gaps between the groups, and cl65 comes after
    // zysl instead of after cl64, so sorting cannot rebuild this order.
    for (int i = 14; i <= 30; ++i)
        columns << u"fl%1"_s.arg(i);
    columns << u"fw"_s;
    for (int i = 35; i <= 38; ++i)
        columns << u"fw%1"_s.arg(i);
    columns << u"twgl"_s;
    for (int i = 40; i <= 45; ++i)
        columns << u"tw%1"_s.arg(i);
    columns << u"wfmj"_s;
    for (int i = 47; i <= 51; ++i)
        columns << u"wf%1"_s.arg(i);
    columns << u"fg"_s << u"twcl"_s;
    for (int i = 61; i <= 64; ++i)
        columns << u"cl%1"_s.arg(i);
    columns << u"bs"_s;
    for (int i = 1; i <= 5; ++i)
        columns << u"b%1"_s.arg(i);
    columns << u"ss"_s << u"zysl"_s << u"cl65"_s << u"fwkz"_s;
    for (int i : {70, 71, 72, 74, 75, 76, 78, 79, 80, 82, 83, 85, 86, 87})
        columns << u"kz%1"_s.arg(i);
    return columns;
}

QStringList QuickReportStoreColumns(const QString &table)
{
    QStringList names;
    if (const db::TableDef *def = StoreSchema().find(table))
        for (const db::ColumnDef &c : def->columns)
            names << c.name;
    return names;
}

QStringList QuickReportQuarterTexts()
{
    return {u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
}

// Only the first four characters count, and they must form a number: "2009年" gives "2009", while
// "209年" is already four characters long and fails the number test. The quarter has to equal one
// of the four texts exactly, with no trimming.
QString CheckedQuickReportYear(const QString &yearText, const QString &quarter)
{
    const QString year = yearText.trimmed().left(4);
    bool isYear = false;
    year.toInt(&isYear);
    if (year.size() != 4 || !isYear)
        throw Refusal(u"请选择年度！"_s, u"nd"_s);
    if (!QuickReportQuarterTexts().contains(quarter))
        throw Refusal(u"请选择季度！"_s, u"jd"_s);
    return year;
}

QString QuickReportFolder()
{
    const QString folder = ReadIniStr({}, u"快报"_s, u"国资年报目录"_s).trimmed();
    return folder.isEmpty() ? u"F:\\国资年报"_s : folder;
}

QString QuickReportStoreFile(const QString &folder)
{
    return QDir(folder).filePath(u"国资快报.db"_s);
}

namespace {

void RequireStoreFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw Refusal(u"快报数据目录不存在：%1"_s.arg(QDir::toNativeSeparators(folder)));
}

// The store's tables and their columns, as the check of a store found in the folder wants them.
QHash<QString, QStringList> StoreTables(QStringList *order)
{
    QHash<QString, QStringList> tables;
    for (const db::TableDef &t : StoreSchema().tables()) {
        QStringList columns;
        for (const db::ColumnDef &c : t.columns)
            columns << c.name;
        tables.insert(t.name, columns);
        *order << t.name;
    }
    return tables;
}

// Every row of the tables the store found holds, copied into our own file, value by value within
// the budget of a file from elsewhere.
void CopyStoreRows(const ForeignSqlite &found, const QStringList &tables, const db::Database &copy)
{
    // One budget serves all the tables, so its limits apply to the file as a whole and not to each
    // table anew.
    ReadBudget budget(found.path());
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    for (const QString &table : tables) {
        // The same list names the columns of the select and of the insert, so values match by
        // position whatever order the found file declares them in.
        const QStringList columns = QuickReportStoreColumns(table);
        found.read([&] {
            db::BatchInsert insert = copy.batchInsert(table, columns);
            QSqlQuery rows = found.db().exec(u"select "_s + columns.join(u", "_s) + u" from "_s + table);
            QVariantList values;
            while (rows.next()) {
                budget.addElements();
                values.clear();
                for (int i = 0; i < columns.size(); ++i) {
                    const QVariant v = rows.value(i);
                    // Only texts and blobs are charged by size, a text at two bytes for each
                    // UTF-16 unit: ten plain characters cost 20, a blob of ten bytes costs 10.
                    // Numbers count only through their row.
                    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
                        budget.addBytesProduced(v.typeId() == QMetaType::QString ? v.toString().size() * 2
                                                                                 : v.toByteArray().size());
                    values << v;
                }
                insert.add(values);
            }
            insert.finish();
        });
    }
}

}  // namespace

std::unique_ptr<ForeignSqlite> OpenQuickReportStore(const QString &folder)
{
    RequireStoreFolder(folder);
    auto store = std::make_unique<ForeignSqlite>(QuickReportStoreFile(folder));
    QStringList order;
    store->checkTables(StoreTables(&order), order);
    return store;
}

int ReplaceQuickReportRows(const QString &folder, const QuickReportRows &rows)
{
    // Table and column names are joined into the SQL text, where no bound value can stand, so only
    // names the schema declares get through. Columns may arrive in capitals and are lowered for
    // the lookup.
    const db::TableDef *table = StoreSchema().find(rows.table);
    if (!table || !table->column(rows.unitColumn))
        throw db::DbError(u"快报数据表未知：%1"_s.arg(rows.table));
    for (const QString &c : rows.columns)
        if (!table->column(c.toLower()))
            throw db::DbError(u"快报数据表%1没有字段%2"_s.arg(rows.table, c));
    RequireStoreFolder(folder);
    const QString file = QuickReportStoreFile(folder);

    // One writer at a time: each copies the store as the other left it.
    QLockFile lock(file + u".lock"_s);
    lock.setStaleLockTime(5 * 60 * 1000);   // a writer's lock left by a crash, also from another machine
    // The lock is released by its destructor when the function returns, after the replacing, so
    // the next writer copies a store that already holds these rows.
    if (!lock.tryLock(db::ConnectionConfig::kDefaultLockWaitMs))
        throw Refusal(u"快报数据正被其他工作站使用，等待超时，请稍后再试：%1"_s.arg(QDir::toNativeSeparators(file)));

    // The new store is a file of our own beside the old one, which is only read.
    QTemporaryFile temporary(file + u".XXXXXX"_s);
    // The name template lies in the store's folder, so a folder without write access is found
    // here, before any row is copied.
    if (!temporary.open())
        throw Refusal(u"无法在快报数据目录中写入文件：%1"_s.arg(QDir::toNativeSeparators(folder)));
    // The file and its name outlive close(); the destructor removes the file on every early exit.
    temporary.close();
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = temporary.fileName();
    db::Database copy = db::Database::open(config);
    try {
        const QStringList failures = StoreSchema().ensureSchema(copy);
        if (!failures.isEmpty())
            throw db::DbError(failures.join(u"\n"_s));
        db::Transaction tx(copy, db::TransactionStart::Writing);
        if (QFileInfo::exists(file)) {
            const ForeignSqlite found(file);
            QStringList order;
            CopyStoreRows(found, found.checkTables(StoreTables(&order), order), copy);
        }
        // The unit's old rows were copied along with the rest and leave only here, so other units,
        // periods and tables keep theirs.
        copy.execute(u"delete from %1 where %2=? and nd=? and jd=?"_s.arg(table->name, rows.unitColumn),
                     {rows.unit, rows.year, rows.quarter});
        // An empty list is valid: the unit's quarter is then left without rows and the function
        // returns 0.
        if (!rows.rows.isEmpty()) {
            db::BatchInsert insert = copy.batchInsert(table->name, rows.columns);
            for (const QVariantList &r : rows.rows)
                insert.add(r);
            insert.finish();
        }
        tx.commit();
    } catch (...) {
        // Leaving the try block has already ended the transaction; the connection closes before
        // the temporary file is deleted under it.
        copy.close();
        throw;
    }
    copy.close();
    // QTemporaryFile creates its file for the owner alone, so without this step other accounts
    // could lose access to the shared store. A first store gets read and write for the owner and
    // read for the rest.
    QFile::setPermissions(temporary.fileName(), QFileInfo::exists(file) ? QFile::permissions(file)
                                                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!office::replaceFileWith(temporary.fileName(), file))
        throw Refusal(u"无法替换快报数据文件：%1"_s.arg(QDir::toNativeSeparators(file)));
    return int(rows.rows.size());
}

}  // namespace quorin::summary
