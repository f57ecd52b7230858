// The backup/upload file over bytes: the exact bytes a writer makes, what a reader takes from files
// of older versions and without header, and the damaged files it refuses.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "Bounded.h"
#include "QtPrint.h"
#include "TransferFiles.h"
#include "core/data/Refusal.h"
#include "core/util/Gbk.h"
#include "transfer/logic/BackupFormat.h"
#include "transfer/logic/TempFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace quorin;
using namespace quorin::transfer;
using namespace quorin::transfer::test;

namespace {

// Uncompressed output keeps each field of the body at a fixed offset, so the tests can compare its
// bytes directly or patch a single count or length in place.
WriteOptions plain()
{
    WriteOptions o;
    o.compress = false;
    return o;
}

// Gives the kind of error the scan throws. A file that scans without error records a test failure
// and yields Limit, which no case in DamagedFilesAreRefused expects, so the caller's comparison
// fails as well. Exceptions of other types pass through to the test framework.
BackupFileError::Kind refusalOf(const QByteArray &file)
{
    try {
        ScanBackupBytes(file, ReadOptionsFor(file.size()));
    } catch (const BackupFileError &e) {
        return e.kind();
    }
    ADD_FAILURE() << "the file was read";
    return BackupFileError::Kind::Limit;
}

}  // namespace

// The 52 bytes are 27 of signature, 4 of version, 4 holding the number 5, 5 flag bytes, 8 of body
// and 4 of check value. The other tests rely on these offsets: the version at 27, the flags at 35,
// the body at 40.
TEST(BackupFormat, EmptyPlainFileIsFiftyTwoBytes)
{
    const QByteArray file = WriteBackupBytes({}, plain());
    ASSERT_EQ(file.size(), 52);
    // The length is given explicitly: 26 characters of text and the closing 0x1A byte make 27.
    EXPECT_EQ(file.left(27), QByteArray("Database backup data file.\x1A", 27));
    // Integers are little-endian, so version 0x00090300 is stored as 00 03 09 00. Read from the
    // high byte down it gives the text 0.9.3.0.
    EXPECT_EQ(file.mid(27, 4), QByteArray::fromHex("00030900"));
    EXPECT_EQ(file.mid(31, 4), QByteArray::fromHex("05000000"));
    EXPECT_EQ(file.mid(35, 5), QByteArray::fromHex("0101000000"));
    EXPECT_EQ(file.mid(40, 8), QByteArray(8, '\0'));   // the empty description, no table
    // The 48 bytes before the check value add up to 2432. The file is shorter than a kilobyte, so
    // they count twice, 4864 or 0x1300, and the negated sum is 0xFFFFED00, stored low byte first.
    EXPECT_EQ(file.right(4), QByteArray::fromHex("00EDFFFF"));
    EXPECT_TRUE(CheckValueHolds(file));
    EXPECT_EQ(VersionToText(kBackupVersion), QStringLiteral("0.9.3.0"));
}

