/*
 * Builds the bytes of four Visual FoxPro tables and one memo file and writes them under a 200100
 * subfolder, so tests can run the import and export against a real package on disk. For each table
 * the column layout is looked up by table name, every record is turned into fixed-width bytes in
 * that column order, and the assembled file is then patched for details the shared DBF helper is
 * not given. The sample contents are plain text values by column name, so a test can alter them
 * before writing. The memo block size is shared by the equipment table and its .fpt, and the two
 * must agree.
 */
#include "PackageFolderFixture.h"

#include <QDir>
#include <QtEndian>

#include "OfficeTestFiles.h"
#include "core/util/Gbk.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;
using quorin::test::DbfColumn;

namespace {

// The memo file's block size; its first memo lies in the block after the 512-byte header.
constexpr quint16 kMemoBlock = 64;

// The name is also the key looked up in a record's values, so a misspelt one yields a blank field
// instead of an error. Width counts bytes, not characters: a Chinese character takes two in GBK.
struct Column {
    const char *name;
    char type;
    int width;
    int decimals;
};

const QList<Column> &keyColumns()
{
    static const QList<Column> key = {{"p_date", 'C', 8, 0}, {"p_maincode", 'C', 10, 0}, {"p_fix", 'C', 3, 0},
                                      {"p_float", 'C', 6, 0}};
    return key;
}

// The cover table has no key columns; the others begin with the four of keyColumns(). Any name
// other than the first three falls through to the fjzc_0 layout.
QList<Column> columnsOf(const QString &table)
{
    if (table == u"fm_0"_s)
        return {{"p_maincode", 'C', 10, 0}, {"b2", 'C', 60, 0}, {"bblx", 'C', 1, 0}};
    QList<Column> columns = keyColumns();
    if (table == u"sbzc_0"_s)
        columns += QList<Column>{{"a1", 'C', 12, 0},  {"b1", 'C', 60, 0},  {"c1", 'D', 8, 0},  {"d1", 'N', 6, 0},
                                 {"e1", 'N', 10, 0},  {"f1", 'N', 10, 0},  {"g1", 'N', 14, 2}, {"h1", 'N', 14, 2},
                                 {"i1", 'C', 1, 0},   {"j1", 'C', 60, 0},  {"bz", 'M', 4, 0}};
    else if (table == u"gjzc_0"_s)
        columns += QList<Column>{{"a1", 'C', 12, 0}, {"b1", 'C', 60, 0}, {"c1", 'C', 20, 0}, {"d1", 'N', 8, 2},
                                 {"e1", 'D', 8, 0},  {"f1", 'N', 6, 0},  {"g1", 'N', 12, 0}, {"h1", 'N', 10, 0},
                                 {"i1", 'N', 10, 0}, {"j1", 'N', 14, 2}, {"k1", 'N', 14, 2}, {"l1", 'C', 1, 0},
                                 {"m1", 'C', 1, 0},  {"n1", 'C', 60, 0}};
    else
        columns += QList<Column>{{"a1", 'C', 12, 0}, {"b1", 'C', 60, 0}, {"c1", 'N', 6, 0},  {"d1", 'N', 12, 2},
                                 {"e1", 'N', 12, 2}, {"f1", 'N', 12, 2}, {"g1", 'N', 10, 0}, {"h1", 'N', 10, 0},
                                 {"i1", 'N', 14, 2}, {"j1", 'N', 14, 2}, {"k1", 'C', 1, 0},  {"l1", 'C', 60, 0},
                                 {"m1", 'C', 60, 0}};
    return columns;
}

// A value as the field keeps it: text blank-padded GBK, numbers right-aligned at their decimals,
// dates YYYYMMDD, a memo its block number (the first record's memo is the first after the header).
QByteArray fieldBytes(const Column &c, const QString &value, bool firstMemo)
{
    switch (c.type) {
    case 'N': {
        if (value.trimmed().isEmpty())
            return QByteArray(c.width, ' ');
        bool ok = false;
        const double v = value.toDouble(&ok);
        // With width 8 and 2 decimals "1.8" becomes "    1.80". Text that is no number is stored
        // as it stands, cut to the width so the columns after it keep their offsets.
        const QString text = ok ? QString::number(v, 'f', c.decimals) : value;
        return text.toLatin1().rightJustified(c.width, ' ', true);
    }
    case 'D': {
        QString digits = value;
        digits.remove(u'-');
        return digits.toLatin1().leftJustified(c.width, ' ', true);
    }
    case 'M': {
        QByteArray block(4, '\0');
        // 512 / 64 = 8, so the first record points at block 8; the others keep 0, which means no
        // memo.
        if (firstMemo)
            qToLittleEndian<quint32>(512 / kMemoBlock, block.data());
        return block;
    }
    default:
        return ToGbk(value).leftJustified(c.width, ' ', true);
    }
}

QByteArray tableBytes(const QString &table, const QList<PackageRecord> &records)
{
    const QList<Column> columns = columnsOf(table);
    QList<DbfColumn> layout;
    for (const Column &c : columns)
        layout << DbfColumn{c.name, c.type, c.width};
    QList<QByteArray> bytes;
    for (int r = 0; r < records.size(); ++r) {
        QByteArray record;
        // A column the record does not name gives an empty string, which fieldBytes turns into
        // blanks, or into block number 0 for a memo.
        for (const Column &c : columns)
            record += fieldBytes(c, records[r].values.value(QString::fromLatin1(c.name)), r == 0);
        bytes << record;
    }
    // a Visual FoxPro table with its backlink; the field decimals and the deletion marks set here
    QByteArray file = quorin::test::dbfBytes(0x30, layout, bytes, 263);
    if (table != u"sbzc_0"_s)
        file[28] = 0;   // no memo file
    // Field descriptors are 32 bytes each after the 32-byte header, with the decimals at offset
    // 17: d1 of gjzc_0 is column 7, so its 2 goes to byte 32 + 224 + 17 = 273.
    for (int i = 0; i < columns.size(); ++i)
        file[32 + 32 * i + 17] = char(columns[i].decimals);
    const int headerLength = qFromLittleEndian<quint16>(file.constData() + 8);
    const int recordLength = qFromLittleEndian<quint16>(file.constData() + 10);
    // Each record starts with its mark byte, which the record length includes. In sbzc_0 that
    // length is 1 + 226 = 227, so the second record's mark lies 227 bytes past the header.
    for (int r = 0; r < records.size(); ++r)
        if (records[r].deleted)
            file[headerLength + r * recordLength] = '*';
    return file;
}

}  // namespace

