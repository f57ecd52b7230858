// The enterprise quick-report package import on dBASE files written here: all four replaced; a
// missing file, columns that differ or rows the table refuses leave their table as it was and
// name it, with no "数据导入完成"; no folder set touches nothing; on both engines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <shapefil.h>

#include "DiskFull.h"
#include "EnterpriseReportDb.h"
#include "Refusals.h"
#include "workbench/logic/EnterprisePackage.h"
#include "workbench/logic/EnterpriseReportTables.h"
#include "workbench/logic/EnterpriseSheets.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

using quorin::test::DatabaseContents;
using quorin::test::DiskFull;

// A package file: the table's columns (texts as C, amounts and the level as N), one row per code.
void writePackageFile(const QString &folder, const QString &table, const QStringList &codes, int dropLastColumns = 0)
{
    QStringList columns = table == u"qyfmdm"_s ? EnterpriseCoverColumns() : QStringList{u"sys_zdm"_s};
    if (table != u"qyfmdm"_s)
        for (const QString &cell : EnterpriseSheet(table).cellNames())
            columns << cell.toLower();
    columns = columns.mid(0, columns.size() - dropLastColumns);
    const auto numeric = [&](const QString &c) {
        return c == u"level"_s || (table != u"qyfmdm"_s && c != u"sys_zdm"_s && !(table == u"qyfxzb"_s && c.startsWith(u'c')));
    };
    const QString path = QDir(folder).filePath(PackageFileName(table));
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/122");
    for (const QString &c : columns)
        DBFAddField(h, c.toUpper().toLatin1().constData(), numeric(c) ? FTDouble : FTString, numeric(c) ? 15 : 40,
                    numeric(c) && c != u"level"_s ? 2 : 0);
    QStringEncoder gbk("GBK");
    for (int r = 0; r < codes.size(); ++r)
        for (int f = 0; f < columns.size(); ++f) {
            const QString c = columns.at(f);
            if (c == u"sys_zdm"_s)
                DBFWriteStringAttribute(h, r, f, codes.at(r).toLatin1().constData());
            else if (c == u"dwmc"_s)
                DBFWriteStringAttribute(h, r, f, QByteArray(gbk(u"快报企业"_s + QString::number(r + 1))).constData());
            else if (c == u"sq"_s)
                DBFWriteStringAttribute(h, r, f, "05");
            else if (c == u"level"_s)
                DBFWriteIntegerAttribute(h, r, f, r);
            else if (numeric(c))
                DBFWriteDoubleAttribute(h, r, f, 1.5 + f);
            else
                DBFWriteNULLAttribute(h, r, f);
        }
    DBFClose(h);
}