TEST(BackupFormat, ValuesAreEncodedByTheirTypeCode)
{
    BackupContent c;
    FileTable t;
    t.name = QStringLiteral("t");
    t.rowCount = 1;
    t.fields = {{QStringLiteral("m"), ftCurrency}, {QStringLiteral("s"), ftString}, {QStringLiteral("n"), ftInteger},
                {QStringLiteral("e"), ftString}, {QStringLiteral("b"), ftBoolean}};
    // One row with a value for each field, in field order. Null and the empty string are both
    // present because they must stay distinct in the file: a null is the single byte 00, an empty
    // string is 01 followed by a zero length.
    t.rows = {{FileValue::Int(123456), FileValue::Null(), FileValue::Int(-2), FileValue::Text({}), FileValue::Int(1)}};
    FileTable empty;
    empty.name = QStringLiteral("e");
    empty.condition = QStringLiteral("x");
    c.tables = {t, empty};
    const QByteArray file = WriteBackupBytes(c, plain());
    // Cuts off the 40 bytes of header in front and the 4 bytes of check value behind, 44 in all.
    const QByteArray body = file.mid(40, file.size() - 44);
    // Strings carry a four-byte length, and a non-null value follows a 01 byte. Currency takes
    // eight bytes, an integer four, a boolean one. The second table ends at its row count of 0:
    // not even a field count follows.
    const QByteArray expected = Str({}) + Int32(2)                                              // description, tables
                                + Str("t") + Str({}) + Int32(1) + Int32(5)                     // name, condition, rows, fields
                                + Str("m") + Int32(7) + Str("s") + Int32(1) + Str("n") + Int32(3) + Str("e") + Int32(1)
                                + Str("b") + Int32(5)
                                + QByteArray::fromHex("01" "40E2010000000000")                  // 12.3456 as 123456
                                + QByteArray::fromHex("00")                                     // null: one byte
                                + QByteArray::fromHex("01") + Int32(-2)
                                + QByteArray::fromHex("01") + Int32(0)                          // the empty String
                                + QByteArray::fromHex("0101")
                                + Str("e") + Str("x") + Int32(0);                              // no rows: nothing more
    EXPECT_EQ(body.toHex(), expected.toHex());
}

// Text the engine reads as UTF-8 goes into the file as the GBK the encoder gives for the whole
// text, character by character or not: the same bytes, and no bytes where GBK cannot hold one.
TEST(BackupFormat, GbkStringsOfUtf8AreTheEncodersBytes)
{
    const QList<QByteArray> texts = {
        QStringLiteral("台式计算机").toUtf8(),
        QStringLiteral("00001、办公室 ThinkCentre M5（联想）").toUtf8(),
        QStringLiteral("€·—¥①Ａ〇").toUtf8(),              // two- and three-byte UTF-8
        (QChar(0xFEFF) + QStringLiteral("年度")).toUtf8(),     // a byte order mark first
        QByteArray("a\0b", 3) + QStringLiteral("中").toUtf8(),  // a zero byte inside
        QByteArray("\xE4\xB8", 2),                           // a character cut short
        QByteArray("\xC0\xAF\xE4\xB8\xAD"),                  // an overlong form
        QByteArray("\xED\xA0\x80"),                          // a surrogate in UTF-8
        QStringLiteral("ก").toUtf8(),                        // Thai: not in GBK
        QStringLiteral("设备😀").toUtf8(),                    // beyond the Basic Multilingual Plane
    };
    for (const QByteArray &utf8 : texts) {
        SCOPED_TRACE(utf8.toHex().toStdString());
        EncodedBody paged;
        // A byte already in the body before the string. It shows that a string which cannot be
        // encoded leaves earlier content alone and adds nothing of its own, not even a length.
        paged.putByte(7);
        const bool held = paged.putGbkString(utf8.constData(), utf8.size());
        // The reference result: Qt decodes the whole text first, then the strict encoder either
        // gives all of its GBK bytes or no value at all.
        const std::optional<QByteArray> whole = EncodeGbkStrict(QString::fromUtf8(utf8));
        ASSERT_EQ(held, whole.has_value());
        EncodedBody expected;
        expected.putByte(7);
        // When the encoder gave nothing, the expected body stays at the single byte 7.
        if (whole)
            expected.putString(*whole);
        EXPECT_EQ(QByteArray(paged.data(), paged.size()).toHex(), QByteArray(expected.data(), expected.size()).toHex());
    }
}

TEST(BackupFormat, CheckValueCoversTheFirstAndLastKilobyte)
{
    QByteArray small(700, '\x03');
    // With 700 bytes the first and the last kilobyte are both the whole array. The sum is 2 * 700
    // * 3 = 4200, and its negation wraps in 32 bits to 4294963096.
    EXPECT_EQ(CheckValueOf(small), quint32(0) - 2 * 700 * 3);   // every byte counted twice
    QByteArray big(3000, '\x01');
    // The windows are bytes 0 to 1023 and 1976 to 2999, so index 1500 lies in the gap. The result
    // is the negated sum of 2048 ones, whatever this byte holds.
    big[1500] = '\x7F';                                          // outside both kilobytes
    EXPECT_EQ(CheckValueOf(big), quint32(0) - 2048);
}

