// Writes the seed corpus of the fuzz targets into <folder>/<target>/, with the system's own
// writers (XlsxWriter, ParadoxTable, ZipWriter, the test samples) and libarchive, plus one input
// for each kind of hostile file the readers once mishandled. Run by hand:
//   cmake --build build --target fuzz_make_corpus && build/fuzz/fuzz_make_corpus fuzz/corpus
// The inputs libFuzzer later found are added to the corpus beside these, by hand.

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <functional>
#include <stdexcept>

extern "C" {
#include <paradox.h>
}

#include "HostilePictures.h"
#include "OfficeTestFiles.h"
#include "core/util/Gbk.h"
#include "office/DbfWriter.h"
#include "office/ParadoxTable.h"
#include "office/XlsxWriter.h"
#include "report/LaidOutDocument.h"
#include "office/ZipFile.h"
#include "annualworkbench/logic/AnnualTables.h"
#include "annualworkbench/logic/FinanceSetTables.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "summary/logic/QuickReportStore.h"
#include "transfer/logic/BackupFormat.h"

using namespace quorin;
using namespace quorin::test;

namespace {

QString g_corpus;
QTemporaryDir *g_work = nullptr;

QString work(const QString &name)
{
    return g_work->filePath(name);
}

void put(const QString &target, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(g_corpus + u'/' + target);
    writeBytes(g_corpus + u'/' + target + u'/' + name, bytes);
    std::printf("%s/%s: %lld bytes\n", qPrintable(target), qPrintable(name), static_cast<long long>(bytes.size()));
}

void xlsxCorpus()
{
    put(QStringLiteral("xlsx"), QStringLiteral("sample.xlsx"), readBytes(writeSampleWorkbook(work(QStringLiteral("s.xlsx")))));
    put(QStringLiteral("xlsx"), QStringLiteral("shared-inline-bool.xlsx"),
        readBytes(writeWorkbookWithSheet(
            work(QStringLiteral("h.xlsx")),
            R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>内联</t></is></c><c r="C1" t="b"><v>1</v></c></row>)"
            R"(<row><c><v>3.5</v></c><c t="d"><v>2024-03-15T00:00:00</v></c><c t="e"><v>#N/A</v></c></row>)",
            R"(<si><t>共享</t><rPh><t>x</t></rPh></si>)")));
    // 1100 rows with one cell each in the last column: 18 million cells once laid out densely
    QByteArray rows;
    for (int r = 1; r <= 1100; ++r)
        rows += QStringLiteral(R"(<row r="%1"><c r="XFD%1"><v>1</v></c></row>)").arg(r).toUtf8();
    put(QStringLiteral("xlsx"), QStringLiteral("far-right-rows.xlsx"),
        readBytes(writeWorkbookWithSheet(work(QStringLiteral("w.xlsx")), rows)));
}

void xlsCorpus()
{
    const QByteArray sample = readBytes(QStringLiteral(QUORIN_OFFICE_FIXTURES "/sample.xls"));
    put(QStringLiteral("xls"), QStringLiteral("sample.xls"), sample);
    // one byte of a string record's length changed: freexl reads past a buffer on its stack
    QByteArray overread = sample;
    overread[4673] = char(0xCC);
    put(QStringLiteral("xls"), QStringLiteral("string-overread.xls"), overread);
}

// The dbf target's input: the table's length (2 bytes), the table, the memo file.
QByteArray dbfInput(const QByteArray &table, const QByteArray &memo = {})
{
    QByteArray input(2, '\0');
    qToLittleEndian<quint16>(quint16(table.size()), input.data());
    return input + table + memo;
}

void dbfCorpus()
{
    put(QStringLiteral("dbf"), QStringLiteral("dbase.bin"), dbfInput(readBytes(writeDbaseTable(work(QStringLiteral("d.dbf"))))));
    writeFoxProTable(work(QStringLiteral("f.dbf")), work(QStringLiteral("f.fpt")));
    put(QStringLiteral("dbf"), QStringLiteral("foxpro-memo.bin"),
        dbfInput(readBytes(work(QStringLiteral("f.dbf"))), readBytes(work(QStringLiteral("f.fpt")))));
    // verification-package tables to append to: one flagged with a structural index, one with
    // FoxPro's hidden _NullFlags field
    put(QStringLiteral("dbf"), QStringLiteral("foxpro-cdx-flag.bin"), dbfInput(appendableFoxProBytes(0x01), foxProMemoBytes()));
    put(QStringLiteral("dbf"), QStringLiteral("foxpro-nullflags.bin"), dbfInput(appendableFoxProBytes(0, true), foxProMemoBytes()));
    // a memo block number near 2^63 with 2-byte blocks: the offset overflows
    put(QStringLiteral("dbf"), QStringLiteral("memo-block-overflow.bin"),
        dbfInput(dbfBytes(0xF5, {{"NOTE", 'M', 20}}, {"9223372036854775807"}), fptBytes(2)));
}

void paradoxCorpus()
{
    sampleCatalogue().write(work(QStringLiteral("c.db")));
    put(QStringLiteral("paradox"), QStringLiteral("catalogue.db"), readBytes(work(QStringLiteral("c.db"))));

    const QString protectedPath = work(QStringLiteral("p.db"));
    pxdoc_t *px = PX_new();
    auto *fields = static_cast<pxfield_t *>(px->malloc(px, 2 * sizeof(pxfield_t), "fields"));
    fields[0] = pxfield_t{PX_strdup(px, "code"), pxfAlpha, 10, 0};
    fields[1] = pxfield_t{PX_strdup(px, "day"), pxfDate, 4, 0};
    if (PX_create_file(px, fields, 2, protectedPath.toUtf8().constData(), pxfFileTypNonIndexDB) < 0)
        throw std::runtime_error("cannot write Paradox table");
    PX_set_parameter(px, "password", "markwel42");
    char record[14] = "A001";
    PX_put_record(px, record);
    PX_close(px);
    PX_delete(px);
    put(QStringLiteral("paradox"), QStringLiteral("protected.db"), readBytes(protectedPath));

    office::ParadoxTable t;
    t.fields = {{QStringLiteral("名称"), office::ParadoxType::Alpha, 10}, {QStringLiteral("n"), office::ParadoxType::Number, 0}};
    for (int i = 0; i < 120; ++i)   // two data blocks
        t.rows << QVariantList{QStringLiteral("名%1").arg(i), i * 1.5};
    t.write(work(QStringLiteral("b.db")));
    QByteArray looped = readBytes(work(QStringLiteral("b.db")));
    const int headerSize = qFromLittleEndian<quint16>(looped.constData() + 2);
    qToLittleEndian<quint16>(1, looped.data() + headerSize);   // block 1 names itself as the next
    put(QStringLiteral("paradox"), QStringLiteral("looped-blocks.db"), looped);
}

