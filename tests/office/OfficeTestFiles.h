#pragma once
// Small helpers the file-format tests share: writing bytes, making broken copies of files, and
// sample files of each format made by the system's own writers (or laid out by hand where no
// writer exists). The fuzz corpus generator (fuzz/MakeCorpus.cpp) uses the same samples.

#include <QByteArray>
#include <QList>
#include <QString>

#include "office/ParadoxTable.h"

namespace quorin::test {

void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
// The first `keep` bytes of a file, as a copy cut off during a transfer would be.
QString truncatedCopy(const QString &source, const QString &target, qint64 keep);
// Bytes that are no file format at all (fixed, so a failure can be reproduced).
QByteArray randomBytes(int size);
// A small catalogue as the shipped Paradox dictionaries hold it: Chinese text (one name longer
// than its field), numbers, dates, logicals and nulls.
office::ParadoxTable sampleCatalogue();

// An .xlsx export the way the system's lists are exported: a merged title, a header and typed
// rows on "资产清单", and a second sheet "第二页".
QString writeSampleWorkbook(const QString &path);

// An .xlsx of one sheet "表" holding the given <sheetData> content (and shared strings), zipped
// by hand as other programs write them.
QString writeWorkbookWithSheet(const QString &path, const QByteArray &sheetData, const QByteArray &sharedStrings = {});

// A dBase III table as the finance packages write it (shapelib, GBK code page): three records,
// the third marked deleted.
QString writeDbaseTable(const QString &path);

// A DBF table laid out byte by byte (shapelib writes neither the FoxPro types nor memo fields):
// the header for the columns, then each record as its fields' raw bytes after the deletion flag.
struct DbfColumn {
    const char *name;
    char type;
    int width;
};
QByteArray dbfBytes(quint8 version, const QList<DbfColumn> &columns, const QList<QByteArray> &records,
                    int backlinkBytes = 0);
// A FoxPro memo file (.fpt): the 512-byte header with the block size, then text memos placed in
// consecutive blocks from block 512 / blockSize on.
QByteArray fptBytes(quint16 blockSize, const QList<QByteArray> &memos = {});
// A Visual FoxPro table with the binary types and a memo: NAME C10, NUM I, PRICE Y, STAMP T,
// NOTE M, one record ("资产", 42, 1234.5678, 2024-03-15 10:30, memo "备注文字").
QString writeFoxProTable(const QString &path, const QString &memoPath);

// A Visual FoxPro table laid out as the verification packages keep theirs: version 0x30, the
// 263-byte backlink, code page 936, fields NAME C10, PRICE N15.2, QTY N6, BOUGHT D, GONE D and
// NOTE M (with nullFlags, FoxPro's hidden _NullFlags after them); two records, the second marked
// deleted, the first with memo block 8 ("备注文字" in foxProMemoBytes()). Header byte 28 holds
// 0x02 (a memo file) | flags.
QByteArray appendableFoxProBytes(quint8 flags = 0, bool nullFlags = false);
QByteArray foxProMemoBytes();

// A minimal .docx: the package parts Word needs and the given body (and header) paragraphs.
QString makeDocx(const QString &path, const QString &body, const QString &header = {});
// The same with the main part's XML as given.
QString makeDocxOf(const QString &path, const QByteArray &document, const QString &header = {});

// A zip (its members stored uncompressed, so their bytes can be found and damaged in the file)
// or a 7z written by libarchive; each member is (name, content), a name ending in "/" a folder.
QByteArray archiveBytes(bool sevenZip, const QList<QPair<QByteArray, QByteArray>> &members);

// A zip with a symbolic link "passwd" to /etc/passwd and a file readme.txt, written by
// libarchive (minizip cannot mark a link).
QString zipWithLink(const QString &path);

}  // namespace quorin::test
