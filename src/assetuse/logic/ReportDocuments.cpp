/*
 * Lists, stores, loads and deletes the documents kept as bytes in vrk_wdgl, and writes document
 * files to disk. Queries and deletion carry the condition of the caller's UnitScope, and storing
 * asks the scope about the unit first. Storing also checks the input and reads the file before it
 * opens a transaction. Loading yields a StoredDocument, whose extension decides whether
 * WriteOpenCopy accepts it. Failures detected here are thrown as Refusal with a message for the
 * user, in some cases with the name of the input field concerned.
 */
#include "assetuse/logic/ReportDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include "assets/common/logic/UnitSelection.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Dialect.h"
#include "core/db/Database.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

namespace {

const QString kMissingDocument = u"找不到该文档！"_s;
const QString kTooLarge = u"要保存的文档太大。系统当前配置无法满足！请联系软件人员调整电脑参数！"_s;

// The types a category lists beyond those containing its own text.
QStringList ExtraTypesOf(const QString &category)
{
    // The categories say 书籍资料 and 其他文档 where DocumentTypes says 资料 and 其他文件. Those stored types do
    // not contain the category's text, so without these additions their documents would be missing
    // from the category.
    if (category == u"书籍资料"_s)
        return {u"资料"_s};
    if (category == u"其他文档"_s)
        return {u"其他文件"_s};
    return {};
}

QByteArray ReadWhole(const QString &path, const ReadLimits &limits)
{
    ReadBudget budget(path, limits);
    // Throwing from the callback ends the read at once, with the budget's own message below the
    // general text.
    budget.setRefuser([](const QString &message) { throw Refusal(kTooLarge + u"\n\n"_s + message); });
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(u"找不到 "_s + path + u" 该文档。请重新选择！"_s, u"adv_fieldname"_s);
    // the size told first, so a file too large is refused before any of it is held
    budget.addBytesRead(file.size());
    QByteArray bytes;
    bytes.reserve(int(file.size()));
    while (!file.atEnd()) {
        // Reads pieces of 1 MiB (1 << 20 bytes), so the limit is tested again after each piece.
        const QByteArray chunk = file.read(1 << 20);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            throw Refusal(kTooLarge + u"\n\n"_s + file.errorString());
        bytes += chunk;
        if (bytes.size() > limits.bytesRead)   // grew while being read
            budget.addBytesRead(bytes.size());
    }
    return bytes;
}

}  // namespace

QStringList DocumentTypes()
{
    return {u"报告"_s, u"处置批文"_s, u"合同"_s, u"资料"_s, u"文件"_s, u"管理制度"_s, u"其他文件"_s};
}

QStringList DocumentCategories()
{
    return {u"报告"_s, u"处置批文"_s, u"合同"_s, u"书籍资料"_s, u"文件"_s, u"管理制度"_s, u"其他文档"_s};
}

QString DocumentRoot()
{
    return u"单位文档目录"_s;
}

ListQuery DocumentsOfCategory(const ScratchRun &chosen, const UnitScope &scope, const QString &category)
{
    // The root is not a category: it and an empty text give a default-constructed query, not one
    // over all documents.
    if (category.isEmpty() || category == DocumentRoot())
        return {};
    // The type only has to contain the text, so 文件 also finds documents of type 其他文件, which appear
    // under 其他文档 as well.
    QStringList tests{u"ntype like ?"_s};
    QVariantList params{db::likeContaining(category)};
    for (const QString &type : ExtraTypesOf(category)) {
        tests << u"ntype like ?"_s;
        params << db::likeContaining(type);
    }
    const SqlCondition units = scope.condition(u"dwbm"_s);
    const SqlCondition selected = assets::SelectedUnitsCondition(chosen, u"vrk_wdgl.dwbm"_s);
    // The brackets are needed because and binds tighter than or: without them the unit conditions
    // would restrict just the last type test. The parameters are joined in the order of their
    // texts: types, scope, selection.
    return {u"select id, ntype, code, name, path, memo1, houz, dwbm from vrk_wdgl where ("_s + tests.join(u" or "_s) +
                u")"_s + units.text + selected.text + u" order by id"_s,
            params + units.params + selected.params};
}

