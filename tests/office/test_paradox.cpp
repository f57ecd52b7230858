/*
 * Checks ParadoxTable both ways: tables go out through write() and come back through read(),
 * compared by column names, field types and rows. The tests of damaged input cut or patch a good
 * file, or use random bytes, and expect OfficeError when the result is read. The tests of refused
 * writes also look at the folder afterwards, since a table that cannot be stored must leave no new
 * file and must not touch an older one. The password test makes its file with pxlib itself.
 */
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "office/ParadoxTable.h"

extern "C" {
#include <paradox.h>
}

using namespace quorin;
using namespace quorin::office;
using quorin::test::randomBytes;
using quorin::test::readBytes;
using quorin::test::truncatedCopy;
using quorin::test::writeBytes;

TEST(Paradox, WrittenTableReadsBackWithGbkTextNumbersAndDates)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("JC_AssetCatalog.DB"));
    test::sampleCatalogue().write(path);
    // code page 936 in the header (pxlib would leave 1252), at offset 0x6A of a Paradox 4+ header
    EXPECT_EQ(qFromLittleEndian<quint16>(readBytes(path).constData() + 0x6A), 936);

    const ParadoxTable t = ParadoxTable::read(path);
    EXPECT_EQ(t.columnNames(), (QStringList{QStringLiteral("RwID"), QStringLiteral("StdCode"), QStringLiteral("StdName"),
                                            QStringLiteral("Price"), QStringLiteral("Levels"), QStringLiteral("BuyDate"),
                                            QStringLiteral("InUse"), QStringLiteral("Amount")}));
    EXPECT_EQ(t.fields[2].type, ParadoxType::Alpha);
    EXPECT_EQ(t.fields[2].length, 20);
    // An empty cell comes back as an invalid QVariant, kept apart from zero and false: the second
    // row ends in false and 0.0 where the third has QVariant().
    ASSERT_EQ(t.rows.size(), 3);
    EXPECT_EQ(t.rows[0], (QVariantList{1, QStringLiteral("01"), QStringLiteral("土地"), 1.5, -1, QDate(2024, 3, 15), true, 100.25}));
    // The name's ten characters take two GBK bytes apiece and fill the 20-byte field to its last
    // byte.
    EXPECT_EQ(t.rows[1], (QVariantList{2, QStringLiteral("0101"), QStringLiteral("房屋及构筑物类资产的"), QVariant(), 2,
                                       QDate(1999, 12, 31), false, 0.0}));
    EXPECT_EQ(t.rows[2], (QVariantList{3, QStringLiteral("02"), QVariant(), 0.0, QVariant(), QVariant(), QVariant(), QVariant()}));
}

TEST(Paradox, WriterRefusesWhatItCannotStore)
{
    QTemporaryDir dir;
    ParadoxTable t;
    t.fields = {{QStringLiteral("n"), ParadoxType::Short, 0}};
    // A short field is a signed 16-bit number, at most 32767, so 40000 does not fit.
    t.rows = {{40000}};
    try {
        t.write(dir.filePath(QStringLiteral("short.db")));
        ADD_FAILURE() << "40000 was written into a short field";
    } catch (const OfficeError &e) {   // the refusal names the file as well as the field
        EXPECT_EQ(e.message(), QStringLiteral("无法保存文件：short.db（数值超出短整型字段n的范围：40000）"));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("short.db"))));
    t.fields = {{QStringLiteral("memo"), ParadoxType::Blob, 10}};
    EXPECT_THROW(t.write(dir.filePath(QStringLiteral("blob.db"))), OfficeError);
    t.fields = {{QStringLiteral("a"), ParadoxType::Alpha, 0}};
    EXPECT_THROW(t.write(dir.filePath(QStringLiteral("alpha.db"))), OfficeError);
}

TEST(Paradox, DamagedFilesAreRefusedWithTheirName)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.db"));
    test::sampleCatalogue().write(good);
    truncatedCopy(good, dir.filePath(QStringLiteral("截断.db")), QFileInfo(good).size() - 1024);
    // 100 bytes end inside the 0x78-byte (120) header, so not even the field list is reached.
    truncatedCopy(good, dir.filePath(QStringLiteral("header.db")), 100);
    writeBytes(dir.filePath(QStringLiteral("random.db")), randomBytes(4096));
    for (const QString &file : {QStringLiteral("截断.db"), QStringLiteral("header.db"), QStringLiteral("random.db")}) {
        try {
            ParadoxTable::read(dir.filePath(file));
            ADD_FAILURE() << "accepted " << file.toStdString();
        } catch (const OfficeError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("文件已损坏或不是有效的Paradox文件：%1").arg(file));
        }
    }
}

