// Writes the seed corpus of the fuzz targets into <folder>/<target>/, with the system's own
// writers (XlsxWriter, ParadoxTable, ZipWriter, the test samples) and libarchive, plus one input
// for each kind of hostile file the readers once mishandled. Run by hand:
//   cmake --build build --target fuzz_make_corpus && build/fuzz/fuzz_make_corpus fuzz/corpus
// The inputs libFuzzer later found are added to the corpus beside these, by hand.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <stdexcept>

extern "C" {
#include <paradox.h>
}

#include "OfficeTestFiles.h"
#include "core/util/Gbk.h"
#include "office/XlsxWriter.h"
#include "office/ZipFile.h"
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

}  // namespace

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
    archiveCorpus();
    docxCorpus();
    backupCorpus();
    return 0;
}
