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

namespace {

// A dBase III table as the finance packages write it (shapelib, GBK code page).
QString writeDbaseTable(const QString &path)
{
    DBFHandle h = DBFCreateEx(path.toUtf8().constData(), "LDID/122");
    DBFAddField(h, "CODE", FTString, 10, 0);
    DBFAddField(h, "NAME", FTString, 20, 0);
    DBFAddField(h, "QTY", FTInteger, 10, 0);
    DBFAddField(h, "PRICE", FTDouble, 15, 2);
    DBFAddNativeFieldType(h, "BUYDATE", 'D', 8, 0);
    DBFAddNativeFieldType(h, "OK", 'L', 1, 0);
    const auto text = [&](int r, int f, const QString &s) { DBFWriteStringAttribute(h, r, f, ToGbk(s).constData()); };
    text(0, 0, QStringLiteral("0001"));
    text(0, 1, QStringLiteral("办公桌"));
    DBFWriteIntegerAttribute(h, 0, 2, 3);
    DBFWriteDoubleAttribute(h, 0, 3, 1250.5);
    DBFWriteIntegerAttribute(h, 0, 4, 20240315);   // shapelib 1.5 has no date writer
    DBFWriteLogicalAttribute(h, 0, 5, 'T');
    text(1, 0, QStringLiteral("0002"));
    text(1, 1, QStringLiteral("计算机"));
    for (int f = 2; f < 6; ++f)
        DBFWriteNULLAttribute(h, 1, f);
    text(2, 0, QStringLiteral("0003"));
    text(2, 1, QStringLiteral("已删除"));
    DBFWriteLogicalAttribute(h, 2, 5, 'F');
    DBFMarkRecordDeleted(h, 2, 1);
    DBFClose(h);
    return path;
}

// A Visual FoxPro table with the binary types and a memo, laid out by hand (shapelib cannot
// write one): NAME C10, NUM I, PRICE Y, STAMP T, NOTE M, one record.
QString writeFoxProTable(const QString &path, const QString &memoPath)
{
    struct Field { const char *name; char type; int width; };
    const Field fields[] = {{"NAME", 'C', 10}, {"NUM", 'I', 4}, {"PRICE", 'Y', 8}, {"STAMP", 'T', 8}, {"NOTE", 'M', 4}};
    const int headerLength = 32 + 5 * 32 + 1 + 263;
    const int recordLength = 1 + 10 + 4 + 8 + 8 + 4;
    QByteArray table(32, '\0');
    table[0] = char(0x30);
    qToLittleEndian<quint32>(1, table.data() + 4);
    qToLittleEndian<quint16>(headerLength, table.data() + 8);
    qToLittleEndian<quint16>(recordLength, table.data() + 10);
    table[28] = 0x02;          // has a memo file
    table[29] = char(0x7A);    // code page 936
    int offset = 1;
    for (const Field &f : fields) {
        QByteArray d(32, '\0');
        memcpy(d.data(), f.name, strlen(f.name));
        d[11] = f.type;
        qToLittleEndian<quint32>(offset, d.data() + 12);
        d[16] = char(f.width);
        table += d;
        offset += f.width;
    }
    table += '\x0D';
    table += QByteArray(263, '\0');   // the backlink to a database container
    QByteArray record(recordLength, '\0');
    record[0] = ' ';
    const QByteArray name = ToGbk(QStringLiteral("资产")).leftJustified(10, ' ');
    memcpy(record.data() + 1, name.constData(), 10);
    qToLittleEndian<qint32>(42, record.data() + 11);
    qToLittleEndian<qint64>(12345678, record.data() + 15);                      // 1234.5678
    qToLittleEndian<qint32>(qint32(QDate(2024, 3, 15).toJulianDay()), record.data() + 23);
    qToLittleEndian<qint32>(37800000, record.data() + 27);                      // 10:30:00
    qToLittleEndian<qint32>(8, record.data() + 31);                             // memo block 8
    table += record;
    table += '\x1A';
    writeBytes(path, table);

    QByteArray memo(512, '\0');
    qToBigEndian<quint16>(64, memo.data() + 6);   // block size
    const QByteArray note = ToGbk(QStringLiteral("备注文字"));
    QByteArray block(8, '\0');
    qToBigEndian<quint32>(1, block.data());       // 1 = text
    qToBigEndian<quint32>(quint32(note.size()), block.data() + 4);
    memo += block + note;
    writeBytes(memoPath, memo);
    return path;
}

}  // namespace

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
