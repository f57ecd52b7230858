#pragma once
// The report documents of the units (vrk_wdgl): each row holds a file's bytes with its type,
// number, name, the path it was stored from and its extension (with the dot). The document form
// lists them by category for the units of the operator's selection, stores a file as a new
// document, deletes one, writes one out for download, and opens one only when its extension is a
// document or picture type: the bytes come from other units' upload files, so anything else can
// only be downloaded.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/data/ScratchRuns.h"
#include "core/data/ListQuery.h"
#include "core/util/ReadBudget.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::assetuse {

// The document types a new document takes ("合同" first offered).
QStringList DocumentTypes();
// The categories of the document tree below its root "单位文档目录".
QStringList DocumentCategories();
QString DocumentRoot();

// The documents of a category for the units of the operator's selection list within the scope:
// id, ntype, code, name, path, memo1, houz (not the bytes), by id. A category lists the types that
// contain its text; "书籍资料" also lists "资料" and "其他文档" also "其他文件". The root lists
// nothing (an empty query).
ListQuery DocumentsOfCategory(const ScratchRun &chosen, const UnitScope &scope, const QString &category);
QList<QVariantMap> DocumentRowsOfCategory(const db::Database &db, const ScratchRun &chosen, const UnitScope &scope,
                                          const QString &category);

// The entry dialog's list: the documents of every unit in the scope whose number contains the text
// (all of them for an empty text), by id; the same columns.
ListQuery DocumentsByNumber(const UnitScope &scope, const QString &number);
QList<QVariantMap> DocumentRowsByNumber(const db::Database &db, const UnitScope &scope, const QString &number);

// The extension of a file name: from the last "." of its file name to the end (at most 100
// characters); nullopt when the name has no ".".
std::optional<QString> ExtensionOf(const QString &fileName);

// A file to store as a document of a unit.
struct NewDocument {
    QString file;   // the path as entered; kept as the document's path
    QString ntype;
    QString code;
    QString name;
    QString memo;
    QString unitCode;
    QString unitName;
    QString upperCode;
};
// The largest file the store reads.
inline constexpr qint64 kLargestDocument = 100LL * 1024 * 1024;
// Stores the file's bytes as a new document of the unit (in the scope), in one transaction.
// Refused, storing nothing, when the file is missing ("找不到 <file> 该文档。请重新
// 选择！"), the type, number or name is empty, the name has no extension, or the file is larger than
// the limits allow ("要保存的文档太大。..."). Throws Refusal, db::DbError.
void StoreDocument(const db::Database &db, const UnitScope &scope, const NewDocument &document,
                     const ReadLimits &limits = ReadLimits{kLargestDocument});

// A stored document: its name, extension and bytes.
struct StoredDocument {
    qint64 id = 0;
    QString name;
    QString houz;
    QByteArray bytes;
};
// The document of the id, refused ("找不到该文档！") when there is none in the scope. Its bytes
// may come from another unit's upload file: a document larger than the limits is refused (naming
// it) before its bytes are read.
StoredDocument LoadDocument(const db::Database &db, const UnitScope &scope, qint64 id,
                            const ReadLimits &limits = ReadLimits{kLargestDocument});
// The question a deletion asks, naming the document.
QString DeleteQuestion(const QString &documentName);
// Deletes the document of the id, refused ("找不到该文档！") when there is none in the scope.
void DeleteDocument(const db::Database &db, const UnitScope &scope, qint64 id);

// The name a download is written to: the chosen name, with the extension added only when the name
// does not end with it already.
QString DownloadName(const QString &chosen, const QString &houz);
// Writes the bytes to the file whole or not at all (a temporary file renamed). Throws Refusal.
void WriteDocumentFile(const QString &path, const QByteArray &bytes);
// The entry dialog's "另  存": copies the file on disk to the chosen name (the extension added as
// for a download), a megabyte at a time, whole or not at all; returns the name written. Refused
// ("找不到该文档！") when the file is missing. Throws Refusal.
QString CopyDocumentFile(const QString &file, const QString &chosen, const QString &houz);
// True when a document of the extension may be opened by the program registered for it: pdf,
// doc, docx, wps, xls, xlsx, txt, jpg, png, bmp or tif.
bool OpensInPlace(const QString &houz);
// Writes the document to a temporary file of its own (named after the extension) and returns its
// path; refused for an extension that does not open in place. Throws Refusal.
QString WriteOpenCopy(const StoredDocument &document);

}  // namespace quorin::assetuse
