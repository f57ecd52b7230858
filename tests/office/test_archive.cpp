/*
 * Runs ArchiveReader over archives made on the spot, by ZipWriter or by the byte helpers of
 * OfficeTestFiles.h, in a QTemporaryDir that is deleted when the test ends. The outcome is judged
 * from the disk: filesUnder and entriesIn show what lies there, readBytes what it contains. A
 * refused extraction must come as an OfficeError and leave no extracted file behind, so those
 * tests look at the folder again after the catch. A ZipWriter has to be closed before a reader
 * opens its path, since close() is what completes the archive. The tests share no state and may
 * run in any order.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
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
using quorin::test::archiveBytes;
using quorin::test::zipWithLink;

namespace {

// Gives files at every depth as paths relative to the folder, hidden ones included, so a leftover
// temporary file would show up. Folders are not listed, even empty ones, which is why tests that
// care about a folder check it separately. A folder that does not exist gives an empty list.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    // next() returns the path with the folder in front; relativeFilePath takes that off, so a file
    // in a subfolder reads "sub/inner.txt" wherever the temporary folder lies.
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so without sorting the comparisons with literal lists would
    // depend on the file system.
    files.sort();
    return files;
}

// A folder holding a file of the operator's, keep.txt.
QString folderWithOperatorFile(const QString &path)
{
    // mkpath also succeeds for a folder that is already there, so a second call on the same path
    // simply writes keep.txt afresh.
    QDir().mkpath(path);
    writeBytes(path + QStringLiteral("/keep.txt"), "the operator's own");
    return path;
}

// Looks one level deep but names folders as well as files, so it reveals an empty staging folder
// that filesUnder would miss.
QStringList entriesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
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
    // The central directory of a zip is written at its end, so the archive is complete only after
    // close(); nothing below makes sense if that failed, hence ASSERT.
    ASSERT_TRUE(zip.close());

    // One reader serves both members() and extractTo() here, so listing the members must not use
    // the archive up.
    const ArchiveReader archive(zipPath);
    QStringList names;
    for (const ArchiveMember &m : archive.members())
        names << m.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("报表/说明.txt"), QStringLiteral("单位.txt"), QStringLiteral("/abs/root.txt"),
                                  QStringLiteral("C:/temp/win.txt"), QStringLiteral("空目录/")}));   // libarchive turns "\\" into "/"

    const QString out = dir.filePath(QStringLiteral("out"));
    // members() reports the names as stored, while extraction turns them into relative paths:
    // "/abs/root.txt" loses its leading slash and "C:/temp/win.txt" its drive.
    const ExtractResult result = archive.extractTo(out);
    // Five members went in, but the folder entry does not count as a file.
    EXPECT_EQ(result.files.size(), 4);
    EXPECT_EQ(filesUnder(out), (QStringList{QStringLiteral("abs/root.txt"), QStringLiteral("temp/win.txt"),
                                            QStringLiteral("单位.txt"), QStringLiteral("报表/说明.txt")}));
    EXPECT_EQ(readBytes(out + QStringLiteral("/单位.txt")), QByteArray("gbk name"));
    // The empty folder cannot appear in filesUnder, so it is looked for by itself.
    EXPECT_TRUE(QDir(out + QStringLiteral("/空目录")).exists());
    EXPECT_FALSE(QFileInfo(out + QStringLiteral("/单位.txt")).isExecutable());
}

TEST(Archive, MemberClimbingOutRefusesTheWholeArchive)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("evil.zip"));
    ZipWriter zip(zipPath);
    // The harmless member comes first on purpose: a reader that checked names only as it wrote
    // would already have put good.txt on disk when it met the next one.
    zip.add(QStringLiteral("good.txt"), "fine");
    zip.addRaw("../evil.txt", "escaped");
    // Climbs out only once its backslashes are read as separators: sub, then up two levels, ends
    // one above the target.
    zip.addRaw("sub\\..\\..\\evil2.txt", "escaped too");
    ASSERT_TRUE(zip.close());

    const QString out = dir.filePath(QStringLiteral("out/inner"));
    try {
        ArchiveReader(zipPath).extractTo(out);
        ADD_FAILURE() << "an archive with ../ was extracted";
    } catch (const OfficeError &e) {
        // Two members climb out; the message names the first in archive order.
        EXPECT_EQ(e.message(), QStringLiteral("压缩文件evil.zip中有不安全的路径：../evil.txt"));
    }
    EXPECT_TRUE(filesUnder(dir.filePath(QStringLiteral("out"))).isEmpty());   // nothing written, not even good.txt
    // Any ".." makes the path unusable, even here where "a/./b/../c" would resolve to "a/c" inside
    // the folder. Single dots and doubled slashes, as in the next check, are merely dropped.
    EXPECT_EQ(ArchiveReader::safeRelativePath(QStringLiteral("a/./b/../c")), QString());
    EXPECT_EQ(ArchiveReader::safeRelativePath(QStringLiteral("./a//b")), QStringLiteral("a/b"));
}

TEST(Archive, LinksAreSkippedAndOversizedArchivesRefused)
{
    QTemporaryDir dir;
    const QString linked = zipWithLink(dir.filePath(QStringLiteral("link.zip")));
    const ExtractResult result = ArchiveReader(linked).extractTo(dir.filePath(QStringLiteral("links")));
    // A link does not refuse the archive as a climbing path does: it is left out and reported by
    // name, and the ordinary file beside it is still extracted.
    EXPECT_EQ(result.skipped, QStringList{QStringLiteral("passwd")});
    EXPECT_EQ(filesUnder(dir.filePath(QStringLiteral("links"))), QStringList{QStringLiteral("readme.txt")});

    const QString big = dir.filePath(QStringLiteral("big.zip"));
    ZipWriter zip(big);
    // Each member fits the cap of 1000 bytes used below, but 600 + 600 = 1200 does not, so the cap
    // has to apply to the sum.
    zip.add(QStringLiteral("a.txt"), QByteArray(600, 'a'));
    zip.add(QStringLiteral("b.txt"), QByteArray(600, 'b'));
    ASSERT_TRUE(zip.close());
    try {
        ArchiveReader(big).extractTo(dir.filePath(QStringLiteral("capped")), 1000);
        ADD_FAILURE() << "the cap was not applied";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("压缩文件解压后超过允许的大小：big.zip"));
    }
    // a.txt alone would have fitted, yet it must not remain. The check holds whether or not the
    // folder was created.
    EXPECT_TRUE(filesUnder(dir.filePath(QStringLiteral("capped"))).isEmpty());
}

TEST(Archive, DamagedArchiveIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("坏.zip"));
    writeBytes(path, randomBytes(5000));
    try {
        // Opening and listing both sit inside the try, so the refusal may come from either step.
        ArchiveReader(path).members();
        ADD_FAILURE() << "random bytes were listed";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("压缩文件已损坏或格式不支持：坏.zip"));
    }
}

TEST(Archive, DamagedArchiveLeavesTheFolderAsItWas)
{
    // new.txt is fine; keep.txt, named like the operator's file, fails its CRC
    QByteArray zip = archiveBytes(false, {{"new.txt", "new file"}, {"keep.txt", "damaged in transfer"}});
    // Changes one byte without moving any other, so sizes and offsets stay right and only the
    // checksum disagrees. This relies on the member's text standing uncompressed in the archive
    // bytes, where indexOf can find it.
    zip[zip.indexOf("damaged in transfer")] = 'D';
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("坏.zip"));
    writeBytes(zipPath, zip);
    for (const ExistingFiles existing : {ExistingFiles::Refuse, ExistingFiles::Replace}) {
        // Each mode gets a parent folder of its own, so that the check for leftovers beside "out"
        // sees nothing else.
        const QString parent = dir.filePath(QStringLiteral("parent%1").arg(int(existing)));
        const QString out = folderWithOperatorFile(parent + QStringLiteral("/out"));
        try {
            ArchiveReader(zipPath).extractTo(out, ArchiveReader::kDefaultMaxBytes, existing);
            ADD_FAILURE() << "a damaged archive was extracted";
        } catch (const OfficeError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("压缩文件已损坏或格式不支持：坏.zip"));
        }
        EXPECT_EQ(filesUnder(out), QStringList{QStringLiteral("keep.txt")});
        // Matters most under Replace, where the archive's keep.txt was meant to take this file's
        // place: the old file may go only once the whole archive has proved readable.
        EXPECT_EQ(readBytes(out + QStringLiteral("/keep.txt")), QByteArray("the operator's own"));
        EXPECT_EQ(entriesIn(parent), QStringList{QStringLiteral("out")});   // no staging folder left
    }
}

TEST(Archive, ExistingFilesAreKeptUnlessTheCallerAsksToReplaceThem)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("模板.zip"));
    // The clashing keep.txt comes last, after two members that could be placed, so the test
    // notices if files are moved in before all names have been checked.
    writeBytes(zipPath, archiveBytes(false, {{"new.txt", "new file"}, {"sub/inner.txt", "inner"}, {"keep.txt", "from the archive"}}));

    const QString kept = folderWithOperatorFile(dir.filePath(QStringLiteral("kept")));
    try {
        // No mode is given, so this also fixes the default: existing files are refused, not
        // replaced.
        ArchiveReader(zipPath).extractTo(kept);
        ADD_FAILURE() << "an existing file was overwritten";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("文件夹中已有同名文件：keep.txt（压缩文件模板.zip）"));
    }
    EXPECT_EQ(filesUnder(kept), QStringList{QStringLiteral("keep.txt")});   // nothing moved in
    EXPECT_EQ(readBytes(kept + QStringLiteral("/keep.txt")), QByteArray("the operator's own"));

    const QString replaced = folderWithOperatorFile(dir.filePath(QStringLiteral("replaced")));
    writeBytes(replaced + QStringLiteral("/other.txt"), "untouched");
    const ExtractResult result = ArchiveReader(zipPath).extractTo(replaced, ArchiveReader::kDefaultMaxBytes,
                                                                  ExistingFiles::Replace);
    // Counts the three members of the archive; other.txt, which was there before, is not part of
    // the result.
    EXPECT_EQ(result.files.size(), 3);
    EXPECT_EQ(filesUnder(replaced), (QStringList{QStringLiteral("keep.txt"), QStringLiteral("new.txt"),
                                                 QStringLiteral("other.txt"), QStringLiteral("sub/inner.txt")}));
    EXPECT_EQ(readBytes(replaced + QStringLiteral("/keep.txt")), QByteArray("from the archive"));
    EXPECT_EQ(readBytes(replaced + QStringLiteral("/other.txt")), QByteArray("untouched"));
    EXPECT_EQ(entriesIn(dir.path()), (QStringList{QStringLiteral("kept"), QStringLiteral("replaced"),
                                                   QStringLiteral("模板.zip")}));   // no staging folder left
}

// A protected zip opens with its password, in this reader and in another zip reader (Python's
// zipfile, where it is installed, stands for the zip tools of the units' workstations); another
// password or none refuses it, naming the file, and leaves the folder as it was.
TEST(Archive, ProtectedMembersOpenWithTheirPasswordOnly)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("扫描件.zpic"));
    // The long run of equal bytes is what the search for plain content below looks for; 64 equal
    // bytes in a row will practically never turn up in encrypted data.
    const QByteArray picture = randomBytes(70000) + QByteArray(30000, 'a');
    {
        // A refused begin() also makes close() fail, although both members before it were added.
        // The block ends this writer before the next one opens the same path.
        ZipWriter zip(zipPath, "qzv.hemlo.arn");
        ASSERT_TRUE(zip.add(QStringLiteral("a.jpg"), picture));
        // An empty member under a GBK name: it has no data to decrypt, but must still come out as
        // a file.
        ASSERT_TRUE(zip.addRaw(quorin::ToGbk(QStringLiteral("空.jpg")), {}));
        EXPECT_FALSE(zip.begin("streamed.jpg"));   // its checksum is not known before its bytes
        EXPECT_FALSE(zip.close());
    }
    ZipWriter zip(zipPath, "qzv.hemlo.arn");
    ASSERT_TRUE(zip.add(QStringLiteral("a.jpg"), picture));
    ASSERT_TRUE(zip.addRaw(quorin::ToGbk(QStringLiteral("空.jpg")), {}));
    ASSERT_TRUE(zip.close());
    EXPECT_EQ(readBytes(zipPath).indexOf(QByteArray(64, 'a')), -1);   // nothing of it in the clear

    ExtractOptions options;
    options.password = "qzv.hemlo.arn";
    const QString out = dir.filePath(QStringLiteral("out"));
    ArchiveReader(zipPath).extractTo(out, options);
    EXPECT_EQ(filesUnder(out), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("空.jpg")}));
    EXPECT_EQ(readBytes(out + QStringLiteral("/a.jpg")), picture);

    // Without python3 on the machine this part is passed over silently, and the test rests on the
    // project's own reader.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!python.isEmpty()) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import sys,zipfile,hashlib;z=zipfile.ZipFile(sys.argv[1]);"
                                        "print(hashlib.sha1(z.read('a.jpg',pwd=b'qzv.hemlo.arn')).hexdigest())"),
                         zipPath});
        ASSERT_TRUE(p.waitForFinished(20000));
        // Comparing digests keeps 100,000 raw bytes out of the pipe; trimmed() removes the newline
        // that print adds.
        EXPECT_EQ(p.readAllStandardOutput().trimmed(), QCryptographicHash::hash(picture, QCryptographicHash::Sha1).toHex());
    }

    // The first password differs from the right one in its last letter, the second is empty, which
    // stands for none given.
    for (const QByteArray &password : {QByteArray("qzv.hemlo.arm"), QByteArray()}) {
        const QString kept = folderWithOperatorFile(dir.filePath(QStringLiteral("kept")));
        options.password = password;
        try {
            ArchiveReader(zipPath).extractTo(kept, options);
            ADD_FAILURE() << "opened with " << password.constData();
        } catch (const OfficeError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("压缩文件的密码不正确：扫描件.zpic"));
        }
        EXPECT_EQ(entriesIn(kept), QStringList{QStringLiteral("keep.txt")});
        // "out" is left from the successful extraction above; anything more would be a staging
        // folder.
        EXPECT_EQ(entriesIn(dir.path()), (QStringList{QStringLiteral("kept"), QStringLiteral("out"), QStringLiteral("扫描件.zpic")}));
    }
}

// Traditional protection checks a password against one byte, so about one wrong password in 256
// gets past that check and fails on the data: every wrong one is still named as such.
TEST(Archive, EveryWrongPasswordIsNamedAsWrong)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("扫描件.zpic"));
    ZipWriter zip(zipPath, "qzv.hemlo.arn");
    ASSERT_TRUE(zip.add(QStringLiteral("a.jpg"), QByteArray(4096, 'a')));
    ASSERT_TRUE(zip.close());
    ExtractOptions options;
    int refused = 0;
    // With one in 256 passing the one-byte check, 1200 tries give about 1200 / 256 = 4.7 that fail
    // only on the data, so both ways of failing are normally met in a run.
    for (int i = 0; i < 1200; ++i) {
        options.password = "wrong" + QByteArray::number(i);
        try {
            ArchiveReader(zipPath).extractTo(dir.filePath(QStringLiteral("out")), options);
            ADD_FAILURE() << "opened with " << options.password.constData();
        } catch (const OfficeError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("压缩文件的密码不正确：扫描件.zpic")) << options.password.constData();
            ++refused;
        }
    }
    // An extraction that succeeded adds a failure but does not stop the loop, so the count shows
    // how many passwords were refused in all.
    EXPECT_EQ(refused, 1200);
}

// A placement decides where each file goes: members it places nowhere are passed over, and a
// member it places well is extracted whatever its stored name (folders are not recreated); a
// placement that could leave the folder refuses the archive.
TEST(Archive, APlacementChoosesWhereEachFileGoes)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("a.zip"));
    ZipWriter zip(zipPath);
    // Without a placement this name would refuse the whole archive; placed as "x.jpg" it is
    // harmless.
    zip.add(QStringLiteral("../x.jpg"), "up");
    zip.add(QStringLiteral("deep/folder/y.jpg"), "deep");
    zip.add(QStringLiteral("deep/"), {});
    zip.add(QStringLiteral("run.exe"), "program");
    ASSERT_TRUE(zip.close());

    ExtractOptions options;
    options.place = [](const QString &name) {
        // Takes what follows the last slash: "deep/folder/y.jpg" gives "y.jpg", "run.exe" stays
        // whole. The empty string returned for other endings means the member is placed nowhere.
        const QString bare = name.section(u'/', -1);
        return bare.endsWith(QStringLiteral(".jpg")) ? bare : QString();
    };
    const QString out = dir.filePath(QStringLiteral("out"));
    const ExtractResult result = ArchiveReader(zipPath).extractTo(out, options);
    EXPECT_EQ(filesUnder(out), (QStringList{QStringLiteral("x.jpg"), QStringLiteral("y.jpg")}));
    // The folder entry "deep/" is not extracted either, but only files passed over are reported.
    EXPECT_EQ(result.skipped, QStringList{QStringLiteral("run.exe")});
    EXPECT_EQ(entriesIn(dir.path()), (QStringList{QStringLiteral("a.zip"), QStringLiteral("out")}));

    // The placement's answer is checked like a stored name: "run.exe" would become "../run.exe",
    // outside the target.
    options.place = [](const QString &name) { return QStringLiteral("../") + name.section(u'/', -1); };
    EXPECT_THROW(ArchiveReader(zipPath).extractTo(dir.filePath(QStringLiteral("other")), options), OfficeError);
    // The refusal comes before the target folder is even created.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("other"))).exists());
}