// A unit's equipment declarations as it hands them in, and one whose disposal date is no date.
void declarationsCorpus()
{
    office::ParadoxTable t;
    t.fields = {{QStringLiteral("dwbm"), office::ParadoxType::Alpha, 20}, {QStringLiteral("fixtureno"), office::ParadoxType::Alpha, 20},
                {QStringLiteral("name"), office::ParadoxType::Alpha, 40}, {QStringLiteral("num"), office::ParadoxType::Long, 0},
                {QStringLiteral("price"), office::ParadoxType::Number, 0}, {QStringLiteral("cxsj"), office::ParadoxType::Alpha, 20}};
    t.rows << QVariantList{QStringLiteral("U2"), QStringLiteral("E1"), QStringLiteral("电脑"), 5, 3000.0, QStringLiteral("2024-03-01")};
    t.write(work(QStringLiteral("yq.db")));
    put(QStringLiteral("declarations"), QStringLiteral("equipment.db"), readBytes(work(QStringLiteral("yq.db"))));
    t.rows << QVariantList{QStringLiteral("U2"), QStringLiteral("E2"), QStringLiteral("桌子"), 1, 10.0, QStringLiteral("昨天")};
    t.write(work(QStringLiteral("yq2.db")));
    put(QStringLiteral("declarations"), QStringLiteral("bad-date.db"), readBytes(work(QStringLiteral("yq2.db"))));
}

void archiveCorpus()
{
    {
        office::ZipWriter zip(work(QStringLiteral("n.zip")));
        zip.add(QStringLiteral("报表/说明.txt"), "utf8 name");
        zip.addRaw(ToGbk(QStringLiteral("单位.txt")), "gbk name");
        zip.addRaw("/abs/root.txt", "absolute");
        zip.addRaw("C:\\temp\\win.txt", "drive and backslashes");
        zip.add(QStringLiteral("空目录/"), {});
        zip.close();
    }
    put(QStringLiteral("archive"), QStringLiteral("names.zip"), readBytes(work(QStringLiteral("n.zip"))));
    put(QStringLiteral("archive"), QStringLiteral("link.zip"), readBytes(zipWithLink(work(QStringLiteral("l.zip")))));
    put(QStringLiteral("archive"), QStringLiteral("climbing.zip"),
        archiveBytes(false, {{"good.txt", "fine"}, {"../evil.txt", "escaped"}}));
    put(QStringLiteral("archive"), QStringLiteral("folders.7z"),
        archiveBytes(true, {{"模板/", {}}, {"模板/报表.txt", "七个字节"}, {"keep.txt", "replacement"}}));
    // names a file the target folder already has, then fails its CRC
    QByteArray badCrc = archiveBytes(false, {{"new.txt", "new file"}, {"keep.txt", "damaged in transfer"}});
    badCrc[badCrc.indexOf("damaged in transfer")] = 'D';
    put(QStringLiteral("archive"), QStringLiteral("keep-bad-crc.zip"), badCrc);
}

void docxCorpus()
{
    put(QStringLiteral("docx"), QStringLiteral("template.docx"),
        readBytes(makeDocx(work(QStringLiteral("t.docx")),
                           QStringLiteral("<w:p><w:r><w:t>单位名称：</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>[单</w:t></w:r>"
                                          "<w:r><w:t>位名称]</w:t></w:r><w:r><w:tab/></w:r><w:r><w:t>[a]</w:t></w:r></w:p>"
                                          "<w:p><w:r><w:t xml:space=\"preserve\">合计 </w:t></w:r><w:r><w:t>[a]</w:t></w:r></w:p>"),
                           QStringLiteral("<w:p><w:r><w:t>[单位</w:t></w:r><w:r><w:t>名称]报表</w:t></w:r></w:p>"))));
    // 131072 placeholders in one run: replacing them once took time quadratic in their number
    put(QStringLiteral("docx"), QStringLiteral("many-placeholders.docx"),
        readBytes(makeDocx(work(QStringLiteral("m.docx")),
                           QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(QStringLiteral("[a]").repeated(131072)))));
}

// Backup/upload files from the engine's writer: plain and compressed, locked and protected, and a
// file without header. The first byte of each input is the target's: bit 0 set, the check value
// is not verified; bit 1 set, the rows are read value by value.
void backupCorpus()
{
    using namespace quorin::transfer;
    BackupContent c;
    c.description = ToGbk(QStringLiteral("二〇二四年资产上报"));
    FileTable t;
    t.name = QStringLiteral("apparatus");
    t.condition = QStringLiteral("dwbm='001'");
    t.fields = {{QStringLiteral("fixtureno"), ftString}, {QStringLiteral("num"), ftInteger},
                {QStringLiteral("price"), ftFloat},      {QStringLiteral("total"), ftCurrency},
                {QStringLiteral("flag"), ftBoolean},     {QStringLiteral("buydate"), ftDate},
                {QStringLiteral("abstract"), ftMemo}};
    for (int i = 0; i < 20; ++i)
        t.rows.append({FileValue::Text(QStringLiteral("S%1").arg(i).toLatin1()), FileValue::Int(i), FileValue::Real(i * 1.5),
                       FileValue::Int(123456), FileValue::Int(i & 1), FileValue::Real(45366 + i),
                       i % 3 ? FileValue::Null() : FileValue::Text(ToGbk(QStringLiteral("计算机")))});
    t.rowCount = qint32(t.rows.size());
    FileTable empty;
    empty.name = QStringLiteral("fitment");
    c.tables = {t, empty};
    WriteOptions plainOptions;
    plainOptions.compress = false;
    const auto seed = [](char first, const QByteArray &file) { return QByteArray(1, first) + file; };
    put(QStringLiteral("backup"), QStringLiteral("plain.bin"), seed(0, WriteBackupBytes(c, plainOptions)));
    put(QStringLiteral("backup"), QStringLiteral("compressed.bin"), seed(2, WriteBackupBytes(c, {})));
    BackupContent locked = c;
    locked.machine = MachineId{0x000306C3, 0x02100800, 0x7FFAFBBF, 0xBFEBFBFF};
    locked.password = QByteArray("tkd_hrvo_maf");
    put(QStringLiteral("backup"), QStringLiteral("locked-unchecked.bin"), seed(3, WriteBackupBytes(locked, {})));
    // the unversioned layout: the body from byte 0, no types, no check value
    const QByteArray plain = WriteBackupBytes(c, plainOptions);
    QByteArray bare = plain.mid(40, plain.size() - 44);
    put(QStringLiteral("backup"), QStringLiteral("unversioned.bin"), seed(1, bare));
    // a table that claims many rows of one field in a small compressed body
    BackupContent claim;
    FileTable many;
    many.name = QStringLiteral("t");
    many.rowCount = 3000000;
    many.fields = {{QStringLiteral("a"), ftString}};
    claim.tables = {many};
    put(QStringLiteral("backup"), QStringLiteral("claimed-rows.bin"), seed(1, WriteBackupBytes(claim, {})));
}