TEST(BackupFormat, EveryTypeCodeComesBackCompressedOrPlain)
{
    BackupContent c;
    c.description = ToGbk(QStringLiteral("二〇二四年上报"));
    FileTable t;
    t.name = QStringLiteral("资产");
    t.condition = QStringLiteral("dwbm='001'");
    QList<FileValue> values;
    // One field for each type code from 0 to 37, named f0 to f37.
    for (qint32 code = 0; code <= 37; ++code) {
        t.fields.append({QStringLiteral("f%1").arg(code), code});
        // Each case appends exactly one value, which keeps the values aligned with the fields. A
        // new Encoding needs a case here, or the later values would move to the wrong columns.
        switch (EncodingOf(code)) {
        case Encoding::String:
            values.append(code == ftUnknown ? FileValue::Null()
                          : code == ftBlob  ? FileValue::Text(QByteArray(200000, '\x5A'))   // beyond one buffer of the writer
                                            : FileValue::Text(ToGbk(QStringLiteral("值%1").arg(code))));
            break;
        case Encoding::Integer:
            values.append(FileValue::Int(-123456 - code));
            break;
        case Encoding::Byte:
            values.append(FileValue::Int(1));
            break;
        case Encoding::Currency:
            // Too large for 32 bits, so a currency cut to four bytes would not come back equal. At
            // four decimal places it stands for -900000000.
            values.append(FileValue::Int(Q_INT64_C(-9000000000000)));
            break;
        case Encoding::Float:
        case Encoding::DateTime:
            // The fraction .75 is exact in binary, so the rows can be compared for equality
            // without a tolerance.
            values.append(FileValue::Real(45366.75));
            break;
        }
    }
    // A second row of default-constructed values, as long as the first, takes each type code
    // through the file without a value set.
    QList<FileValue> nulls(values.size());
    t.rows = {values, nulls};
    t.rowCount = 2;
    c.tables = {t};
    // For zlib, 1 is the fastest level, -1 the default and 9 the strongest. The content read back
    // must not depend on the choice.
    for (int level : {1, -1, 9}) {
        for (bool compress : {true, false}) {
            WriteOptions o;
            o.compress = compress;
            o.level = level;
            const QByteArray file = WriteBackupBytes(c, o);
            // Offset 37 is the third of the five flag bytes that start at 35. It tells the reader
            // whether the body is compressed.
            EXPECT_EQ(file.at(37), compress ? 1 : 0);
            const BackupContent back = ReadBackupBytes(file);
            EXPECT_EQ(back.description, c.description);
            ASSERT_EQ(back.tables.size(), 1);
            EXPECT_EQ(back.tables[0].name, t.name);
            EXPECT_EQ(back.tables[0].condition, t.condition);
            EXPECT_EQ(back.tables[0].fields, t.fields);
            EXPECT_EQ(back.tables[0].rows, t.rows);
        }
    }
}

TEST(BackupFormat, PasswordAndMachineLockTravelInTheBody)
{
    BackupContent c;
    c.machine = MachineId{0x000306C3, 0x02100800, 0x7FFAFBBF, 0xBFEBFBFF};
    c.password = ToGbk(QStringLiteral("口令口"));   // three Chinese characters are six bytes: enough
    const QByteArray file = WriteBackupBytes(c, plain());
    // Compared with the empty file, the last two flag bytes are now 01, one for the password and
    // one for the machine lock.
    EXPECT_EQ(file.mid(35, 5), QByteArray::fromHex("0101000101"));
    const BackupContent back = ReadBackupBytes(file);
    EXPECT_EQ(back.machine, c.machine);
    EXPECT_EQ(back.password, c.password);

    BackupContent shortPassword;
    shortPassword.password = QByteArray("abcd");
    // The writer itself turns down a password below five bytes, and does so with a Refusal, not
    // with the BackupFileError that reading throws.
    try {
        WriteBackupBytes(shortPassword, plain());
        ADD_FAILURE() << "a password of four letters was taken";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("口令至少需要5个字符"));
    }
}