// Takes no selection, so unlike the category list it also finds documents of units in the scope
// that are not chosen.
ListQuery DocumentsByNumber(const UnitScope &scope, const QString &number)
{
    const SqlCondition units = scope.condition(u"dwbm"_s);
    return {u"select id, ntype, code, name, path, memo1, houz, dwbm from vrk_wdgl where code like ?"_s + units.text +
                u" order by id"_s,
            QVariantList{db::likeContaining(number)} + units.params};
}

QList<QVariantMap> DocumentRowsOfCategory(const db::Database &db, const ScratchRun &chosen, const UnitScope &scope,
                                          const QString &category)
{
    return DocumentsOfCategory(chosen, scope, category).rows(db);
}

QList<QVariantMap> DocumentRowsByNumber(const db::Database &db, const UnitScope &scope, const QString &number)
{
    return DocumentsByNumber(scope, number).rows(db);
}

std::optional<QString> ExtensionOf(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const int dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    // The dot is kept: archive.tar.gz gives .gz, and a name ending in a dot gives the dot alone.
    // The directory part was removed above, so a dot in a folder name does not count.
    return name.mid(dot).left(100);
}

void StoreDocument(const db::Database &db, const UnitScope &scope, const NewDocument &document,
                     const ReadLimits &limits)
{
    if (!QFileInfo(document.file).isFile())
        throw Refusal(u"找不到 "_s + document.file + u" 该文档。请重新选择！"_s, u"adv_fieldname"_s);
    // Trimming serves the test alone; type, number and name are stored as they were entered.
    if (document.ntype.trimmed().isEmpty())
        throw Refusal(u"请选择文档类型！"_s, u"ntype"_s);
    if (document.code.trimmed().isEmpty())
        throw Refusal(u"请输入文档编号！"_s, u"code"_s);
    if (document.name.trimmed().isEmpty())
        throw Refusal(u"请输入文档名称！"_s, u"name"_s);
    const std::optional<QString> houz = ExtensionOf(document.file);
    if (!houz)
        throw Refusal(u"请选择一个有效的文档资料！"_s, u"adv_fieldname"_s);
    // The unit is checked before the file is read, and the file is fully in memory before the
    // transaction opens. A refusal up to that point leaves the database unchanged, and no
    // transaction waits for the disk.
    scope.require(document.unitCode);
    const QByteArray bytes = ReadWhole(document.file, limits);

    db::Transaction tx(db);
    db.execute(u"insert into vrk_wdgl (dwbm, dwname, updwdm, ntype, code, name, path, memo1, houz, wenjian) "
               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
               {document.unitCode, document.unitName, document.upperCode, document.ntype, document.code, document.name,
                document.file, document.memo, *houz, bytes});
    tx.commit();
}

StoredDocument LoadDocument(const db::Database &db, const UnitScope &scope, qint64 id, const ReadLimits &limits)
{
    const SqlCondition units = scope.condition(u"dwbm"_s);
    const QVariantList params = QVariantList{id} + units.params;
    // Asks for the length without the content, so a document over the limit is refused before its
    // bytes are fetched.
    const QVariantMap row =
        db.row(u"select name, houz, length(wenjian) as size from vrk_wdgl where id=?"_s + units.text, params);
    // An unknown id and a document outside the scope give the same message.
    if (row.isEmpty())
        throw Refusal(kMissingDocument);
    StoredDocument document{id, SqlText(row.value(u"name"_s)), SqlText(row.value(u"houz"_s)).trimmed(), {}};
    ReadBudget budget(document.name + document.houz, limits);
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    budget.addBytesRead(row.value(u"size"_s).toLongLong());
    document.bytes = db.scalar(u"select wenjian from vrk_wdgl where id=?"_s + units.text, params).toByteArray();
    return document;
}