QByteArray jpegOf(const QImage &image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A JPEG of 16 × 16 pixels whose frame header claims width × height.
QByteArray jpegClaiming(int width, int height, bool progressive)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes = jpegOf(image, progressive);
    const qsizetype frame = bytes.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0");
    qToBigEndian<quint16>(quint16(height), bytes.data() + frame + 5);
    qToBigEndian<quint16>(quint16(width), bytes.data() + frame + 7);
    return bytes;
}

// Saved report files: a page of texts, lines and a picture as the preview saves it, and hostile
// ones: pictures of 4000 × 4000 pixels, a picture with text chunks, item counts and a text length
// the file does not hold.
void qrpCorpus()
{
    report::LaidOutDocument doc;
    doc.title = QStringLiteral("固定资产卡片");
    report::LaidOutPage page;
    report::LaidOutItem text;
    text.rect = QRectF(10, 10, 80, 8);
    text.text = QStringLiteral("资产编号  A0001");
    page.items << text;
    report::LaidOutItem line;
    line.kind = report::LaidOutItem::Kind::Line;
    line.line = QLineF(10, 20, 200, 20);
    page.items << line;
    report::LaidOutItem picture;
    picture.kind = report::LaidOutItem::Kind::Image;
    picture.rect = QRectF(10, 30, 60, 45);
    picture.image = QImage(64, 48, QImage::Format_RGB32);
    picture.image.fill(Qt::darkCyan);
    page.items << picture;
    doc.pages << page << page;
    const QString saved = work(QStringLiteral("r.qrp"));
    if (!doc.save(saved))
        throw std::runtime_error("cannot save report");
    put(QStringLiteral("qrp"), QStringLiteral("card.qrp"), readBytes(saved));

    // one page of `copies` picture items holding the PNG, written as the preview writes them
    const auto withPicture = [](const QByteArray &png, int copies, qint32 claimed = -1) {
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x51525054) << quint16(1) << QStringLiteral("报表") << QSizeF(210, 297) << qint32(0)
            << qint32(1) << (claimed < 0 ? qint32(copies) : claimed);
        for (int i = 0; i < copies; ++i) {
            out << quint8(2) << QRectF(10, 30, 60, 45) << QLineF() << QString() << QString() << 9.0 << false
                << quint32(0x81) << false << false << QColor(Qt::black) << 0.2 << qint32(1);
            out.writeRawData(png.constData(), int(png.size()));
        }
        return file;
    };
    put(QStringLiteral("qrp"), QStringLiteral("grey-alpha-4000.qrp"), withPicture(test::pngOf(4000, 4000, 4), 2));
    put(QStringLiteral("qrp"), QStringLiteral("texts-in-picture.qrp"),
        withPicture(test::pngOf(64, 48, 2, 8, 4, 8'000'000), 1));
    put(QStringLiteral("qrp"), QStringLiteral("claimed-items.qrp"), withPicture(test::pngOf(8, 8), 1, 0x7FFFFFFF));
}

// Inventory sheets: the first byte is the kind (0 equipment, 1 furniture, 2 buildings), then the
// workbook as the clerk fills it in; and a row of equipment claiming 100,000 pieces.
void sheetImportCorpus()
{
    const auto sheet = [&](const QString &name, const QStringList &heads, const QList<QVariantList> &rows) {
        const QString path = work(name);
        office::XlsxWriter book(path);
        const int s = book.addSheet(QStringLiteral("Sheet1"));
        for (int c = 0; c < heads.size(); ++c)
            book.writeString(s, 0, c, heads.at(c));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c) {
                const QVariant &v = rows.at(r).at(c);
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                    book.writeNumber(s, r + 1, c, v.toDouble());
                else if (v.typeId() == QMetaType::QDate)
                    book.writeDate(s, r + 1, c, v.toDate());
                else
                    book.writeString(s, r + 1, c, v.toString());
            }
        book.save();
        return readBytes(path);
    };
    const QStringList equipmentHeads{QStringLiteral("分类号"), QStringLiteral("设备编号"), QStringLiteral("设备名称")};
    const QVariantList computer{QStringLiteral("25010104"), QStringLiteral("S0001"), QStringLiteral("计算机"),
                                QStringLiteral("台式"), QStringLiteral("联想"), QStringLiteral("联想集团"), 2, 4500.5,
                                9001, QDate(2023, 5, 8), QStringLiteral("自购"), QStringLiteral("在用"),
                                QStringLiteral("张三")};
    put(QStringLiteral("sheetimport"), QStringLiteral("equipment.bin"),
        QByteArray(1, 0) + sheet(QStringLiteral("e.xlsx"), equipmentHeads, {computer, {QStringLiteral("25010104"),
                                                                                       QStringLiteral("S0002"),
                                                                                       QStringLiteral("打印机"),
                                                                                       {}, {}, {}, 1, 800, 800,
                                                                                       QStringLiteral("2024-01-02")}}));
    QVariantList many = computer;
    many[6] = 100000;
    put(QStringLiteral("sheetimport"), QStringLiteral("equipment-100000-copies.bin"),
        QByteArray(1, 0) + sheet(QStringLiteral("m.xlsx"), equipmentHeads, {many}));
    put(QStringLiteral("sheetimport"), QStringLiteral("furniture.bin"),
        QByteArray(1, 1) + sheet(QStringLiteral("f.xlsx"),
                                 {QStringLiteral("分类号"), QStringLiteral("家具编号"), QStringLiteral("家具名称")},
                                 {{QStringLiteral("0301"), QStringLiteral("J0001"), QStringLiteral("办公桌"), {}, {}, {},
                                   12, 350, 4200, QDate(2022, 9, 1), QStringLiteral("自购"), QStringLiteral("在用"),
                                   QStringLiteral("李四")}}));
    put(QStringLiteral("sheetimport"), QStringLiteral("buildings.bin"),
        QByteArray(1, 2) + sheet(QStringLiteral("b.xlsx"),
                                 {QStringLiteral("分类号"), QStringLiteral("房屋编号"), QStringLiteral("房屋名称")},
                                 {{QStringLiteral("023100"), QStringLiteral("F0001"), QStringLiteral("办公楼"), {},
                                   1200.5, 1000, QDate(2001, 7, 1), 3600000, QStringLiteral("自建"),
                                   QStringLiteral("在用"), QStringLiteral("王五"), QStringLiteral("房字001号")}}));
    put(QStringLiteral("sheetimport"), QStringLiteral("xls-sample.bin"),
        QByteArray(1, 0) + readBytes(QStringLiteral(QUORIN_OFFICE_FIXTURES "/sample.xls")));
}

