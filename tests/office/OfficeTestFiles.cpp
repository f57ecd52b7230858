/*
 * Builds sample and damaged input files, partly through the program's own writers and outside
 * libraries, partly byte by byte. The FoxPro samples rest on two low-level builders: dbfBytes lays
 * out header, field descriptors and records, fptBytes the memo blocks. A table and its memo file
 * are made separately and agree through one number, block 8, which holds as long as the memo block
 * size stays 64. No state is kept between calls.
 */
#include "OfficeTestFiles.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <archive.h>
#include <archive_entry.h>
#include <cstring>
#include <shapefil.h>
#include <stdexcept>

#include "core/util/Gbk.h"
#include "office/XlsxWriter.h"
#include "office/ZipFile.h"

namespace quorin::test {

// Replaces existing content, since WriteOnly alone truncates. A short write throws just as a
// failed open does, so a test stops here and does not go on with a partial sample.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test file");
    return f.readAll();
}

// The source is read completely before the target is opened, so both may be the same path. A keep
// beyond the file's size gives a full copy.
QString truncatedCopy(const QString &source, const QString &target, qint64 keep)
{
    writeBytes(target, readBytes(source).left(keep));
    return target;
}

QByteArray randomBytes(int size)
{
    // Each byte takes one draw from the same seed, so a shorter result is the beginning of a
    // longer one.
    QRandomGenerator gen(20240315);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(gen.bounded(256));
    return bytes;
}

office::ParadoxTable sampleCatalogue()
{
    using namespace office;
    ParadoxTable t;
    t.fields = {{QStringLiteral("RwID"), ParadoxType::Long, 0},
                {QStringLiteral("StdCode"), ParadoxType::Alpha, 10},
                {QStringLiteral("StdName"), ParadoxType::Alpha, 20},
                {QStringLiteral("Price"), ParadoxType::Number, 0},
                {QStringLiteral("Levels"), ParadoxType::Short, 0},
                {QStringLiteral("BuyDate"), ParadoxType::Date, 0},
                {QStringLiteral("InUse"), ParadoxType::Logical, 0},
                {QStringLiteral("Amount"), ParadoxType::Currency, 0}};
    // Values follow the order of the fields. BuyDate comes once as a QDate and once as ISO text,
    // and the third row has a Price of 0.0 among nulls, so mixing up zero and null would show.
    t.rows = {{1, QStringLiteral("01"), QStringLiteral("土地"), 1.5, -1, QDate(2024, 3, 15), true, 100.25},
              // 11 Chinese characters take 22 GBK bytes: cut to 20, between characters
              {2, QStringLiteral("0101"), QStringLiteral("房屋及构筑物类资产的说明文字"), QVariant(), 2, QStringLiteral("1999-12-31"), false, 0.0},
              {3, QStringLiteral("02"), QVariant(), 0.0, QVariant(), QVariant(), QVariant(), QVariant()}};
    return t;
}

QString writeSampleWorkbook(const QString &path)
{
    using namespace office;
    XlsxWriter w(path);
    const int s = w.addSheet(QStringLiteral("资产清单"));
    const CellStyles header = CellStyle::Bold | CellStyle::Center | CellStyle::Border;
    // Rows and columns count from 0: the title covers A1:D1.
    w.mergeRange(s, 0, 0, 0, 3, QStringLiteral("国有资产清单"), header);
    const QStringList titles{QStringLiteral("资产编号"), QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("购置日期")};
    for (int c = 0; c < titles.size(); ++c)
        w.writeString(s, 1, c, titles[c], header);
    // This row goes through writeValue with borders, the next through the typed writers without a
    // style, so text, number and date are written both ways.
    w.writeValue(s, 2, 0, QStringLiteral("0001"), CellStyle::Border);
    w.writeValue(s, 2, 1, QStringLiteral("办公桌"), CellStyle::Border);
    w.writeValue(s, 2, 2, 3, CellStyle::Border);
    w.writeValue(s, 2, 3, QDate(2024, 3, 15), CellStyle::Border);
    w.writeString(s, 3, 0, QStringLiteral("0002"));
    w.writeString(s, 3, 1, QStringLiteral("计算机"));
    w.writeNumber(s, 3, 2, 12.5);
    w.writeDate(s, 3, 3, QDate(2023, 12, 31));
    // The formula counts rows from 1, so C3:C4 are rows 2 and 3 of column 2 above: 3 + 12.5 =
    // 15.5.
    w.writeFormula(s, 4, 2, QStringLiteral("=SUM(C3:C4)"), CellStyle::Bold);
    w.setColumnWidth(s, 1, 20);
    const int s2 = w.addSheet(QStringLiteral("第二页"));
    w.writeValue(s2, 0, 0, QStringLiteral("备注"));
    w.save();
    return path;
}