QString DeleteQuestion(const QString &documentName)
{
    return u"确定要删除文档“%1”吗？"_s.arg(documentName.trimmed());
}

void DeleteDocument(const db::Database &db, const UnitScope &scope, qint64 id)
{
    const SqlCondition units = scope.condition(u"dwbm"_s);
    db::Transaction tx(db);
    // No deleted row means that the id is unknown or outside the scope; the refusal is thrown
    // before the commit.
    if (db.execute(u"delete from vrk_wdgl where id=?"_s + units.text, QVariantList{id} + units.params) <= 0)
        throw Refusal(kMissingDocument);
    tx.commit();
}

QString DownloadName(const QString &chosen, const QString &houz)
{
    // plan.PDF with .pdf stays as it is, because case is ignored, while plan.doc with .pdf becomes
    // plan.doc.pdf.
    if (houz.isEmpty() || chosen.endsWith(houz, Qt::CaseInsensitive))
        return chosen;
    return chosen + houz;
}

void WriteDocumentFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile replaces the target on commit, so a failed write leaves an existing file as it
    // was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Refusal(u"无法写入文件 "_s + QFileInfo(path).fileName() + u"："_s + file.errorString());
}

// Returns the name actually written, which differs from chosen when the extension had to be added.
QString CopyDocumentFile(const QString &file, const QString &chosen, const QString &houz)
{
    QFile source(file);
    if (!QFileInfo(file).isFile() || !source.open(QIODevice::ReadOnly))
        throw Refusal(kMissingDocument);
    const QString target = DownloadName(chosen, houz);
    QSaveFile copy(target);
    // Captures by reference, so the message holds the error at the time of the call. It throws
    // every time, so the code after a call to it is not reached.
    const auto refuse = [&copy, &target] {
        throw Refusal(u"无法写入文件 "_s + QFileInfo(target).fileName() + u"："_s + copy.errorString());
    };
    if (!copy.open(QIODevice::WriteOnly))
        refuse();
    while (!source.atEnd()) {
        // Copying in pieces of 1 MiB keeps the whole file out of memory.
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            throw Refusal(u"无法读取文件 "_s + QFileInfo(file).fileName() + u"："_s + source.errorString());
        if (copy.write(chunk) != chunk.size())
            refuse();
    }
    if (!copy.commit())
        refuse();
    return target;
}

bool OpensInPlace(const QString &houz)
{
    static const QStringList kinds = {u".pdf"_s, u".doc"_s, u".docx"_s, u".wps"_s, u".xls"_s, u".xlsx"_s,
                                      u".txt"_s, u".jpg"_s, u".png"_s, u".bmp"_s, u".tif"_s};
    // Trimming and lower case let .PDF match .pdf. An empty extension matches nothing.
    return kinds.contains(houz.trimmed().toLower());
}

QString WriteOpenCopy(const StoredDocument &document)
{
    if (!OpensInPlace(document.houz))
        throw Refusal(u"该类型的文档不能直接打开，请下载后查看！"_s);
    // The extension follows the XXXXXX placeholder, so the random part is filled in and the name
    // still ends in, say, .pdf.
    QTemporaryFile file(QDir::temp().filePath(u"临时XXXXXX"_s + document.houz.trimmed().toLower()));
    // Otherwise the file would be deleted when this object is destroyed on return, before the
    // caller could open it. The copy therefore outlives this call.
    file.setAutoRemove(false);
    if (!file.open() || file.write(document.bytes) != document.bytes.size() || !file.flush())
        throw Refusal(u"无法写入文件 "_s + QFileInfo(file.fileName()).fileName() + u"："_s + file.errorString());
    return file.fileName();
}

}  // namespace quorin::assetuse