// Picture files: the formats a card takes, small, and the hostile ones of a few kilobytes: PNGs of
// 4000 × 4000 pixels of grey and alpha, 8- and 16-bit, a PNG with text chunks unfolding to 32 MB,
// JPEGs whose frame claims 8000 × 8000 pixels, progressive and sequential.
void pictureFileCorpus()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    const auto encoded = [&](const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    put(QStringLiteral("picturefile"), QStringLiteral("small.png"), encoded("PNG"));
    put(QStringLiteral("picturefile"), QStringLiteral("small.bmp"), encoded("BMP"));
    put(QStringLiteral("picturefile"), QStringLiteral("small.jpg"), jpegOf(image, false));
    put(QStringLiteral("picturefile"), QStringLiteral("small-progressive.jpg"), jpegOf(image, true));
    put(QStringLiteral("picturefile"), QStringLiteral("grey-alpha-4000.png"), test::pngOf(4000, 4000, 4));
    put(QStringLiteral("picturefile"), QStringLiteral("grey-alpha-16bit-4000.png"), test::pngOf(4000, 4000, 4, 16));
    put(QStringLiteral("picturefile"), QStringLiteral("text-chunks.png"), test::pngOf(40, 30, 2, 8, 4, 8'000'000));
    put(QStringLiteral("picturefile"), QStringLiteral("progressive-8000.jpg"), jpegClaiming(8000, 8000, true));
    put(QStringLiteral("picturefile"), QStringLiteral("sequential-8000.jpg"), jpegClaiming(8000, 8000, false));
}

// Scans: a small JPEG plain and scrambled (the first byte chooses), and a JPEG claiming 8000 × 8000
// pixels each way.
void scanCorpus()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    for (const char layer : {'\1', '\0'}) {
        const QString form = layer ? QStringLiteral("plain") : QStringLiteral("scrambled");
        put(QStringLiteral("scan"), form + QStringLiteral("-small.jpg"), QByteArray(1, layer) + jpegOf(image, false));
        put(QStringLiteral("scan"), form + QStringLiteral("-8000.jpg"),
            QByteArray(1, layer) + jpegClaiming(8000, 8000, true));
    }
}

// Scan attachment packages: pictures protected with the package password, members that climb out,
// lie in folders or are no pictures, one under another password, and an unprotected package whose
// last picture is damaged.
void scanPackageCorpus()
{
    const QByteArray password = "qzv.hemlo.arn";
    const auto package = [](const QString &name, const QByteArray &key, const QList<std::pair<QString, QByteArray>> &members) {
        office::ZipWriter zip(work(name), key);
        for (const auto &member : members)
            zip.add(member.first, member.second);
        zip.close();
        return readBytes(work(name));
    };
    put(QStringLiteral("scanpackage"), QStringLiteral("pictures.zpic"),
        package(QStringLiteral("p.zpic"), password, {{QStringLiteral("房产证1.jpg"), QByteArray(3000, 'a')}, {QStringLiteral("own.jpg"), "replaced"}}));
    put(QStringLiteral("scanpackage"), QStringLiteral("placed.zpic"),
        package(QStringLiteral("c.zpic"), password,
                {{QStringLiteral("../x.jpg"), "climbing"}, {QStringLiteral("存放/目录/y.jpg"), "in folders"},
                 {QStringLiteral("run.exe"), "a program"}, {QStringLiteral("目录/"), {}}}));
    put(QStringLiteral("scanpackage"), QStringLiteral("other-password.zpic"),
        package(QStringLiteral("o.zpic"), "another", {{QStringLiteral("own.jpg"), "not ours"}}));
    QByteArray badCrc = package(QStringLiteral("b.zpic"), {}, {{QStringLiteral("new.jpg"), "new"}, {QStringLiteral("own.jpg"), "damaged in transfer"}});
    const qsizetype last = badCrc.indexOf(QByteArray("PK\x01\x02", 4)) - 1;   // the last byte of own.jpg's data
    badCrc[last] = char(badCrc.at(last) ^ 0x5a);
    put(QStringLiteral("scanpackage"), QStringLiteral("own-bad-crc.zpic"), badCrc);
}

