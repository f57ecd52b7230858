// The report document store: a file stored and written back byte for byte, the refusals that store
// nothing, the listing by category over the operator's selection, the types that open in place and
// the deletion.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AssetUseDb.h"
#include "assetuse/logic/ReportDocuments.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;

// Gives 768 bytes in which each value from 0 to 255 occurs three times. Zero bytes, line ends and
// bytes above 127 are all among them, so a store that cut the content at a zero or treated it as
// text would return something different.
QByteArray EveryByte()
{
    QByteArray bytes;
    for (int i = 0; i < 3 * 256; ++i)
        bytes.append(char(i % 256));
    return bytes;
}

class ReportDocumentsTest : public test::AssetUseDb {
protected:
    // Each test has its own fixture object and so its own folder, which is deleted with its
    // contents when the fixture goes.
    QTemporaryDir dir;

    // The file is closed when f goes out of scope on return, so its bytes are on disk before a
    // caller opens the path. The check is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    NewDocument document(const QString &path, const QString &type = u"报告"_s, const QString &unit = u"U1"_s)
    {
        // The fields are filled by position, so a change in the order of NewDocument's text fields
        // would still compile and shift the values.
        return {path, type, u"BG-01"_s, u"年度资产报告"_s, u"备注"_s, unit, u"第一中学"_s, u""_s};
    }
    qint64 idOf(const QString &type)
    {
        // The highest id among the documents of this type. Without such a document the maximum is
        // null and the result is 0, which the deletion test relies on.
        return db().scalar(u"select max(id) from vrk_wdgl where ntype=?"_s, {type}).toLongLong();
    }
    // Returns the types in the order of the listing, unsorted, so the expected lists also fix that
    // order. The units come from the window's choice and the operator's scope together, and the
    // scope is asked for afresh on each call.
    QStringList listed(const QString &category)
    {
        QStringList types;
        for (const QVariantMap &row : DocumentsOfCategory(chosen, session.unitScopeOfVisibleUnits(), category).rows(db()))
            types << row.value(u"ntype"_s).toString();
        return types;
    }
};

TEST_F(ReportDocumentsTest, StoredFileComesBackByteForByte)
{
    // a name with several dots keeps the extension alone; the path stays as entered
    const QString path = file(u"2023.年报.doc"_s, EveryByte());
    StoreDocument(db(), session.unitScopeOfVisibleUnits(), document(path));
    // No document type is given because this is the only row in the table so far.
    EXPECT_EQ(db().scalar(u"select path from vrk_wdgl"_s).toString(), path);
    const StoredDocument stored = LoadDocument(db(), session.unitScopeOfVisibleUnits(), idOf(u"报告"_s));
    EXPECT_EQ(stored.houz, u".doc"_s);
    EXPECT_EQ(stored.bytes, EveryByte());

    // bytes beyond the limits are refused, naming the document, before they are read
    try {
        // The stored content has 768 bytes, well over the limit of 100. The same document was read
        // without trouble just above under the default limits, so the refusal comes from the
        // limit.
        LoadDocument(db(), session.unitScopeOfVisibleUnits(), idOf(u"报告"_s), ReadLimits{100});
        ADD_FAILURE() << "a document larger than the limits was read";
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(u"年度资产报告"_s)) << r.message().toStdString();
    }

    // The chosen name has no extension, so the stored one is added and the file read back below is
    // 下载.doc.
    const QString target = DownloadName(dir.filePath(u"下载"_s), stored.houz);
    WriteDocumentFile(target, stored.bytes);
    QFile written(dir.filePath(u"下载.doc"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), EveryByte());

    // The extension is added unless the name already ends in it, whatever the case: 报告.DOC stays
    // as it is. Another extension is kept as part of the name, so 报告.pdf becomes 报告.pdf.doc.
    const struct {
        const char16_t *chosen;
        const char16_t *written;
    } names[] = {{u"报告", u"报告.doc"}, {u"报告.doc", u"报告.doc"}, {u"报告.DOC", u"报告.DOC"}, {u"报告.pdf", u"报告.pdf.doc"}};
    for (const auto &n : names)
        EXPECT_EQ(DownloadName(QString::fromUtf16(n.chosen), u".doc"_s), QString::fromUtf16(n.written));
}