// Both fragments go in unescaped, so the caller supplies finished XML. The sheet is reached
// through relationships: _rels/.rels names the workbook, whose rId1 names sheet1.xml.
QString writeWorkbookWithSheet(const QString &path, const QByteArray &sheetData, const QByteArray &sharedStrings)
{
    office::ZipWriter zip(path);
    zip.add(QStringLiteral("_rels/.rels"),
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    zip.add(QStringLiteral("xl/workbook.xml"),
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="表" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    QByteArray rels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    // This relationship and the part written below hang on the same condition; if they differed,
    // the workbook would point at an absent part.
    if (!sharedStrings.isEmpty())
        rels += R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), rels + "</Relationships>");
    zip.add(QStringLiteral("xl/worksheets/sheet1.xml"),
            R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + sheetData
                + "</sheetData></worksheet>");
    if (!sharedStrings.isEmpty())
        zip.add(QStringLiteral("xl/sharedStrings.xml"),
                R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + sharedStrings + "</sst>");
    if (!zip.close())
        throw std::runtime_error("cannot write workbook");
    return path;
}

QString writeDbaseTable(const QString &path)
{
    // 122 is 0x7A, the same code page mark dbfBytes puts in byte 29, so text has to pass through
    // ToGbk before it is written.
    DBFHandle h = DBFCreateEx(path.toUtf8().constData(), "LDID/122");
    DBFAddField(h, "CODE", FTString, 10, 0);
    DBFAddField(h, "NAME", FTString, 20, 0);
    DBFAddField(h, "QTY", FTInteger, 10, 0);
    DBFAddField(h, "PRICE", FTDouble, 15, 2);
    DBFAddNativeFieldType(h, "BUYDATE", 'D', 8, 0);
    DBFAddNativeFieldType(h, "OK", 'L', 1, 0);
    // Fields are numbered in the order they were added, 0 for CODE to 5 for OK. Writing to the
    // index just past the last record appends one, so records must be filled in order.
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
    // Sets the deletion flag and leaves the values in place, so the record still counts in the
    // header and a reader has to test the flag.
    DBFMarkRecordDeleted(h, 2, 1);
    DBFClose(h);
    return path;
}

// Each record is passed without its deletion flag. Column names must fit in the 11 bytes before
// the type, and the caller must pair version with backlinkBytes, as 0x30 with 263 below.
QByteArray dbfBytes(quint8 version, const QList<DbfColumn> &columns, const QList<QByteArray> &records, int backlinkBytes)
{
    // Starts at 1 for the deletion flag: widths 10, 4, 8, 8 and 4 give 35. With a 263-byte
    // backlink those five columns make a header of 32 + 160 + 1 + 263 = 456 bytes.
    int recordLength = 1;
    for (const DbfColumn &c : columns)
        recordLength += c.width;
    const int headerLength = 32 + int(columns.size()) * 32 + 1 + backlinkBytes;
    QByteArray table(32, '\0');
    table[0] = char(version);
    qToLittleEndian<quint32>(quint32(records.size()), table.data() + 4);
    qToLittleEndian<quint16>(quint16(headerLength), table.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), table.data() + 10);
    table[28] = 0x02;          // has a memo file
    table[29] = char(0x7A);    // code page 936
    // Offsets include the deletion flag, so the first field is at 1 and the one after a C10 at 11.
    int offset = 1;
    for (const DbfColumn &c : columns) {
        QByteArray d(32, '\0');
        memcpy(d.data(), c.name, strlen(c.name));
        d[11] = c.type;
        qToLittleEndian<quint32>(quint32(offset), d.data() + 12);
        d[16] = char(c.width);
        table += d;
        offset += c.width;
    }
    table += '\x0D';
    table += QByteArray(backlinkBytes, '\0');   // Visual FoxPro: the backlink to a database container
    // Short records are filled with zero bytes and long ones cut, so the next record starts where
    // the header's record length says.
    for (const QByteArray &r : records)
        table += ' ' + r.leftJustified(recordLength - 1, '\0', true);
    table += '\x1A';
    return table;
}