// Restores into the fuzz target's scratch tables: values of every kind (empty texts, a time with
// its fraction, a blob), an old file without header, a protected one, and files that ask too much
// (millions of empty rows, a thousand tables the target does not take, a long description). The
// first byte is the target's: bit 0 set, the check value is made again; bit 1 set, old rows stay.
void restoreCorpus()
{
    using namespace quorin::transfer;
    BackupContent c;
    c.description = ToGbk(QStringLiteral("恢复"));
    FileTable types;
    types.name = QStringLiteral("fz_types");
    types.fields = {{QStringLiteral("code"), ftString}, {QStringLiteral("txt"), ftFixedChar}, {QStringLiteral("memo"), ftMemo},
                    {QStringLiteral("n"), ftSmallint},  {QStringLiteral("f"), ftCurrency},    {QStringLiteral("pic"), ftBlob},
                    {QStringLiteral("flag"), ftBoolean}, {QStringLiteral("day"), ftDateTime}};
    types.rows = {{FileValue::Text("a"), FileValue::Text(ToGbk(QStringLiteral("资产"))), FileValue::Text(""), FileValue::Int(7),
                   FileValue::Int(123456), FileValue::Text(QByteArray("\x00\xFF", 2)), FileValue::Int(1), FileValue::Real(45366.75)},
                  {FileValue::Text("b"), FileValue::Text(""), FileValue::Null(), FileValue::Null(), FileValue::Null(),
                   FileValue::Text(""), FileValue::Null(), FileValue::Real(45366.5 + 0.25 / 86400)}};
    types.rowCount = 2;
    FileTable cards;
    cards.name = QStringLiteral("FZ_CARDS");
    cards.condition = QStringLiteral("dwbm='U1'");
    cards.fields = {{QStringLiteral("dwbm"), ftString}, {QStringLiteral("fixtureno"), ftString}, {QStringLiteral("price"), ftFloat},
                    {QStringLiteral("num"), ftInteger}, {QStringLiteral("nosuch"), ftString}};
    for (int i = 0; i < 10; ++i)
        cards.rows.append({FileValue::Text("U1"), FileValue::Text(QByteArray("C") + QByteArray::number(i)), FileValue::Real(i * 2.5),
                           FileValue::Int(i), i % 2 ? FileValue::Text("x") : FileValue::Null()});
    cards.rowCount = 10;
    c.tables = {types, cards};
    const auto seed = [](char first, const QByteArray &file) { return QByteArray(1, first) + file; };
    WriteOptions plainOptions;
    plainOptions.compress = false;
    put(QStringLiteral("restore"), QStringLiteral("every-kind.bin"), seed(0, WriteBackupBytes(c, {})));
    put(QStringLiteral("restore"), QStringLiteral("plain-kept.bin"), seed(3, WriteBackupBytes(c, plainOptions)));
    BackupContent locked = c;
    locked.password = QByteArray("secret1");
    put(QStringLiteral("restore"), QStringLiteral("protected.bin"), seed(1, WriteBackupBytes(locked, {})));
    // an old file: no header, no type codes (the destination's), money written as amount x 10000
    const auto int32 = [](qint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian<qint32>(v, b.data());
        return b;
    };
    const auto str = [&](const QByteArray &text) { return int32(qint32(text.size())) + text; };
    QByteArray money(8, '\0');
    qToLittleEndian<qint64>(123500, money.data());
    const QByteArray old = str("old") + int32(1) + str("fz_types") + str({}) + int32(2) + int32(3) + str("code") + str("f")
                           + str("day") + QByteArray(1, 1) + str("m1") + QByteArray(1, 1) + money + QByteArray(1, 0)
                           + QByteArray(1, 1) + str("") + QByteArray(1, 0) + QByteArray(1, 1) + str("2024-03-15");
    put(QStringLiteral("restore"), QStringLiteral("unversioned.bin"), seed(0, old));
    const auto written = [](const std::function<void(BackupWriter &)> &body) {
        QByteArray file;
        BackupWriter w({}, [&file](const char *d, qsizetype n) { file.append(d, n); });
        body(w);
        w.finish();
        return file;
    };
    put(QStringLiteral("restore"), QStringLiteral("million-rows.bin"), seed(0, written([](BackupWriter &w) {
            w.description({});
            w.tableCount(1);
            w.tableHead("fz_cards", {}, 4'100'000, {{QStringLiteral("dwbm"), ftString}});
            for (int i = 0; i < 4'100'000; ++i)
                w.putNull();
        })));
    put(QStringLiteral("restore"), QStringLiteral("thousand-tables.bin"), seed(0, written([](BackupWriter &w) {
            w.description({});
            w.tableCount(1000);
            for (int i = 0; i < 1000; ++i)
                w.tableHead(QByteArray("x") + QByteArray::number(i), {}, 0, {});
        })));
    put(QStringLiteral("restore"), QStringLiteral("long-description.bin"), seed(0, written([](BackupWriter &w) {
            w.description(QByteArray(2'000'000, 'a'));
            w.tableCount(0);
        })));
}

// Stores the quick-report writers may find in their folder: one of this program's, and ones whose
// bdk deletes through a trigger, is a view, or has other columns. The first byte is the target's:
// the writer's table (bit 0: land, else change records).
void quickStoreCorpus()
{
    const QString folder = work(QStringLiteral("store"));
    QDir().mkpath(folder);
    const QString file = summary::QuickReportStoreFile(folder);
    const auto store = [&](const QStringList &statements) {
        QFile::remove(file);
        summary::QuickReportRows rows;
        rows.table = QStringLiteral("bdk");
        rows.unitColumn = QStringLiteral("dwbm");
        rows.unit = QStringLiteral("U2");
        rows.year = QStringLiteral("2009");
        rows.quarter = QStringLiteral("第一季度");
        rows.columns = {QStringLiteral("code"), QStringLiteral("memo"), QStringLiteral("total"), QStringLiteral("dwbm"),
                        QStringLiteral("nd"), QStringLiteral("jd")};
        for (int i = 0; i < 20; ++i)
            rows.rows << QVariantList{QStringLiteral("C%1").arg(i), QStringLiteral("修改记录"), 10.5 * i, rows.unit, rows.year, rows.quarter};
        summary::ReplaceQuickReportRows(folder, rows);
        db::ConnectionConfig config;
        config.engine = db::Engine::SQLite;
        config.database = file;
        db::Database db = db::Database::open(config);
        for (const QString &sql : statements)
            db.execRaw(sql);
        db.close();
        return readBytes(file);
    };
    put(QStringLiteral("quickstore"), QStringLiteral("store.bin"), QByteArray(1, 0) + store({}));
    put(QStringLiteral("quickstore"), QStringLiteral("land.bin"), QByteArray(1, 1) + store({}));
    put(QStringLiteral("quickstore"), QStringLiteral("trigger.bin"),
        QByteArray(1, 0) + store({QStringLiteral("create trigger slow before delete on bdk begin "
                                                  "select count(*) from bdk a, bdk b, bdk c, bdk d; end")}));
    put(QStringLiteral("quickstore"), QStringLiteral("view.bin"),
        QByteArray(1, 0) + store({QStringLiteral("drop table bdk"),
                                  QStringLiteral("create view bdk as select a.id, a.gdname as code from tgroundmxb a, tgroundmxb b"),
                                  QStringLiteral("create trigger del instead of delete on bdk begin select 1; end")}));
    put(QStringLiteral("quickstore"), QStringLiteral("other-columns.bin"),
        QByteArray(1, 0) + store({QStringLiteral("drop table bdk"), QStringLiteral("create table bdk (id integer primary key, code text, x)")}));
}