TEST(Paradox, BlockChainsThatLoopAreRefusedInsteadOfHanging)
{
    QTemporaryDir dir;
    ParadoxTable t;
    t.fields = {{QStringLiteral("名称"), ParadoxType::Alpha, 10}, {QStringLiteral("n"), ParadoxType::Number, 0},
                {QStringLiteral("d"), ParadoxType::Date, 0}};
    // A record takes 10 + 8 + 4 = 22 bytes, so a 2048-byte block holds 92 of them and 200 rows
    // spill into a third.
    for (int i = 0; i < 200; ++i)   // three data blocks
        t.rows << QVariantList{QStringLiteral("名%1").arg(i), i * 1.5, QDate(2020, 1, 1).addDays(i)};
    const QString good = dir.filePath(QStringLiteral("good.db"));
    t.write(good);
    // The untouched file has to read in full first, so that the refusals below can be put down to
    // the patched bytes.
    ASSERT_EQ(ParadoxTable::read(good).rows.size(), 200);

    // block 2 names itself as the next block
    QByteArray looped = readBytes(good);
    const int headerSize = qFromLittleEndian<quint16>(looped.constData() + 2);
    // The header's own size is stored at offset 2 and the blocks follow it, so block 2 starts 2048
    // bytes after the header; its first two bytes hold the number of the next block.
    qToLittleEndian<quint16>(2, looped.data() + headerSize + 2048);
    writeBytes(dir.filePath(QStringLiteral("looped.db")), looped);
    // a damaged encryption key: pxlib decrypts the chain into a cycle and would never return
    QByteArray badKey = readBytes(good);
    badKey[0x5C] = char(0x6D);
    writeBytes(dir.filePath(QStringLiteral("badkey.db")), badKey);
    for (const QString &file : {QStringLiteral("looped.db"), QStringLiteral("badkey.db")})
        EXPECT_THROW(ParadoxTable::read(dir.filePath(file)), OfficeError) << file.toStdString();
}

TEST(Paradox, PasswordProtectedTableIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("protected.db"));
    pxdoc_t *px = PX_new();
    // The field array and its name come from the document's own allocator because pxlib keeps them
    // and frees them with the document.
    auto *fields = static_cast<pxfield_t *>(px->malloc(px, sizeof(pxfield_t), "fields"));
    fields[0] = pxfield_t{PX_strdup(px, "code"), pxfAlpha, 10, 0};
    ASSERT_GE(PX_create_file(px, fields, 1, path.toUtf8().constData(), pxfFileTypNonIndexDB), 0);
    // The password has to be set before the record is put, so that the block holding it is written
    // encrypted.
    PX_set_parameter(px, "password", "markwel42");
    // The rest of the array is zero, which is how an Alpha value shorter than its field is padded;
    // the reader must drop that padding.
    char record[10] = "A001";
    PX_put_record(px, record);
    PX_close(px);
    PX_delete(px);

    // read() is given the path alone: the caller supplies no password.
    const ParadoxTable t = ParadoxTable::read(path);
    EXPECT_EQ(t.rows, (QList<QVariantList>{{QStringLiteral("A001")}}));
}

TEST(Paradox, FailedWriteKeepsTheOlderTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("JC_AssetCatalog.DB"));
    test::sampleCatalogue().write(path);
    const QByteArray before = readBytes(path);

    ParadoxTable t;
    t.fields = {{QStringLiteral("n"), ParadoxType::Short, 0}};
    // Two storable rows come first, so the write fails part of the way through the table and not
    // at its start.
    t.rows = {{1}, {2}, {40000}};   // the third row cannot be stored
    EXPECT_THROW(t.write(path), OfficeError);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(ParadoxTable::read(path).rows.size(), 3);
    // Hidden files are listed too, so a leftover temporary file would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("JC_AssetCatalog.DB")});

    t.rows = {{1}, {2}};
    t.write(path);   // a good write still replaces it
    EXPECT_EQ(ParadoxTable::read(path).rows, (QList<QVariantList>{{1}, {2}}));
}

TEST(Paradox, FieldWhoseLengthDoesNotFitItsTypeIsRefused)
{
    // The field list follows the 0x78-byte header as (type, length) pairs. Price (a Number, 8
    // bytes) claims 2 and StdName (Alpha 20) 26, so the record size still adds up: pxlib reads
    // the table, and the Number reader would take 8 bytes from a 2-byte field.
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.db"));
    test::sampleCatalogue().write(good);
    QByteArray bytes = readBytes(good);
    // Counting fields from 0, Price is number 3 and its length byte lies at 0x78 + 7. The check
    // makes sure the patch hits that byte; the sum stays 20 + 8 = 26 + 2 = 28.
    ASSERT_EQ(bytes[0x78 + 2 * 3 + 1], char(8));
    bytes[0x78 + 2 * 2 + 1] = char(26);
    bytes[0x78 + 2 * 3 + 1] = char(2);
    writeBytes(dir.filePath(QStringLiteral("字段.db")), bytes);
    try {
        ParadoxTable::read(dir.filePath(QStringLiteral("字段.db")));
        ADD_FAILURE() << "a 2-byte Number field was read";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("文件已损坏或不是有效的Paradox文件：字段.db"));
    }
}