TEST(BackupFormat, NewerVersionIsRefused)
{
    // The version is overwritten at offset 27 and the check value made again. Without that second
    // step the file could be refused for its check value before its version mattered.
    const QByteArray file = Resealed(WithInt32(WriteBackupBytes({}, plain()), 27, 0x00090400));
    try {
        ReadBackupBytes(file);
        ADD_FAILURE() << "a file of version 0.9.4.0 was read";
    } catch (const BackupFileError &e) {
        EXPECT_EQ(e.kind(), BackupFileError::Kind::NewerVersion);
        EXPECT_EQ(e.message(), QStringLiteral("备份数据格式版本(0.9.4.0)高于当前版本(0.9.3.0)\r"
                                              "你需要使用更高版本的备份/恢复程序来处理该数据"));
    }
}

TEST(BackupFormat, OlderVersionIgnoresTheFlagsItDoesNotKnow)
{
    // 0.9.2.0 with the password and machine flags set: neither is in the body
    const QByteArray body = Str("old") + Int32(1) + Str("t") + Str({}) + Int32(1) + Int32(1) + Str("a") + Int32(3)
                            + QByteArray::fromHex("01") + Int32(7);
    // The last two flags are set, but the body starts directly with the description. A reader that
    // obeyed them would look for a password and machine that are not there and lose its place. The
    // closing Int32(0) reserves the four bytes that Resealed fills.
    const QByteArray file = Resealed(Header(0x00090200, QByteArray::fromHex("0101000101")) + body + Int32(0));
    const BackupContent back = ReadBackupBytes(file);
    EXPECT_EQ(back.description, QByteArray("old"));
    EXPECT_FALSE(back.password.has_value());
    EXPECT_FALSE(back.machine.has_value());
    ASSERT_EQ(back.tables.size(), 1);
    EXPECT_EQ(back.tables[0].rows[0][0].integer, 7);
}

TEST(BackupFormat, UnversionedFileTakesItsTypesFromTheDestination)
{
    // This form has no signature, version, flags or check value, and the field names stand without
    // type codes. The values cannot be decoded until the types come from elsewhere.
    const QByteArray file = Str("desc") + Int32(1) + Str("t") + Str({}) + Int32(1) + Int32(2) + Str("n") + Str("s")
                            + QByteArray::fromHex("01") + Int32(42) + QByteArray::fromHex("01") + Str("x");
    QList<QByteArray> asked;
    // The callback supplies the missing type for a table and field name. The list of calls shows
    // that it is asked once per field, in file order.
    const BackupContent back = ReadBackupBytes(file, {}, [&asked](const QByteArray &table, const QByteArray &field) {
        asked.append(table + '.' + field);
        return field == "n" ? qint32(ftInteger) : qint32(ftString);
    });
    EXPECT_EQ(asked, (QList<QByteArray>{"t.n", "t.s"}));
    EXPECT_EQ(back.description, QByteArray("desc"));
    EXPECT_EQ(back.tables[0].rows[0][0].integer, 42);
    EXPECT_EQ(back.tables[0].rows[0][1].bytes, QByteArray("x"));
}

