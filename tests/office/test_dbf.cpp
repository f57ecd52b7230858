/*
 * Reads DBF tables through DbfReader and adds records to them through FoxProAppender, with tables
 * built in a temporary folder by the helpers of OfficeTestFiles.h. On the reading side, sound
 * tables must give typed values, and damaged or oversized ones an OfficeError naming the file. On
 * the writing side, append() only collects rows and commit(), or CommitTogether for several
 * tables, puts them on disk. Those tests therefore compare the file's bytes before and after, and
 * a refusal must leave them as they were. Appended tables are also read back with DbfReader and
 * shapelib.
 */
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <shapefil.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "core/util/Gbk.h"
#include "office/DbfReader.h"
#include "office/FoxProTable.h"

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
using quorin::test::appendableFoxProBytes;
using quorin::test::foxProMemoBytes;
using quorin::test::readBytes;


// Records are numbered as they lie in the file, deleted ones included: recordCount() and record()
// work on that numbering, while records() leaves the deleted ones out. So three records give two
// rows, and record(2) still returns the deleted one.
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
    // The type of the value follows the field: a number field without decimals gives an integer,
    // one with two decimals a double.
    EXPECT_EQ(rows[0], (QVariantList{QStringLiteral("0001"), QStringLiteral("办公桌"), 3LL, 1250.5, QDate(2024, 3, 15), true}));
    // Blank fields come back as null values, not as 0 or false, so a caller can tell "not filled
    // in" from zero.
    EXPECT_EQ(rows[1], (QVariantList{QStringLiteral("0002"), QStringLiteral("计算机"), QVariant(), QVariant(), QVariant(), QVariant()}));
    EXPECT_TRUE(dbf.isDeleted(2));
    EXPECT_EQ(dbf.record(2).value(1), QVariant(QStringLiteral("已删除")));
    EXPECT_EQ(dbf.record(2).value(5), QVariant(false));
    // Three records have the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(dbf.record(3), OfficeError);
}