PackageContents SamplePackage()
{
    PackageContents p;
    // The tenth character of each p_maincode repeats bblx, and the first two rows share their
    // first nine digits.
    p.units = {
        {{{u"p_maincode"_s, u"1234567890"_s}, {u"b2"_s, u"第一中学"_s}, {u"bblx"_s, u"0"_s}}},
        {{{u"p_maincode"_s, u"123456789H"_s}, {u"b2"_s, u"第一中学"_s}, {u"bblx"_s, u"H"_s}}},
        {{{u"p_maincode"_s, u"9876543217"_s}, {u"b2"_s, u"教育局汇总"_s}, {u"bblx"_s, u"7"_s}}},
        {{{u"p_maincode"_s, u"1111111110"_s}, {u"b2"_s, u"已删除单位"_s}, {u"bblx"_s, u"0"_s}}, true},
    };
    const auto key = [](const QString &mainCode, const QString &row) {
        return QMap<QString, QString>{
            {u"p_date"_s, u" "_s}, {u"p_maincode"_s, mainCode}, {u"p_fix"_s, u"001"_s}, {u"p_float"_s, row}};
    };
    PackageRecord other{key(u"5555555550"_s, u"000001"_s)};
    other.values.insert({{u"a1"_s, u"061000"_s}, {u"b1"_s, u"他单位电脑"_s}, {u"c1"_s, u"20030715"_s}, {u"d1"_s, u"5"_s},
                         {u"e1"_s, u"1"_s}, {u"f1"_s, u"1"_s}, {u"g1"_s, u"800"_s}, {u"h1"_s, u"800"_s}, {u"i1"_s, u"1"_s}});
    PackageRecord gone{key(u"1234567890"_s, u"000002"_s), true};
    gone.values.insert({{u"a1"_s, u"061000"_s}, {u"b1"_s, u"已删除行"_s}, {u"f1"_s, u"1"_s}, {u"h1"_s, u"100"_s},
                        {u"i1"_s, u"1"_s}});
    // The order matters: the memo goes to the first record, so the live row must precede the
    // deleted one.
    p.equipment = {other, gone};
    PackageRecord cars{key(u"1234567890"_s, u"000001"_s)};
    cars.values.insert({{u"a1"_s, u"531000"_s}, {u"b1"_s, u"小轿车"_s}, {u"c1"_s, u"京A12345"_s}, {u"d1"_s, u"1.8"_s},
                        {u"e1"_s, u"20030715"_s}, {u"f1"_s, u"5"_s}, {u"g1"_s, u"120000"_s}, {u"h1"_s, u"2"_s},
                        {u"i1"_s, u"2"_s}, {u"j1"_s, u"90000"_s}, {u"k1"_s, u"90000"_s}, {u"l1"_s, u"4"_s},
                        {u"m1"_s, u"2"_s}});
    p.vehicles = {cars};
    PackageRecord house{key(u"1234567890"_s, u"000001"_s)};
    // e1 and f1 add up to d1 (1000 + 200 = 1200); keep them in step when changing one.
    house.values.insert({{u"a1"_s, u"021000"_s}, {u"b1"_s, u"教学楼"_s}, {u"c1"_s, u"10"_s}, {u"d1"_s, u"1200"_s},
                         {u"e1"_s, u"1000"_s}, {u"f1"_s, u"200"_s}, {u"g1"_s, u"1"_s}, {u"h1"_s, u"1"_s},
                         {u"i1"_s, u"3000000"_s}, {u"j1"_s, u"3000000"_s}, {u"k1"_s, u"1"_s}, {u"l1"_s, u"办公室"_s}});
    p.buildings = {house};
    return p;
}