TEST_F(ReportDocumentsTest, CopyOfTheFileOnDiskTakesTheExtensionOnce)
{
    const QString source = file(u"合同.doc"_s, EveryByte());
    const struct {
        const char16_t *chosen;
        const char16_t *written;
    } names[] = {{u"副本", u"副本.doc"}, {u"另一份.doc", u"另一份.doc"}};
    for (const auto &n : names) {
        // The returned path is the one really written, with the extension added where needed. The
        // copy is opened through it, so a wrong return value fails here too.
        const QString written = CopyDocumentFile(source, dir.filePath(QString::fromUtf16(n.chosen)), u".doc"_s);
        EXPECT_EQ(written, dir.filePath(QString::fromUtf16(n.written)));
        QFile copy(written);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), EveryByte());
    }
    // a file no longer on disk: refused, nothing written
    EXPECT_THROW(CopyDocumentFile(dir.filePath(u"没有.doc"_s), dir.filePath(u"空"_s), u".doc"_s), Refusal);
    // The target was given without an extension, so the name to look for is 空.doc, the one a copy
    // would have had.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"空.doc"_s)));
}

TEST_F(ReportDocumentsTest, RefusedStoresWriteNothing)
{
    const QString doc = file(u"合同.pdf"_s, "%PDF-1.4");
    const QString bare = file(u"合同"_s, "x");
    struct Case {
        NewDocument document;
        QString message;
        ReadLimits limits;
    };
    const QString missing = dir.filePath(u"没有.pdf"_s);
    // Each case has one thing wrong, so its message points to a single check. A number made of one
    // space counts as empty. The last file has 8 bytes against a limit of 4, while the second case
    // passes the same file under the default limits and stumbles over the type.
    const QList<Case> cases = {
        {document(missing), u"找不到 "_s + missing + u" 该文档。请重新选择！"_s, ReadLimits{}},
        {document(doc, u""_s), u"请选择文档类型！"_s, ReadLimits{}},
        {{doc, u"合同"_s, u" "_s, u"合同"_s, {}, u"U1"_s, {}, {}}, u"请输入文档编号！"_s, ReadLimits{}},
        {{doc, u"合同"_s, u"1"_s, u""_s, {}, u"U1"_s, {}, {}}, u"请输入文档名称！"_s, ReadLimits{}},
        {document(bare), u"请选择一个有效的文档资料！"_s, ReadLimits{}},
        {document(doc), u"要保存的文档太大。系统当前配置无法满足！请联系软件人员调整电脑参数！"_s, ReadLimits{4}},
    };
    for (const Case &c : cases) {
        try {
            StoreDocument(db(), session.unitScopeOfVisibleUnits(), c.document, c.limits);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const Refusal &r) {
            // Compared by its beginning, so a message may carry further details after the expected
            // words.
            EXPECT_TRUE(r.message().startsWith(c.message)) << r.message().toStdString();
        }
    }
    // One count after the loop covers all the cases, since a row written by any of them would
    // still be there.
    EXPECT_EQ(count(u"vrk_wdgl"_s), 0);
}