TEST(Dbf, DecodesVisualFoxProBinaryTypesAndMemo)
{
    QTemporaryDir dir;
    // Only the table's path reaches the reader, which has to find the memo file by itself: same
    // base name, with the extension in capitals here.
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
    // Loses 40 bytes at the end, so the header is whole but promises more than the file holds. The
    // next copy, of 20 bytes, is shorter than the 32-byte fixed header itself.
    truncatedCopy(good, dir.filePath(QStringLiteral("截断.dbf")), QFileInfo(good).size() - 40);
    truncatedCopy(good, dir.filePath(QStringLiteral("header.dbf")), 20);
    writeBytes(dir.filePath(QStringLiteral("random.dbf")), randomBytes(2000));
    for (const QString &file : {QStringLiteral("截断.dbf"), QStringLiteral("header.dbf"), QStringLiteral("random.dbf")}) {
        try {
            // Nothing is read from the table, so the damage must already be noticed when it is
            // opened.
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
    // How the offsets come out in signed 64 bits: 9223372036854775807 * 2 is 2^64 - 2, which wraps
    // to -2; 4611686018427387904 is 2^62, and times 4 it is 2^64, which wraps to 0. The second
    // would pass a check made on the product alone, since 0 lies inside the file, so the block
    // number has to be checked before multiplying. The last is plain: 1000 * 64 = 64,000 in a file
    // of 512 bytes.
    const QList<Case> cases{
        {"9223372036854775807", 2},    // the offset overflows: block * 2 wraps below zero
        {"4611686018427387904", 4},    // wraps to exactly 0
        {"1000", 64},                  // simply past the end
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // Both files are written anew for each case under the same names, so the expected message
        // stays the same.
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
    // One field in each record makes cells and records the same number, here one more than
    // allowed.
    const QList<QByteArray> records(kMaxSheetCells + 1, QByteArray("1"));
    writeBytes(dir.filePath(QStringLiteral("大表.dbf")), dbfBytes(0x03, {{"FLAG", 'L', 1}}, records));
    DbfReader dbf(dir.filePath(QStringLiteral("大表.dbf")));
    // The digit 1 is not a logical value, so the cell reads as null.
    EXPECT_EQ(dbf.record(0), QVariantList{QVariant()});   // single records still read
    try {
        // Refused as a whole: a caller never gets a shortened list that looks complete.
        dbf.records();
        ADD_FAILURE() << "all records were read";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("文件中的数据超出可读取的范围（最多2000000个单元格）：大表.dbf"));
    }
}

namespace {

// Undoes the field's padding on either side, so a right-aligned "1234.50" in a field of 15
// compares without its blanks.
QString shapelibText(DBFHandle h, int record, int field)
{
    return FromGbk(QByteArray(DBFReadStringAttribute(h, record, field))).trimmed();   // copied before the next read
}

}  // namespace

TEST(FoxProAppend, AppendedRecordsKeepHeaderBacklinkAndMemoAndReadBackEverywhere)
{
    // Runs once for a table with the hidden _NullFlags field and once without, as that field
    // changes the record length but must not show among the fields.
    for (const bool nullFlags : {false, true}) {
        QTemporaryDir dir;
        const QString table = dir.filePath(QStringLiteral("sbzc_0.dbf"));
        const QString memo = dir.filePath(QStringLiteral("sbzc_0.fpt"));
        const QByteArray before = appendableFoxProBytes(0, nullFlags);
        writeBytes(table, before);
        writeBytes(memo, foxProMemoBytes());
        // Bytes 8 and 9 of a DBF header hold its length, bytes 10 and 11 that of a record, low
        // byte first. The offsets below are worked out from these two, so they hold for both kinds
        // of table.
        const int headerLength = qFromLittleEndian<quint16>(before.constData() + 8);
        const int recordLength = qFromLittleEndian<quint16>(before.constData() + 10);

        FoxProAppender out(table);
        ASSERT_EQ(out.fields().size(), 6);   // _NullFlags is not given
        EXPECT_EQ(out.fieldIndex(QStringLiteral("price")), 1);
        EXPECT_EQ(out.recordCount(), 2);
        // 电脑A显示器 takes 11 GBK bytes: cut before 器, which would straddle the tenth byte
        out.append({QStringLiteral("电脑A显示器"), 1234.5, 3, QDate(2003, 7, 15), QVariant(), QStringLiteral("忽略")});
        // Values go by position and may be fewer than the fields; the missing ones stay blank.
        // Numbers and dates may also be given as text.
        out.append({QStringLiteral("椅子"), QStringLiteral("-0.001"), 0LL, QStringLiteral("2008-02-29"), QString()});
        out.append({});
        EXPECT_EQ(readBytes(table), before);   // nothing on disk before the commit
        const QDate today(2026, 12, 16);
        // The date is passed in, not taken from the clock, so the header bytes can be checked
        // exactly.
        out.commit(today);

        const QByteArray after = readBytes(table);
        EXPECT_EQ(after.left(1), before.left(1));
        EXPECT_EQ(after.mid(8, headerLength - 8), before.mid(8, headerLength - 8));   // field list and backlink
        // The header keeps the date as three bytes, the year counted from 1900: 0x7e is 126 for
        // 2026, 0x0c is 12, 0x10 is 16.
        EXPECT_EQ(after.mid(1, 3), QByteArray::fromHex("7e0c10"));                  // 2026-12-16
        EXPECT_EQ(qFromLittleEndian<quint32>(after.constData() + 4), 5u);
        EXPECT_EQ(after.mid(headerLength, 2 * recordLength), before.mid(headerLength, 2 * recordLength));
        // Two old records and three new ones, then a single end mark: the old mark must have been
        // overwritten, not left between the records.
        ASSERT_EQ(after.size(), headerLength + 5 * recordLength + 1);
        EXPECT_EQ(after.back(), '\x1A');
        EXPECT_EQ(readBytes(memo), foxProMemoBytes());
        const QByteArray third = after.mid(headerLength + 2 * recordLength, recordLength);
        // The first byte is the deletion flag, a space for a live record. The name takes 9 bytes
        // and one blank to fill its 10, numbers are right-aligned in 15 and 6, and the date is 8
        // digits. The last 8 blanks are the field that was given a null.
        EXPECT_EQ(third.left(1 + 10 + 15 + 6 + 16),
                  " " + ToGbk(QStringLiteral("电脑A显示")) + " " + QByteArray("1234.50").rightJustified(15, ' ')
                      + "     3" + "20030715" + QByteArray(8, ' '));
        EXPECT_EQ(third.mid(1 + 10 + 15 + 6 + 16, 4), QByteArray(4, '\0'));   // memo block 0: none
        const QByteArray fourth = after.mid(headerLength + 3 * recordLength, recordLength);
        // Offset 11 skips the flag and the name. The value -0.001 rounds to zero at two decimals
        // and must be written without a minus sign.
        EXPECT_EQ(fourth.mid(11, 15 + 6 + 8), QByteArray("0.00").rightJustified(15, ' ') + "     0" + "20080229");

        DbfReader ours(table);
        const QList<QVariantList> rows = ours.records();   // the deleted record left out
        ASSERT_EQ(rows.size(), 4);
        // The old record still finds its memo, whose file was not touched.
        EXPECT_EQ(rows[0].value(5), QVariant(QStringLiteral("备注文字")));
        EXPECT_EQ(rows[1], (QVariantList{QStringLiteral("电脑A显示"), 1234.5, 3LL, QDate(2003, 7, 15), QVariant(), QVariant()}));
        EXPECT_EQ(rows[2], (QVariantList{QStringLiteral("椅子"), 0.0, 0LL, QDate(2008, 2, 29), QVariant(), QVariant()}));
        // An empty row gives an empty text but nulls in the other fields.
        EXPECT_EQ(rows[3], (QVariantList{QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));

        // A second, independent reader, so that a mistake shared by our writer and reader would
        // not go unnoticed. It counts deleted records too: index 1 is the deleted one, index 2 the
        // first appended.
        DBFHandle h = DBFOpen(QFile::encodeName(table).constData(), "rb");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(DBFGetRecordCount(h), 5);
        EXPECT_EQ(shapelibText(h, 2, 0), QStringLiteral("电脑A显示"));
        EXPECT_EQ(shapelibText(h, 2, 1), QStringLiteral("1234.50"));
        EXPECT_EQ(shapelibText(h, 3, 3), QStringLiteral("20080229"));
        EXPECT_TRUE(DBFIsRecordDeleted(h, 1));
        EXPECT_FALSE(DBFIsRecordDeleted(h, 4));
        DBFClose(h);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);   // no copy left behind
    }
}

TEST(FoxProAppend, RefusedTablesAndValuesLeaveTheTableAsItWas)
{
    // One way for an append to be refused. damage changes the table before it is opened, row is
    // the record that should be rejected, and meanwhile changes the file between append and
    // commit. Cases leave unused parts empty.
    struct Case {
        const char *what;
        std::function<void(QByteArray &)> damage;
        QVariantList row;
        QString message;
        QString tooWideField;   // non-empty: refused as a value too wide for this field
        std::function<void(QByteArray &)> meanwhile = nullptr;   // another program's write before the commit
    };
    const QString damaged = QStringLiteral("文件已损坏或不是有效的DBF文件：gjzc_0.dbf");
    // Offsets into the header: 32 bytes of fixed part, then 32 for each field. The terminator
    // after six fields is at 32 + 6 * 32 = 224, and the width of the third field at 32 + 2 * 32 +
    // 16 = 112; cutting at 80 ends inside the second field. Of the numbers, 1234567 has 7 digits
    // for a width of 6, and 1e13 has 14 digits that would fit into 15, but ".00" makes them 17.
    const QList<Case> cases{
        {"structural index flagged", [](QByteArray &t) { t[28] = char(t[28] | 0x01); }, {},
         QStringLiteral("表gjzc_0.dbf带有结构索引(.cdx)，本系统无法同时维护该索引，请在清产核资软件中取消索引后再导出。"), {}},
        {"number wider than its field", [](QByteArray &) {}, {QStringLiteral("车"), 1, QStringLiteral("1234567")},
         QStringLiteral("数值1234567超出表gjzc_0.dbf字段QTY的宽度（6）"), QStringLiteral("QTY")},
        {"two decimals pushing past the width", [](QByteArray &) {}, {QString(), 1e13},
         QStringLiteral("数值10000000000000.00超出表gjzc_0.dbf字段PRICE的宽度（15）"), QStringLiteral("PRICE")},
        {"text where a number belongs", [](QByteArray &) {}, {QString(), QStringLiteral("12a")},
         QStringLiteral("表gjzc_0.dbf字段PRICE的值“12a”不是数字"), {}},
        {"impossible date", [](QByteArray &) {}, {QString(), 0, 0, QStringLiteral("2003-02-30")},
         QStringLiteral("表gjzc_0.dbf字段BOUGHT的值“2003-02-30”不是日期"), {}},
        {"record count beyond the file", [](QByteArray &t) { qToLittleEndian<quint32>(100, t.data() + 4); }, {}, damaged, {}},
        {"field list cut short", [](QByteArray &t) { t.truncate(80); }, {}, damaged, {}},
        {"no terminator after the fields", [](QByteArray &t) { t[32 + 6 * 32] = 'X'; }, {}, damaged, {}},
        {"widths not adding up to the record", [](QByteArray &t) { t[32 + 2 * 32 + 16] = 5; }, {}, damaged, {}},
        {"dBase IV version", [](QByteArray &t) { t[0] = char(0x8B); }, {}, damaged, {}},
        {"records added by another program meanwhile", [](QByteArray &) {}, {QStringLiteral("坏")},
         QStringLiteral("表gjzc_0.dbf在写入期间已被其它程序修改，本次未写入任何记录，请重新操作。"), {},
         [](QByteArray &t) {
             // Count and content are changed together: the last 52-byte record (1 + 10 + 15 + 6 +
             // 16 + 4) is repeated before the final byte. The table stays valid, so the refusal
             // must come from noticing the change, not from finding damage.
             qToLittleEndian<quint32>(3, t.data() + 4);
             t.insert(t.size() - 1, t.mid(t.size() - 1 - 52, 52));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString table = dir.filePath(QStringLiteral("gjzc_0.dbf"));
        QByteArray bytes = appendableFoxProBytes();
        c.damage(bytes);
        writeBytes(table, bytes);
        try {
            FoxProAppender out(table);
            // A good row goes first, so there is something to write; finding the table unchanged
            // afterwards shows that a bad row takes the good one with it.
            out.append({QStringLiteral("好的"), 1, 1});
            out.append(c.row);
            if (c.meanwhile) {
                // bytes is updated along with the file, so the last comparison demands that the
                // other program's records survive.
                c.meanwhile(bytes);
                writeBytes(table, bytes);
            }
            out.commit(QDate(2026, 12, 16));
            ADD_FAILURE() << "accepted";
        } catch (const FoxProValueTooWide &e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.field, c.tooWideField);
        } catch (const OfficeError &e) {
            EXPECT_EQ(e.message(), c.message);
            // Keeps the two kinds of refusal apart: a value too wide for its field must arrive as
            // FoxProValueTooWide, with the field's name, and not as a plain OfficeError.
            EXPECT_TRUE(c.tooWideField.isEmpty());
        }
        EXPECT_EQ(readBytes(table), bytes);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("gjzc_0.dbf")});
    }
}

TEST(FoxProAppend, TablesCommittedTogetherAllTakeTheirRecords)
{
    QTemporaryDir dir;
    QList<QString> paths;
    for (const char *name : {"sbzc_0.dbf", "gjzc_0.dbf", "fjzc_0.dbf"}) {
        paths << dir.filePath(QString::fromLatin1(name));
        writeBytes(paths.back(), appendableFoxProBytes());
    }
    // Each table starts with two records. The second gets no rows but still takes part in the
    // commit.
    FoxProAppender a(paths[0]), b(paths[1]), c(paths[2]);
    a.append({QStringLiteral("甲")});
    c.append({QStringLiteral("丙")});
    c.append({QStringLiteral("丁")});
    CommitTogether({&a, &b, &c}, QDate(2026, 12, 16));
    const QList<int> counts{3, 2, 4};   // a table without new records keeps its count, with the new date
    for (int i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(DbfReader(paths[i]).recordCount(), counts[i]);
        EXPECT_EQ(readBytes(paths[i]).mid(1, 3), QByteArray::fromHex("7e0c10"));
    }
    // The last row of the table is the one appended last, so the order of the append() calls is
    // kept.
    EXPECT_EQ(DbfReader(paths[2]).records().back().value(0), QVariant(QStringLiteral("丁")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // one table that cannot take its records: the others keep theirs as they were
    const QByteArray before = readBytes(paths[0]);
    // Opened while both files are still sound, so the failure can only arise at the commit.
    FoxProAppender d(paths[0]), e(paths[1]);
    d.append({QStringLiteral("戊")});
    e.append({QStringLiteral("己")});
    // A folder now stands where the second table was, so its new content cannot be put in place.
    ASSERT_TRUE(QFile::remove(paths[1]) && QDir().mkdir(paths[1]));
    EXPECT_THROW(CommitTogether({&d, &e}, QDate(2026, 12, 17)), OfficeError);
    // The first table could have been written without trouble and comes first in the list, yet it
    // must not keep the new record when its partner fails.
    EXPECT_EQ(readBytes(paths[0]), before);
}