// Comparison sets the asset analysis may be given: one with this program's annual tables and a few
// rows, one whose unit list is a view over a cross join, one whose balance sheet has other columns
// and one with a value of 100 KB (the target reads texts up to 64 KB). The first byte is the target's: the scheme, bit 7 every unit.
void comparisonSetCorpus()
{
    schema::registerCoreTables();
    db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    annualworkbench::DeclareAnnualTables(registry);
    int made = 0;
    const auto set = [&](const QStringList &statements) {
        const QString file = work(QStringLiteral("set%1.db").arg(++made));
        db::ConnectionConfig config;
        config.engine = db::Engine::SQLite;
        config.database = file;
        {
            db::Database db = db::Database::open(config);
            for (const char *t : {"hzfmb_nb", "n_zcfzb", "n_gdzcb", "n_thousemxb", "n_tgroundmxb", "n_tvehiclemxb", "zccz", "dwtz"})
                db.execRaw(registry.createStatement(*registry.find(QString::fromLatin1(t)), db.dialect()));
            db.execRaw(QStringLiteral("insert into hzfmb_nb (dwdm, a1, yl2, a9, tblx, nd) values ('A0', '甲校', '001001', '1', "
                                      "'填报单位', '2014'), ('C0', '丙校', '001003', '', '填报单位', '2014')"));
            db.execRaw(QStringLiteral("insert into n_zcfzb (comid, yl2, sb_year, name_1, arow_1, begins_1, ends_1, name_2, arow_2, "
                                      "begins_2, ends_2) values ('A0', '001001', '2014', '流动资产', 1, 80, 90, '流动负债', 30, 'x', 40)"));
            db.execRaw(QStringLiteral("insert into n_gdzcb (comid, yl2, sb_year, name_1, arow_1, total_1) values "
                                      "('A0', '001001', '2014', '土地', 1, 400)"));
            db.execRaw(QStringLiteral("insert into n_thousemxb (comid, yl2, sbnd, buildarea, housecost) values "
                                      "('A0', '001001', '2014', 80, 700)"));
            db.execRaw(QStringLiteral("insert into zccz (comid, yl2, sbnd, price, ysje) values ('C0', '001003', '2014', 12, 10)"));
            for (const QString &sql : statements)
                db.execRaw(sql);
            db.close();
        }
        return readBytes(file);
    };
    const QByteArray plain = set({});
    for (char scheme = 0; scheme < 5; ++scheme)
        put(QStringLiteral("comparisonset"), QStringLiteral("scheme%1.bin").arg(int(scheme)),
            QByteArray(1, char(scheme | char(0x80))) + plain);
    put(QStringLiteral("comparisonset"), QStringLiteral("view.bin"),
        QByteArray(1, 0) + set({QStringLiteral("drop table hzfmb_nb"),
                                QStringLiteral("create view hzfmb_nb as select a.comid as dwdm, a.yl2 as a1, a.yl2, a.yl2 as a12, "
                                               "a.yl2 as a9, a.yl2 as tblx, a.sbnd as nd from zccz a, zccz b, zccz c")}));
    put(QStringLiteral("comparisonset"), QStringLiteral("other-columns.bin"),
        QByteArray(1, 2) + set({QStringLiteral("drop table n_zcfzb"),
                                QStringLiteral("create table n_zcfzb (id integer primary key, comid text, x)")}));
    put(QStringLiteral("comparisonset"), QStringLiteral("long-value.bin"),
        QByteArray(1, 1) + set({QStringLiteral("update n_zcfzb set name_1 = hex(zeroblob(50000))")}));
}

// Account sets for last year's figures: unit P1 with a unit below it, its finance set's two rows
// and its bureau balance sheet of 2014; once plain for either source, once with a view where the
// finance set stands.
void priorYearSetCorpus()
{
    // (the core and annual tables were declared for the comparison sets)
    db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    annualworkbench::DeclareFinanceSetTables(registry);
    int made = 0;
    const auto set = [&](const QStringList &statements) {
        const QString file = work(QStringLiteral("prior%1.db").arg(++made));
        db::ConnectionConfig config;
        config.engine = db::Engine::SQLite;
        config.database = file;
        {
            db::Database db = db::Database::open(config);
            for (const char *t : {"hzfmb", "hzfmb_nb", "n_zcfzb", "n_czb_hzbb"})
                db.execRaw(registry.createStatement(*registry.find(QString::fromLatin1(t)), db.dialect()));
            db.execRaw(QStringLiteral("insert into hzfmb (dwdm, updwdm, a12, hzbz) values ('P1', '', '01', '填报'), "
                                      "('P2', 'P1', '02', '填报')"));
            db.execRaw(QStringLiteral("insert into hzfmb_nb (dwdm, updwdm, a12, tblx, nd) values ('P1', '', '行政单位', "
                                      "'填报单位', '2014'), ('P2', 'P1', '事业单位', '填报单位', '2014')"));
            db.execRaw(QStringLiteral("insert into n_czb_hzbb (dwbm, biaoshi, pxl, times, f1, f11) values "
                                      "('P1', 'Z1-1', 7, '2014-12-31', 1.5, 11), ('P1', 'Z2-1', 7, '2014-12-31', 2, 3)"));
            db.execRaw(QStringLiteral("insert into n_zcfzb (comid, sb_year, arow_1, ends_1, arow_2, ends_2, arow_3, ends_3) "
                                      "values ('P1', '2014', 1, 10000, 38, 20000, 75, 30000)"));
            for (const QString &sql : statements)
                db.execRaw(sql);
            db.close();
        }
        return readBytes(file);
    };
    const QByteArray plain = set({});
    put(QStringLiteral("prioryearset"), QStringLiteral("bureau.bin"), QByteArray(1, 0) + plain);
    put(QStringLiteral("prioryearset"), QStringLiteral("finance.bin"), QByteArray(1, 1) + plain);
    put(QStringLiteral("prioryearset"), QStringLiteral("view.bin"),
        QByteArray(1, 1) + set({QStringLiteral("drop table n_czb_hzbb"),
                                QStringLiteral("create view n_czb_hzbb as select * from n_zcfzb a, n_zcfzb b")}));
}