TEST_F(ReportDocumentsTest, CategoryListsItsTypesForTheSelectedUnits)
{
    seedUnitLibrary();
    const QString path = file(u"a.txt"_s, "a");
    for (const QString &type : DocumentTypes())
        StoreDocument(db(), session.unitScopeOfVisibleUnits(), document(path, type));
    // a document of a unit not in the selection
    StoreDocument(db(), session.unitScopeOfVisibleUnits(), document(path, u"合同"_s, u"U2"_s));
    choose({u"U1"_s});

    // Category names and type names are not the same set: 书籍资料 lists 资料, and 文件 takes in 其他文件 as
    // well. The contract of U2 would show as a second 合同 if the selection were ignored, and a
    // category without types of its own lists nothing instead of everything.
    const struct {
        const char16_t *category;
        QStringList types;
    } cases[] = {
        {u"报告", {u"报告"_s}},
        {u"合同", {u"合同"_s}},
        {u"书籍资料", {u"资料"_s}},
        {u"其他文档", {u"其他文件"_s}},
        {u"文件", {u"文件"_s, u"其他文件"_s}},
        {u"单位文档目录", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listed(QString::fromUtf16(c.category)), c.types) << QString::fromUtf16(c.category).toStdString();

    // another window's choice lists nothing of this one's
    choose({});
    chooseInOtherWindow({u"U1"_s});
    EXPECT_TRUE(listed(u"合同"_s).isEmpty());
}

TEST_F(ReportDocumentsTest, OnlyDocumentAndPictureTypesOpenInPlace)
{
    // Case does not matter for the extension, as .DOCX shows, and a document without an extension
    // does not open.
    const struct {
        const char *houz;
        bool opens;
    } kinds[] = {{".pdf", true}, {".DOCX", true}, {".wps", true}, {".tif", true}, {".txt", true},
                 {".desktop", false}, {".exe", false}, {".sh", false}, {".lnk", false}, {"", false}};
    for (const auto &k : kinds)
        EXPECT_EQ(OpensInPlace(QString::fromLatin1(k.houz)), k.opens) << k.houz;

    // The writing function refuses the type by itself, so it does not depend on a caller having
    // asked OpensInPlace first.
    EXPECT_THROW(WriteOpenCopy({1, u"启动"_s, u".desktop"_s, "[Desktop Entry]\nExec=rm -rf ~\n"}), Refusal);
    // each open writes a file of its own
    const QString first = WriteOpenCopy({1, u"a"_s, u".txt"_s, "first"});
    const QString second = WriteOpenCopy({2, u"b"_s, u".txt"_s, "second"});
    EXPECT_NE(first, second);
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read after the second copy was written, so this also shows that the second left the first
    // alone.
    EXPECT_EQ(f.readAll(), "first");
    // The copies are not made in the fixture's folder by this test's choice, so they are removed
    // here by hand.
    QFile::remove(first);
    QFile::remove(second);
}

TEST_F(ReportDocumentsTest, DeleteRemovesTheDocumentOnce)
{
    seedUnitLibrary();
    const QString path = file(u"a.pdf"_s, "a");
    StoreDocument(db(), session.unitScopeOfVisibleUnits(), document(path, u"合同"_s));
    StoreDocument(db(), session.unitScopeOfVisibleUnits(), document(path, u"报告"_s));
    DeleteDocument(db(), session.unitScopeOfVisibleUnits(), idOf(u"合同"_s));
    EXPECT_EQ(count(u"vrk_wdgl"_s), 1);
    // With the contract gone idOf gives 0, so this is a deletion of an id that does not exist; it
    // has to be refused, not passed over in silence.
    EXPECT_THROW(DeleteDocument(db(), session.unitScopeOfVisibleUnits(), idOf(u"合同"_s)), Refusal);
    // a unit the operator is barred from is out of reach
    barUnit(session.CurUserID, u"U1"_s);
    // The report still exists, so this refusal comes from the scope. The scope is built after the
    // bar was set; one taken earlier would not be a fair test of it.
    EXPECT_THROW(DeleteDocument(db(), session.unitScopeOfVisibleUnits(), idOf(u"报告"_s)), Refusal);
    EXPECT_EQ(count(u"vrk_wdgl"_s), 1);
}

}  // namespace
}  // namespace quorin::assetuse