TEST(BackupFormat, DateTimesCountDaysFrom1899)
{
    const QDateTime dt(QDate(2024, 3, 15), QTime(18, 0));
    // Day 0 is 30 December 1899, which puts 15 March 2024 at day 45366. The time is the fraction
    // of the day: 18 of 24 hours is .75.
    EXPECT_DOUBLE_EQ(ToFileDateTime(dt), 45366.75);
    EXPECT_EQ(FromFileDateTime(45366.75).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2024-03-15 18:00:00"));
    // A NaN can stand in the eight bytes of a damaged or odd file. It becomes an invalid date, not
    // an arbitrary one.
    EXPECT_FALSE(FromFileDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
}

// Damaged files, each refused with its message: the check value finds what changed in the first or
// last kilobyte, the counts and lengths against the bytes left what changed between them.
TEST(BackupFormat, DamagedFilesAreRefused)
{
    BackupContent c;
    c.tables = {TextTable(QStringLiteral("a"), 400)};   // about 6 KB plain
    const QByteArray plainFile = WriteBackupBytes(c, plain());
    const QByteArray packed = WriteBackupBytes(c, {});
    // The file must be larger than both check value windows together, so that there is a middle
    // part the check value does not cover.
    ASSERT_GT(plainFile.size(), 4096);
    // the length of the string of row 200, well inside the file
    const qsizetype middle = plainFile.indexOf(ToGbk(QStringLiteral("行00200"))) - 4;
    ASSERT_GT(middle, 2048);
    ASSERT_LT(middle, plainFile.size() - 2048);
    // where the row count of table a stands
    const qsizetype rowCount = 40 + 4 + 4 + 5 + 4;

    QByteArray changedFirst = plainFile;
    // Flipping one bit guarantees a different byte. This copy and the next keep their old check
    // value, since that mismatch is what they test.
    changedFirst[100] = char(changedFirst[100] ^ 0x20);
    QByteArray changedLast = plainFile;
    changedLast[plainFile.size() - 100] = char(changedLast[plainFile.size() - 100] ^ 0x20);
    QByteArray brokenStream = packed;
    // A zlib stream cannot start with a zero byte, because the low four bits must name the method,
    // 8 for deflate.
    brokenStream[40] = 0;   // the zlib header
    // the Adler-32 at the end of the zlib stream changed, the check value made again
    QByteArray badAdler = packed;
    // The last four bytes are the file's check value, so the fifth from the end is the final byte
    // of the Adler-32.
    badAdler[packed.size() - 5] = char(badAdler[packed.size() - 5] ^ 0x01);

    struct Case {
        const char *what;
        QByteArray file;
        BackupFileError::Kind kind;
    };
    // Resealed cases carry a matching check value, so the refusal has to come from a later test. A
    // length of 70000 exceeds the whole file, and 399 rows leave the bytes of row 400 unread. Rows
    // without fields take no bytes, so the bytes left cannot limit their count.
    const QList<Case> cases = {
        {"truncated", plainFile.left(plainFile.size() - 10), BackupFileError::Kind::CheckFailed},
        {"truncated compressed", packed.left(packed.size() / 2), BackupFileError::Kind::CheckFailed},
        {"a byte changed in the first kilobyte", changedFirst, BackupFileError::Kind::CheckFailed},
        {"a byte changed in the last kilobyte", changedLast, BackupFileError::Kind::CheckFailed},
        {"a length changed", Resealed(WithInt32(plainFile, middle, 70000)), BackupFileError::Kind::Damaged},
        {"a negative row count", Resealed(WithInt32(plainFile, rowCount, -5)), BackupFileError::Kind::Damaged},
        {"an absurd row count", Resealed(WithInt32(plainFile, rowCount, 0x7FFFFFFF)), BackupFileError::Kind::Damaged},
        {"a row count too small leaves bytes over", Resealed(WithInt32(plainFile, rowCount, 399)),
         BackupFileError::Kind::Damaged},
        {"broken zlib", Resealed(brokenStream), BackupFileError::Kind::Inflate},
        {"a bad Adler-32", Resealed(badAdler), BackupFileError::Kind::Inflate},
        {"bytes after the zlib stream", Resealed(packed.left(packed.size() - 4) + "xx" + Int32(0)),
         BackupFileError::Kind::Damaged},
        {"bytes after the last table", Resealed(plainFile.left(plainFile.size() - 4) + "x" + Int32(0)),
         BackupFileError::Kind::Damaged},
        {"a header cut short", BackupSignature() + Int32(kBackupVersion), BackupFileError::Kind::Damaged},
        {"rows without fields", Resealed(Header(kBackupVersion, QByteArray::fromHex("0101000000")) + Str({}) + Int32(1)
                                         + Str("t") + Str({}) + Int32(1000) + Int32(0) + Int32(0)),
         BackupFileError::Kind::Damaged},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(refusalOf(k.file), k.kind);
    }
    try {
        // Index 4 is the changed length, already shown to be refused in the loop above; here its
        // message is compared. A case inserted before it would shift the index.
        ScanBackupBytes(cases[4].file, ReadOptionsFor(cases[4].file.size()));
    } catch (const BackupFileError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("备份数据已损坏，无法读取。"));
    }
}

// A crafted stream that inflates to far more than its file: refused within the reader's bounds.
TEST(BackupFormat, InflationBombStaysWithinBounds)
{
    // six million rows claimed, then 64 MB of zeros, in a stream of some 64 KB
    WriteOptions o;
    QByteArray file;
    {
        // The writer hands its output to this function piece by piece, and the pieces are
        // collected in memory. The inner block ends the writer's life before the file is read.
        BackupWriter w(o, [&file](const char *d, qsizetype n) { file.append(d, n); });
        w.description({});
        w.tableCount(1);
        // The head claims 6000000 rows, but 65 values follow: one null and 64 strings of 1 MiB
        // each. The count is written ahead of the rows, so a reader meets the claim before it can
        // see how many there are.
        w.tableHead("t", {}, 6000000, {{QStringLiteral("a"), ftString}});
        w.putNull();
        const QByteArray zeros(1024 * 1024, '\0');
        for (int i = 0; i < 64; ++i)
            w.putString(zeros);
        w.finish();
    }
    // Makes sure the file really is small beside its content of 64 MiB, otherwise the bounds would
    // prove nothing.
    ASSERT_LT(file.size(), 1024 * 1024);
    const quorin::test::BoundedRun run = quorin::test::runBounded([&file] {
        try {
            // The options are derived from the size of the file as stored, not from what it
            // inflates to.
            ScanBackupBytes(file, ReadOptionsFor(file.size()));
        } catch (const BackupFileError &) {
            return quorin::test::kBoundedRefused;
        }
        return quorin::test::kBoundedRead;
    });
    // Both must hold: the file is refused, with whatever kind of BackupFileError, and the run
    // stays within its bounds while getting there.
    EXPECT_TRUE(run.refused()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();
}

TEST(BackupTempFiles, UniqueNamesInTheFolder)
{
    EXPECT_FALSE(GetTempDir().isEmpty());
    QTemporaryDir dir;
    // The number 0 asks for a unique name, and the file is created at once. The prefix is cut to
    // three characters, so "DBBackup" gives a name starting with "DBB".
    const QString first = GetTempFile(dir.path(), QStringLiteral("DBBackup"), 0);
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("DBB")));
    EXPECT_TRUE(QFileInfo::exists(first));   // made, so that no other caller gets the name
    EXPECT_NE(GetTempFile(dir.path(), QStringLiteral("DBBackup"), 0), first);
    // A number other than 0 goes into the name as it is, in upper-case hexadecimal, so the name is
    // known beforehand.
    EXPECT_EQ(QFileInfo(GetTempFile(dir.path(), QStringLiteral("DBBackup"), 0x1A2B)).fileName(), QStringLiteral("DBB1A2B.tmp"));
    // A folder that does not exist gives an empty string, which callers have to check before using
    // the path.
    EXPECT_TRUE(GetTempFile(dir.filePath(QStringLiteral("missing")), QStringLiteral("DBBackup"), 0).isEmpty());
}