// Upload files the summary import takes over: a unit under the summary database's own unit with
// cards, houses and an annual table, once plain and once protected by the upload password.
void summaryImportCorpus()
{
    using namespace quorin::transfer;
    BackupContent c;
    FileTable fmb;
    fmb.name = QStringLiteral("fmb");
    fmb.fields = {{QStringLiteral("dwdm"), ftString}, {QStringLiteral("a7"), ftString}, {QStringLiteral("a1"), ftString},
                  {QStringLiteral("updwdm"), ftString}, {QStringLiteral("xx_1"), ftString}};
    fmb.rows = {{FileValue::Text("R1"), FileValue::Text("R1"), FileValue::Text(ToGbk(QStringLiteral("第一小学"))),
                 FileValue::Text("TOP"), FileValue::Text("001003")},
                {FileValue::Text("R2"), FileValue::Text("R2"), FileValue::Text(ToGbk(QStringLiteral("第二小学"))),
                 FileValue::Text("R1"), FileValue::Text("001003001")}};
    fmb.rowCount = 2;
    FileTable cards;
    cards.name = QStringLiteral("apparatus");
    cards.fields = {{QStringLiteral("dwbm"), ftString}, {QStringLiteral("updwdm"), ftString}, {QStringLiteral("fixtureno"), ftString},
                    {QStringLiteral("name"), ftString}, {QStringLiteral("price"), ftFloat}, {QStringLiteral("memo"), ftMemo}};
    for (int i = 0; i < 6; ++i)
        cards.rows.append({FileValue::Text(i % 2 ? "R2" : "R1"), FileValue::Text("TOP"), FileValue::Text(QByteArray("B") + QByteArray::number(i)),
                           FileValue::Text(ToGbk(QStringLiteral("设备"))), FileValue::Real(100 + i), FileValue::Text("")});
    cards.rowCount = 6;
    FileTable house;
    house.name = QStringLiteral("house");
    house.fields = {{QStringLiteral("dwbm"), ftString}, {QStringLiteral("code"), ftString}, {QStringLiteral("usezy"), ftString}};
    house.rows = {{FileValue::Text("R1"), FileValue::Text("H1"), FileValue::Text("12a")}};
    house.rowCount = 1;
    FileTable annual;
    annual.name = QStringLiteral("n_zcfzb");
    annual.fields = {{QStringLiteral("comid"), ftString}, {QStringLiteral("sb_year"), ftString}, {QStringLiteral("name_1"), ftString}};
    annual.rows = {{FileValue::Text("R1"), FileValue::Text("2013"), FileValue::Text(ToGbk(QStringLiteral("资产负债表")))}};
    annual.rowCount = 1;
    c.tables = {fmb, cards, house, annual};
    put(QStringLiteral("summaryimport"), QStringLiteral("two-units.bin"), WriteBackupBytes(c, {}));
    BackupContent locked = c;
    locked.password = QByteArray("tkd_hrvo_maf");
    put(QStringLiteral("summaryimport"), QStringLiteral("protected.bin"), WriteBackupBytes(locked, {}));
}

// Purchase-application offline files: a Paradox and a dBASE table of two items (the target's
// first byte chooses the format).
void purchaseFileCorpus()
{
    const QStringList names{QStringLiteral("code"), QStringLiteral("sbdw"), QStringLiteral("dwbm"), QStringLiteral("xh"),
                            QStringLiteral("jhze"), QStringLiteral("spqk"), QStringLiteral("czspqk")};
    const QList<QVariantList> rows{
        {QStringLiteral("20260301080000"), QStringLiteral("第二中学"), QStringLiteral("U2"), QStringLiteral("1"),
         QStringLiteral("6000"), QStringLiteral("审批通过"), QStringLiteral("审批通过")},
        {QStringLiteral("20260301080000"), QStringLiteral("第二中学"), QStringLiteral("U2"), QStringLiteral("2"),
         QStringLiteral("7.5"), QStringLiteral("审批通过"), QStringLiteral("审批通过")}};
    office::ParadoxTable paradox;
    QList<office::DbfField> dbfFields;
    for (const QString &name : names) {
        paradox.fields << office::ParadoxField{name, office::ParadoxType::Alpha, 20};
        dbfFields << office::DbfField{name, 'C', 20, 0};
    }
    paradox.rows = rows;
    paradox.write(work(QStringLiteral("p.db")));
    put(QStringLiteral("purchasefile"), QStringLiteral("paradox.bin"), "P" + readBytes(work(QStringLiteral("p.db"))));
    office::WriteDbfTable(work(QStringLiteral("p.dbf")), dbfFields, rows);
    put(QStringLiteral("purchasefile"), QStringLiteral("dbase.bin"), "D" + readBytes(work(QStringLiteral("p.dbf"))));
}

}  // namespace

