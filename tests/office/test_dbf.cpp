#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <shapefil.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "core/util/Gbk.h"
#include "office/DbfReader.h"

using namespace quorin::office;
using quorin::FromGbk;
using quorin::ToGbk;
using quorin::test::randomBytes;
using quorin::test::truncatedCopy;
using quorin::test::writeBytes;
using quorin::test::dbfBytes;
using quorin::test::fptBytes;
using quorin::test::writeDbaseTable;
using quorin::test::writeFoxProTable;


TEST(Dbf, ReadsADbaseTableWithGbkTextNumbersDatesLogicalsAndNulls)
{
    QTemporaryDir dir;
    DbfReader dbf(writeDbaseTable(dir.filePath(QStringLiteral("资产.dbf"))));
    const QList<DbfField> fields = dbf.fields();
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[1].name, QStringLiteral("NAME"));
    EXPECT_EQ(fields[3].type, 'N');
    EXPECT_EQ(fields[3].decimals, 2);
    EXPECT_EQ(fields[4].type, 'D');
    EXPECT_EQ(dbf.recordCount(), 3);

    const QList<QVariantList> rows = dbf.records();   // the deleted record left out
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QVariantList{QStringLiteral("0001"), QStringLiteral("办公桌"), 3LL, 1250.5, QDate(2024, 3, 15), true}));
    EXPECT_EQ(rows[1], (QVariantList{QStringLiteral("0002"), QStringLiteral("计算机"), QVariant(), QVariant(), QVariant(), QVariant()}));
    EXPECT_TRUE(dbf.isDeleted(2));
    EXPECT_EQ(dbf.record(2).value(1), QVariant(QStringLiteral("已删除")));
    EXPECT_EQ(dbf.record(2).value(5), QVariant(false));
    EXPECT_THROW(dbf.record(3), OfficeError);
}

TEST(Dbf, DecodesVisualFoxProBinaryTypesAndMemo)
{
    QTemporaryDir dir;
    DbfReader dbf(writeFoxProTable(dir.filePath(QStringLiteral("凭证.DBF")), dir.filePath(QStringLiteral("凭证.FPT"))));
    ASSERT_EQ(dbf.fields().size(), 5);
    EXPECT_EQ(dbf.fields()[3].type, 'T');
    EXPECT_EQ(dbf.records(), (QList<QVariantList>{{QStringLiteral("资产"), 42LL, 1234.5678,
                                                   QDateTime(QDate(2024, 3, 15), QTime(10, 30)), QStringLiteral("备注文字")}}));
}

TEST(Dbf, DamagedTablesAreRefusedWithTheirName)
{
    QTemporaryDir dir;
    const QString good = writeDbaseTable(dir.filePath(QStringLiteral("good.dbf")));
    truncatedCopy(good, dir.filePath(QStringLiteral("截断.dbf")), QFileInfo(good).size() - 40);
    truncatedCopy(good, dir.filePath(QStringLiteral("header.dbf")), 20);
    writeBytes(dir.filePath(QStringLiteral("random.dbf")), randomBytes(2000));
    for (const QString &file : {QStringLiteral("截断.dbf"), QStringLiteral("header.dbf"), QStringLiteral("random.dbf")}) {
        try {
            DbfReader dbf(dir.filePath(file));
            ADD_FAILURE() << "accepted " << file.toStdString();
        } catch (const OfficeError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("文件已损坏或不是有效的DBF文件：%1").arg(file));
        }
    }
}

TEST(Dbf, MemoBlockNumbersBeyondTheMemoFileAreRefused)
{
    // A dBase table with one memo field kept as digits, and a 512-byte memo file (no memo in it).
    struct Case {
        QByteArray block;   // the digits in the record
        quint16 blockSize;
    };
    const QList<Case> cases{
        {"9223372036854775807", 2},    // the offset overflows: block * 2 wraps below zero
        {"4611686018427387904", 4},    // wraps to exactly 0
        {"1000", 64},                  // simply past the end
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        writeBytes(dir.filePath(QStringLiteral("备注表.dbf")), dbfBytes(0xF5, {{"NOTE", 'M', 20}}, {c.block}));
        writeBytes(dir.filePath(QStringLiteral("备注表.fpt")), fptBytes(c.blockSize));
        try {
            DbfReader(dir.filePath(QStringLiteral("备注表.dbf"))).records();
            ADD_FAILURE() << "accepted block " << c.block.toStdString();
        } catch (const OfficeError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("文件已损坏或不是有效的DBF文件：备注表.dbf"));
        }
    }
}

TEST(Dbf, TableWithMoreCellsThanASheetMayHoldIsRefusedWhole)
{
    // 4,000,001 one-byte records: an 8 MB file that would take about half a gigabyte as values.
    QTemporaryDir dir;
    const QList<QByteArray> records(kMaxSheetCells + 1, QByteArray("1"));
    writeBytes(dir.filePath(QStringLiteral("大表.dbf")), dbfBytes(0x03, {{"FLAG", 'L', 1}}, records));
    DbfReader dbf(dir.filePath(QStringLiteral("大表.dbf")));
    EXPECT_EQ(dbf.record(0), QVariantList{QVariant()});   // single records still read
    try {
        dbf.records();
        ADD_FAILURE() << "all records were read";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("文件中的数据超出可读取的范围（最多2000000个单元格）：大表.dbf"));
    }
}