QString PackageTablePath(const QString &folder, const QString &table)
{
    const QString dir = folder + u"/200100/"_s;
    return table == u"fm_0"_s ? dir + u"FM_0.DBF"_s : dir + table + u".dbf"_s;
}

QString WritePackageFolder(const QString &folder, const PackageContents &contents)
{
    QDir().mkpath(folder + u"/200100"_s);
    quorin::test::writeBytes(PackageTablePath(folder, u"fm_0"_s), tableBytes(u"fm_0"_s, contents.units));
    quorin::test::writeBytes(PackageTablePath(folder, u"sbzc_0"_s), tableBytes(u"sbzc_0"_s, contents.equipment));
    // Written even when there are no equipment rows. The block size must be the one fieldBytes
    // divides by, or block 8 would not be where the memo starts.
    quorin::test::writeBytes(folder + u"/200100/sbzc_0.fpt"_s, quorin::test::fptBytes(kMemoBlock, {ToGbk(contents.equipmentMemo)}));
    quorin::test::writeBytes(PackageTablePath(folder, u"gjzc_0"_s), tableBytes(u"gjzc_0"_s, contents.vehicles));
    quorin::test::writeBytes(PackageTablePath(folder, u"fjzc_0"_s), tableBytes(u"fjzc_0"_s, contents.buildings));
    return folder + u"/200100"_s;
}

}  // namespace quorin::verifypackages::test