// Numbers here are big-endian, unlike those in the table. blockSize must not be zero, and must
// divide 512 for the first memo to start on a block boundary.
QByteArray fptBytes(quint16 blockSize, const QList<QByteArray> &memos)
{
    QByteArray memo(512, '\0');
    qToBigEndian<quint16>(blockSize, memo.data() + 6);
    for (const QByteArray &text : memos) {
        QByteArray block(8, '\0');
        qToBigEndian<quint32>(1, block.data());   // 1 = text
        qToBigEndian<quint32>(quint32(text.size()), block.data() + 4);
        block += text;
        // Rounds up to whole blocks, counting the 8-byte head. With blocks of 64, a text of 8
        // bytes takes one block, a text of 57 makes 65 bytes and takes two.
        const int blocks = (int(block.size()) + blockSize - 1) / blockSize;
        memo += block.leftJustified(blocks * blockSize, '\0');
    }
    return memo;
}

QString writeFoxProTable(const QString &path, const QString &memoPath)
{
    // Fields start at 0, 10, 14, 22 and 30, one less than in the descriptors because the flag is
    // not included. They end after 34 bytes; dbfBytes cuts the spare one.
    QByteArray record(35, '\0');
    memcpy(record.data(), ToGbk(QStringLiteral("资产")).leftJustified(10, ' ').constData(), 10);
    qToLittleEndian<qint32>(42, record.data() + 10);
    qToLittleEndian<qint64>(12345678, record.data() + 14);                      // 1234.5678
    // A T field is two 32-bit numbers: the Julian day, here 2460385, then the milliseconds since
    // midnight, 10 * 3600000 + 30 * 60000.
    qToLittleEndian<qint32>(qint32(QDate(2024, 3, 15).toJulianDay()), record.data() + 22);
    qToLittleEndian<qint32>(37800000, record.data() + 26);                      // 10:30:00
    qToLittleEndian<qint32>(8, record.data() + 30);                             // memo block 8 = byte 512
    writeBytes(path, dbfBytes(0x30, {{"NAME", 'C', 10}, {"NUM", 'I', 4}, {"PRICE", 'Y', 8}, {"STAMP", 'T', 8}, {"NOTE", 'M', 4}},
                              {record}, 263));
    writeBytes(memoPath, fptBytes(64, {ToGbk(QStringLiteral("备注文字"))}));
    return path;
}

QByteArray appendableFoxProBytes(quint8 flags, bool nullFlags)
{
    QList<DbfColumn> columns{{"NAME", 'C', 10}, {"PRICE", 'N', 15}, {"QTY", 'N', 6},
                             {"BOUGHT", 'D', 8}, {"GONE", 'D', 8}, {"NOTE", 'M', 4}};
    // The records below hold no byte for this column; dbfBytes pads it with zero, which marks no
    // field as null.
    if (nullFlags)
        columns.append({"_NullFlags", '0', 1});
    // Numbers are right-aligned text, and the eight spaces in GONE are an empty date.
    QByteArray first = ToGbk(QStringLiteral("资产")).leftJustified(10, ' ') + QByteArray("1234.50").rightJustified(15, ' ')
                       + QByteArray("1").rightJustified(6, ' ') + "20240315" + QByteArray(8, ' ');
    first += QByteArray(4, '\0');
    // The four NOTE bytes must already be appended, as the position is counted back from the end.
    qToLittleEndian<qint32>(8, first.data() + first.size() - 4);   // memo block 8 = byte 512
    // Stops after GONE, so the padding in dbfBytes makes NOTE block 0, meaning no memo.
    const QByteArray second = ToGbk(QStringLiteral("已删除")).leftJustified(10, ' ') + QByteArray("2.00").rightJustified(15, ' ')
                              + QByteArray("2").rightJustified(6, ' ') + "20230101" + "20240101";
    QByteArray table = dbfBytes(0x30, columns, {first, second}, 263);
    table[28] = char(0x02 | flags);
    // Byte 17 of a descriptor is the decimal count, which dbfBytes leaves at zero. PRICE is the
    // second column: 32 + 32 + 17 = 81.
    table[32 + 32 + 17] = 2;   // PRICE: two decimals
    const int headerLength = qFromLittleEndian<quint16>(table.constData() + 8);
    const int recordLength = qFromLittleEndian<quint16>(table.constData() + 10);
    // dbfBytes flags each record with a space, so the mark is set afterwards. Reading the lengths
    // from the header suits both layouts: 488 + 52 = 540, or 520 + 53 = 573 with _NullFlags.
    table[headerLength + recordLength] = '*';   // the second record is deleted
    return table;
}