// Budget spreadsheets of the budget import: three rows as an operator fills them in (a date cell,
// a day number, a typed date), and one whose amount is not a number.
void budgetSheetCorpus()
{
    const auto sheet = [&](const QString &name, const QList<QVariantList> &rows) {
        const QString path = work(name);
        office::XlsxWriter book(path);
        const int s = book.addSheet(QStringLiteral("Sheet1"));
        book.writeString(s, 0, 0, QStringLiteral("序号"));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                book.writeValue(s, r + 1, c, rows.at(r).at(c));
        book.save();
        return readBytes(path);
    };
    const QVariantList row{1, QStringLiteral("其他预算"), QStringLiteral("教育支出"), QStringLiteral("计算机"),
                           QStringLiteral("信息化建设"), QStringLiteral("2024"), QStringLiteral("第一中学"), 12.5,
                           QStringLiteral("启用"), QDate(2024, 3, 15), QStringLiteral("张三"), QStringLiteral("李四"),
                           QStringLiteral("同意")};
    QVariantList dayNumber = row;
    dayNumber[9] = 45366;
    QVariantList typed = row;
    typed[9] = QStringLiteral("2024-04-01");
    put(QStringLiteral("budgetsheet"), QStringLiteral("three-rows.xlsx"), sheet(QStringLiteral("b.xlsx"), {row, dayNumber, typed}));
    QVariantList badAmount = row;
    badAmount[7] = QStringLiteral("十二万");
    put(QStringLiteral("budgetsheet"), QStringLiteral("bad-amount.xlsx"), sheet(QStringLiteral("c.xlsx"), {row, badAmount}));
    // the .xls the import's tests read
    put(QStringLiteral("budgetsheet"), QStringLiteral("budget.xls"),
        readBytes(QStringLiteral(QUORIN_WORKFLOW_FIXTURES "/budget.xls")));
    // amounts computed by formulas: one with the result a spreadsheet program stored, one without
    const QByteArray formulas =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>序号</t></is></c></row>)"
        R"(<row r="2"><c r="A2"><v>1</v></c><c r="F2"><v>2024</v></c><c r="H2"><f>10+2.5</f><v>12.5</v></c>)"
        R"(<c r="J2"><v>45366</v></c></row>)"
        R"(<row r="3"><c r="A3"><v>2</v></c><c r="H3"><f>H2*2</f></c></row>)";
    put(QStringLiteral("budgetsheet"), QStringLiteral("formula-amounts.xlsx"),
        readBytes(writeWorkbookWithSheet(work(QStringLiteral("d.xlsx")), formulas)));
}

// Outside verification databases: a unit tree of three levels with a loop beside it, their lines
// and items; once with an amount that is no number, once with a name past the read budget, once
// with the unit list standing as a view (refused unread).
void verificationCorpus()
{
    int made = 0;
    const auto set = [&](const QStringList &statements) {
        const QString file = work(QStringLiteral("gzhs%1.db").arg(++made));
        db::ConnectionConfig config;
        config.engine = db::Engine::SQLite;
        config.database = file;
        {
            db::Database db = db::Database::open(config);
            db.execRaw(QStringLiteral("create table TZC_HSDW(F_BM varchar(40), F_MC varchar(100), F_PBM varchar(40), F_END integer, "
                                      "F_JS integer)"));
            db.execRaw(QStringLiteral("create table TZC_HSHZ(F_DWID varchar(40), F_RPTTYPE integer, F_COL integer, F_ROW integer, "
                                      "F_BOOKVALUE, F_CHKINCREASE, F_CHKREDUCE, F_UNITARDDPL, F_UNITWAITDPL, F_DEPTARDDPL, "
                                      "F_DEPTWAITDPL, F_REQDPL, F_VERDPL)"));
            db.execRaw(QStringLiteral("create table TZC_HSMX(F_DWID varchar(40), F_RPTTYPE integer, F_PJNAME, F_DPMONEY float, "
                                      "F_PALTYPE integer, F_ASSETSTYPENAME, F_EVIDENCEID, F_EVIDENCECNT, F_MEMO, F_DPLTYPE)"));
            db.execRaw(QStringLiteral("insert into TZC_HSDW values ('A', '甲', '', 0, 1), ('B', '乙', 'A', 0, 2), ('C', '丙', 'B', 0, 3), "
                                      "('X', '戊', 'Y', 0, 4), ('Y', '己', 'X', 0, 5)"));
            db.execRaw(QStringLiteral("insert into TZC_HSHZ values ('A', 1, 1, 1, '1.50', '0.00', '0.00', '0.00', '0.00', '0.00', "
                                      "'0.00', '0.00', '2'), ('C', 1, 2, 30, '3', '', '0.00', '0.00', '0.00', '0.00', '0.00', "
                                      "'0.00', '0.00'), ('B', 0, 1, 16, '4', '0', '0', '0', '0', '0', '0', '0', '0')"));
            db.execRaw(QStringLiteral("insert into TZC_HSMX values ('C', 1, '旧车', 12.5, 2, '车辆', 'E1', '1', '', '3')"));
            for (const QString &sql : statements)
                db.execRaw(sql);
            db.close();
        }
        return readBytes(file);
    };
    put(QStringLiteral("verification"), QStringLiteral("tree.db"), set({}));
    put(QStringLiteral("verification"), QStringLiteral("no-number.db"),
        set({QStringLiteral("update TZC_HSHZ set F_REQDPL = '12abc' where F_DWID = 'C'")}));
    put(QStringLiteral("verification"), QStringLiteral("long-name.db"),
        set({QStringLiteral("update TZC_HSDW set F_MC = hex(zeroblob(5000)) where F_BM = 'B'")}));
    put(QStringLiteral("verification"), QStringLiteral("view.db"),
        set({QStringLiteral("alter table TZC_HSDW rename to KEPT"),
             QStringLiteral("create view TZC_HSDW as select * from KEPT")}));
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_corpus = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir work;
    g_work = &work;
    xlsxCorpus();
    xlsCorpus();
    dbfCorpus();
    paradoxCorpus();
    declarationsCorpus();
    archiveCorpus();
    docxCorpus();
    backupCorpus();
    qrpCorpus();
    sheetImportCorpus();
    pictureFileCorpus();
    scanCorpus();
    scanPackageCorpus();
    restoreCorpus();
    quickStoreCorpus();
    summaryImportCorpus();
    comparisonSetCorpus();
    priorYearSetCorpus();
    budgetSheetCorpus();
    purchaseFileCorpus();
    verificationCorpus();
    return 0;
}