class EnterprisePackage : public EnterpriseReportDb {
protected:
    void SetUp() override
    {
        seedGroup();
        for (const SheetDefinition &sheet : EnterpriseSheets())
            SaveSheet(db(), sheet, u"400000001030"_s, ZeroFilled(sheet, {}));
        folder = dir() + u"/Qykb"_s;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    void writeAll() const
    {
        writePackageFile(folder, u"qyfmdm"_s, {u"K1"_s, u"K2"_s});
        for (const QString &table : {u"qyqybb"_s, u"qyfxzb"_s, u"qysczb"_s})
            writePackageFile(folder, table, {u"K1"_s});
    }
    QStringList codesOf(const QString &table) const
    {
        QStringList list;
        for (const QVariantMap &row : db().rows(u"select sys_zdm from "_s + table + u" order by sys_zdm"_s))
            list << row.value(u"sys_zdm"_s).toString();
        return list;
    }
    QString folder;
};

TEST_F(EnterprisePackage, AllFourFilesReplaceTheirTablesAndTheInvestmentSheetStays)
{
    writeAll();
    const PackageImport result = ImportEnterprisePackage(db(), folder);
    EXPECT_TRUE(result.complete());
    EXPECT_EQ(result.message(), u"数据导入完成"_s);
    EXPECT_EQ(codesOf(u"qyfmdm"_s), (QStringList{u"K1"_s, u"K2"_s}));
    for (const QString &table : {u"qyqybb"_s, u"qyfxzb"_s, u"qysczb"_s})
        EXPECT_EQ(codesOf(table), QStringList{u"K1"_s}) << table;
    EXPECT_EQ(codesOf(u"qygdzc"_s), QStringList{u"400000001030"_s});
    const QVariantMap cover = db().row(u"select * from qyfmdm where sys_zdm='K2'"_s);
    EXPECT_EQ(cover.value(u"dwmc"_s).toString(), u"快报企业2"_s);
    EXPECT_EQ(cover.value(u"level"_s).toInt(), 1);
    EXPECT_EQ(cover.value(u"sq"_s).toString(), u"05"_s);
    EXPECT_DOUBLE_EQ(db().scalar(u"select a01 from qyqybb"_s).toDouble(), 2.5);
}

TEST_F(EnterprisePackage, AFileThatFailsKeepsItsTableAndIsNamed)
{
    writeAll();
    QFile::remove(QDir(folder).filePath(u"QYFXZB.dbf"_s));
    writePackageFile(folder, u"qysczb"_s, {u"K1"_s}, 1);                 // its last column missing
    writePackageFile(folder, u"qyqybb"_s, {u"K1"_s, u"K1"_s});           // two rows of one code
    const PackageImport result = ImportEnterprisePackage(db(), folder);
    EXPECT_FALSE(result.complete());
    EXPECT_EQ(result.replaced, QStringList{u"QYFMDM"_s});
    ASSERT_EQ(result.failed.size(), 3);
    // the code twice is found as the file is read, named with the file in Chinese
    EXPECT_EQ(result.failed.at(0).first, u"QYQYBB"_s);
    EXPECT_EQ(result.failed.at(0).second, u"文件QYQYBB.dbf第1行与第2行的主代码重复：K1"_s);
    EXPECT_EQ(result.failed.at(1).first, u"QYFXZB"_s);
    EXPECT_EQ(result.failed.at(1).second, u"找不到文件QYFXZB.dbf"_s);
    EXPECT_EQ(result.failed.at(2).first, u"QYSCZB"_s);
    EXPECT_TRUE(result.failed.at(2).second.contains(u"字段与数据表不符"_s));
    EXPECT_FALSE(result.message().contains(u"数据导入完成"_s));
    EXPECT_TRUE(result.message().contains(u"QYFXZB"_s));
    for (const QString &table : {u"qyqybb"_s, u"qyfxzb"_s, u"qysczb"_s})
        EXPECT_EQ(codesOf(table), QStringList{u"400000001030"_s}) << table;
    EXPECT_EQ(codesOf(u"qyfmdm"_s), (QStringList{u"K1"_s, u"K2"_s}));
}

// A received value the field checks refuse (a control character in a name) leaves its table as it
// was, naming table, row and column.
TEST_F(EnterprisePackage, AValueTheFieldChecksRefuseKeepsItsTableAndNamesIt)
{
    writeAll();
    ImportEnterprisePackage(db(), folder);
    db().execute(u"insert into qyfmdm (sys_zdm) values ('STAYS')"_s);
    const QStringList before = codesOf(u"qyfmdm"_s);
    const QString path = QDir(folder).filePath(PackageFileName(u"qyfmdm"_s));
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb+");
    ASSERT_NE(h, nullptr);
    QStringEncoder gbk("GBK");
    DBFWriteStringAttribute(h, 1, DBFGetFieldIndex(h, "DWMC"), QByteArray(gbk(u"快报\x01企业"_s)).constData());
    DBFClose(h);
    const PackageImport result = ImportEnterprisePackage(db(), folder);
    ASSERT_EQ(result.failed.size(), 1);
    EXPECT_EQ(result.failed.at(0).first, u"QYFMDM"_s);
    EXPECT_EQ(result.failed.at(0).second, u"表QYFMDM第2行：dwmc中含有不能保存的控制字符，请删去后重新输入。"_s);
    EXPECT_EQ(codesOf(u"qyfmdm"_s), before);
}

// The disk fills while the last table goes in: the import ends with the one message of a full
// disk, and the tables written before it are not kept either.
TEST_F(EnterprisePackage, AFullDiskLeavesTheDatabaseAsItWas)
{
    writeAll();
    QStringList many;
    for (int i = 1; i <= 400; ++i)
        many << u"K%1"_s.arg(i, 3, 10, QLatin1Char('0'));
    writePackageFile(folder, u"qysczb"_s, many);
    const QStringList before = DatabaseContents(db());
    {
        DiskFull full(db(), u"qysczb"_s);
        try {
            ImportEnterprisePackage(db(), folder);
            ADD_FAILURE() << "imported into a full disk";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.sentence(), db::diskFullText());
            EXPECT_EQ(e.cause(), db::DbError::Cause::Storage);
        }
        EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_EQ(DatabaseContents(db()), before);
    // with room again the same package goes in whole
    EXPECT_TRUE(ImportEnterprisePackage(db(), folder).complete());
    EXPECT_EQ(codesOf(u"qysczb"_s).size(), 400);
}

TEST_F(EnterprisePackage, NoFolderTouchesNothing)
{
    for (const QString &where : {QString(), dir() + u"/nowhere"_s})
        EXPECT_EQ(RefusalOf([&] { ImportEnterprisePackage(db(), where); }).message(),
                  u"国资委企业财务快报软件的数据还未连接上！请先到ODBC创建\"Qykb\"与企业快报数据接口！"_s);
    EXPECT_EQ(count(u"select count(*) from qyfmdm"_s), 6);
    EXPECT_TRUE(SetEnterprisePackageFolder(folder));
    EXPECT_EQ(EnterprisePackageFolder(), folder);
}

}  // namespace

}  // namespace quorin::workbench::test
