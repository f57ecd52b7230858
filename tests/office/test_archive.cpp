#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "core/util/Gbk.h"
#include "office/ArchiveReader.h"
#include "office/ZipFile.h"

using namespace quorin::office;
using quorin::test::readBytes;
using quorin::test::randomBytes;
using quorin::test::writeBytes;

namespace {

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A zip with a symbolic link, written by libarchive (minizip cannot mark a link).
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

}  // namespace

TEST(Archive, ExtractsMembersUnderSanitisedNames)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("模板.zip"));
    ZipWriter zip(zipPath);
    zip.add(QStringLiteral("报表/说明.txt"), "utf8 name");
    zip.addRaw(quorin::ToGbk(QStringLiteral("单位.txt")), "gbk name");   // as Chinese Windows zips it
    zip.addRaw("/abs/root.txt", "absolute");
    zip.addRaw("C:\\temp\\win.txt", "drive and backslashes");
    zip.add(QStringLiteral("空目录/"), {});
    ASSERT_TRUE(zip.close());

    const ArchiveReader archive(zipPath);
    QStringList names;
    for (const ArchiveMember &m : archive.members())
        names << m.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("报表/说明.txt"), QStringLiteral("单位.txt"), QStringLiteral("/abs/root.txt"),
                                  QStringLiteral("C:/temp/win.txt"), QStringLiteral("空目录/")}));   // libarchive turns "\\" into "/"

    const QString out = dir.filePath(QStringLiteral("out"));
    const ExtractResult result = archive.extractTo(out);
    EXPECT_EQ(result.files.size(), 4);
    EXPECT_EQ(filesUnder(out), (QStringList{QStringLiteral("abs/root.txt"), QStringLiteral("temp/win.txt"),
                                            QStringLiteral("单位.txt"), QStringLiteral("报表/说明.txt")}));
    EXPECT_EQ(readBytes(out + QStringLiteral("/单位.txt")), QByteArray("gbk name"));
    EXPECT_TRUE(QDir(out + QStringLiteral("/空目录")).exists());
    EXPECT_FALSE(QFileInfo(out + QStringLiteral("/单位.txt")).isExecutable());
}

TEST(Archive, MemberClimbingOutRefusesTheWholeArchive)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("evil.zip"));
    ZipWriter zip(zipPath);
    zip.add(QStringLiteral("good.txt"), "fine");
    zip.addRaw("../evil.txt", "escaped");
    zip.addRaw("sub\\..\\..\\evil2.txt", "escaped too");
    ASSERT_TRUE(zip.close());

    const QString out = dir.filePath(QStringLiteral("out/inner"));
    try {
        ArchiveReader(zipPath).extractTo(out);
        ADD_FAILURE() << "an archive with ../ was extracted";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("压缩文件中有不安全的路径：../evil.txt"));
    }
    EXPECT_TRUE(filesUnder(dir.filePath(QStringLiteral("out"))).isEmpty());   // nothing written, not even good.txt
    EXPECT_EQ(ArchiveReader::safeRelativePath(QStringLiteral("a/./b/../c")), QString());
    EXPECT_EQ(ArchiveReader::safeRelativePath(QStringLiteral("./a//b")), QStringLiteral("a/b"));
}

TEST(Archive, LinksAreSkippedAndOversizedArchivesRefused)
{
    QTemporaryDir dir;
    const QString linked = zipWithLink(dir.filePath(QStringLiteral("link.zip")));
    const ExtractResult result = ArchiveReader(linked).extractTo(dir.filePath(QStringLiteral("links")));
    EXPECT_EQ(result.skipped, QStringList{QStringLiteral("passwd")});
    EXPECT_EQ(filesUnder(dir.filePath(QStringLiteral("links"))), QStringList{QStringLiteral("readme.txt")});

    const QString big = dir.filePath(QStringLiteral("big.zip"));
    ZipWriter zip(big);
    zip.add(QStringLiteral("a.txt"), QByteArray(600, 'a'));
    zip.add(QStringLiteral("b.txt"), QByteArray(600, 'b'));
    ASSERT_TRUE(zip.close());
    try {
        ArchiveReader(big).extractTo(dir.filePath(QStringLiteral("capped")), 1000);
        ADD_FAILURE() << "the cap was not applied";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("压缩文件解压后超过允许的大小：big.zip"));
    }
    EXPECT_TRUE(filesUnder(dir.filePath(QStringLiteral("capped"))).isEmpty());
}

TEST(Archive, DamagedArchiveIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("坏.zip"));
    writeBytes(path, randomBytes(5000));
    try {
        ArchiveReader(path).members();
        ADD_FAILURE() << "random bytes were listed";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("压缩文件已损坏或格式不支持：坏.zip"));
    }
}