// The block size of 64 puts the text at byte 512, the block 8 that the first record of
// appendableFoxProBytes names.
QByteArray foxProMemoBytes()
{
    return fptBytes(64, {ToGbk(QStringLiteral("备注文字"))});
}

namespace {
const char *const kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
}

// The body is inserted as raw XML. Passing both values to one arg call replaces them in a single
// pass, so a "%1" inside the body stays as it is.
QString makeDocx(const QString &path, const QString &body, const QString &header)
{
    return makeDocxOf(path,
                      QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="%1"><w:body>%2</w:body></w:document>)").arg(QLatin1String(kWordNs), body).toUtf8(),
                      header);
}

QString makeDocxOf(const QString &path, const QByteArray &document, const QString &header)
{
    office::ZipWriter zip(path);
    zip.add(QStringLiteral("[Content_Types].xml"),
            R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)");
    zip.add(QStringLiteral("_rels/.rels"),
            R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)");
    zip.add(QStringLiteral("word/document.xml"), document);
    // Nothing else in the package refers to this part, so a reader has to look for it by name.
    if (!header.isEmpty())
        zip.add(QStringLiteral("word/header1.xml"),
                QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><w:hdr xmlns:w="%1">%2</w:hdr>)")
                    .arg(QLatin1String(kWordNs), header).toUtf8());
    if (!zip.close())
        throw std::runtime_error("cannot write docx");
    return path;
}

QByteArray archiveBytes(bool sevenZip, const QList<QPair<QByteArray, QByteArray>> &members)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive"));
    archive *a = archive_write_new();
    if (sevenZip) {
        archive_write_set_format_7zip(a);
    } else {
        archive_write_set_format_zip(a);
        // The option belongs to the zip format, so it must follow the choice of format, and it
        // must be set before the archive is opened.
        archive_write_set_options(a, "zip:compression=store");
    }
    archive_write_open_filename(a, path.toUtf8().constData());
    for (const auto &[name, content] : members) {
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, name.constData());
        archive_entry_set_filetype(e, name.endsWith('/') ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(e, 0644);
        // The size goes into the member's header, so it must be set before archive_write_header.
        archive_entry_set_size(e, content.size());
        archive_write_header(a, e);
        archive_write_data(a, content.constData(), size_t(content.size()));
        archive_entry_free(e);
    }
    // Closing writes the archive's directory, so it must come before the read. The bytes are read
    // while dir still exists, as its destructor deletes the file.
    archive_write_close(a);
    archive_write_free(a);
    return readBytes(path);
}

QString zipWithLink(const QString &path)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, path.toUtf8().constData());
    archive_entry *e = archive_entry_new();
    archive_entry_set_pathname(e, "passwd");
    archive_entry_set_filetype(e, AE_IFLNK);
    archive_entry_set_symlink(e, "/etc/passwd");
    archive_entry_set_perm(e, 0777);
    archive_write_header(a, e);
    // The entry is reused for the second member; without clearing, the link target would still be
    // set on readme.txt.
    archive_entry_clear(e);
    archive_entry_set_pathname(e, "readme.txt");
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, 2);
    archive_write_header(a, e);
    archive_write_data(a, "hi", 2);
    archive_entry_free(e);
    archive_write_close(a);
    archive_write_free(a);
    return path;
}

}  // namespace quorin::test
