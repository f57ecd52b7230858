/*
 * Loads Paradox files into database tables and checks what the tables hold afterwards. The tables
 * have to be created before loading, as a table that does not exist is an error. The first test
 * takes one table through a good load and then several refused ones, counting its rows after the
 * refused files to show that the three loaded rows are still there. The second loads a folder of
 * dictionaries, of which some are missing.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "TestDb.h"
#include "core/db/Database.h"
#include "office/ParadoxTable.h"

using namespace quorin;
using namespace quorin::office;
using quorin::test::randomBytes;
using quorin::test::writeBytes;

TEST(ParadoxLoad, LoadReplacesTheRowsOfTheTableWithTheColumnsBothHave)
{
    test::TestDatabase t;
    const db::Database &db = t.db();
    // The names match without regard to case (RwID fills rwid). The file's Levels and Amount have
    // no column here and are passed over, while note has no field in the file.
    db.execRaw(QStringLiteral("create table jc_assetcatalog (rwid integer, stdcode varchar(50), stdname varchar(100), "
                              "price float, buydate varchar(10), inuse integer, note varchar(20))"));
    // This row is not in the file: the load must remove it, leaving 3 rows and not 4.
    db.execute(QStringLiteral("insert into jc_assetcatalog (rwid, stdcode, note) values (99, 'old', 'gone')"));
    const QString path = QDir(t.dir()).filePath(QStringLiteral("JC_AssetCatalog.DB"));
    test::sampleCatalogue().write(path);

    EXPECT_EQ(loadParadoxIntoTable(db, path, QStringLiteral("JC_AssetCatalog")), 3);
    const QList<QVariantMap> rows = db.rows(QStringLiteral("select * from jc_assetcatalog order by rwid"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(QStringLiteral("stdname")).toString(), QStringLiteral("土地"));
    EXPECT_EQ(rows[0].value(QStringLiteral("buydate")).toString(), QStringLiteral("2024-03-15"));   // ISO text
    EXPECT_EQ(rows[0].value(QStringLiteral("inuse")).toInt(), 1);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("price")).toDouble(), 1.5);
    EXPECT_TRUE(rows[0].value(QStringLiteral("note")).isNull());   // not in the file
    EXPECT_TRUE(rows[2].value(QStringLiteral("stdname")).isNull());

    // a damaged file leaves the table as it was
    const QString broken = QDir(t.dir()).filePath(QStringLiteral("broken.DB"));
    writeBytes(broken, randomBytes(3000));
    EXPECT_THROW(loadParadoxIntoTable(db, broken, QStringLiteral("jc_assetcatalog")), OfficeError);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from jc_assetcatalog")).toInt(), 3);

    // a file without one column of the table is refused rather than emptying it
    ParadoxTable other;
    // The file itself is sound, so this refusal comes from comparing its columns with the table's.
    other.fields = {{QStringLiteral("something"), ParadoxType::Long, 0}};
    other.rows = {{1}};
    const QString foreign = QDir(t.dir()).filePath(QStringLiteral("foreign.DB"));
    other.write(foreign);
    EXPECT_THROW(loadParadoxIntoTable(db, foreign, QStringLiteral("jc_assetcatalog")), OfficeError);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from jc_assetcatalog")).toInt(), 3);

    // names that are neither declared nor present never reach SQL
    EXPECT_THROW(loadParadoxIntoTable(db, path, QStringLiteral("no_such_table")), db::DbError);
    // DbError and not OfficeError: the file at path is good, and it is the table name that fails.
    EXPECT_THROW(loadParadoxIntoTable(db, path, QStringLiteral("jc_assetcatalog; drop table x")), db::DbError);
}

TEST(ParadoxLoad, StartupDictionariesLoadEachTableAndReportTheMissing)
{
    test::TestDatabase t;
    const db::Database &db = t.db();
    // Two tables are made and two files written to match; the other dictionaries have neither.
    db.execRaw(QStringLiteral("create table jc_industrysort (rwid integer, stdcode varchar(50), stdname varchar(100))"));
    db.execRaw(QStringLiteral("create table dict_tb_hxjq (f_jqtablename varchar(50), f_jqfieldname varchar(50), "
                              "f_sheetid varchar(50), f_colnum integer, f_rownum integer)"));
    ParadoxTable industries;
    industries.fields = {{QStringLiteral("RwID"), ParadoxType::Long, 0}, {QStringLiteral("StdName"), ParadoxType::Alpha, 40}};
    industries.rows = {{1, QStringLiteral("教育")}, {2, QStringLiteral("卫生")}};
    industries.write(QDir(t.dir()).filePath(QStringLiteral("JC_IndustrySort.db")));   // extension in lower case
    ParadoxTable positions;
    positions.fields = {{QStringLiteral("F_JQTABLENAME"), ParadoxType::Alpha, 20}, {QStringLiteral("f_COLNUM"), ParadoxType::Long, 0}};
    positions.rows = {{QStringLiteral("zcgl_tb74"), 3}};
    positions.write(QDir(t.dir()).filePath(QStringLiteral("dict_TB_HxJQ.DB")));

    // Missing files come back as a list of messages, not as an exception, so the dictionaries that
    // are present still load in the same call.
    const QStringList failures = loadStartupDictionaries(db, t.dir());
    EXPECT_EQ(failures, (QStringList{QStringLiteral("找不到文件：JC_AssetCatalog.DB"), QStringLiteral("找不到文件：JC_FinancesAttach.DB")}));
    EXPECT_EQ(db.scalar(QStringLiteral("select stdname from jc_industrysort where rwid = 2")).toString(), QStringLiteral("卫生"));
    EXPECT_EQ(db.scalar(QStringLiteral("select f_colnum from dict_tb_hxjq")).toInt(), 3);
}
