// The scan attachment packages: the report year's pictures packed under their bare names with the
// package password and unpacked on the other side into that year's scan folder; a lost picture
// named; only ".jpg" members taken, under their bare names, nothing written outside the folder; a
// wrong password refused with the file's name and the folder left as it was.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "Bounded.h"
#include "FinanceReportsDb.h"
#include "ScanFiles.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "financereports/logic/ScanPackages.h"
#include "office/OfficeError.h"
#include "office/ZipFile.h"
#include "core/util/Gbk.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

const QByteArray kPassword = "qzv.hemlo.arn";

// Every file under the folder, by its path there.
QStringList FilesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class ScanPackagesTest : public test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const QString &t : {u"my_files"_s, u"userright"_s, u"fmb"_s})
            db().execute(u"delete from "_s + t);
    }
    void scan(const QString &unit, const QString &year, const QString &file, const QString &code)
    {
        db().execute(u"insert into my_files (comid, comname, nd, my_filesname, types, code) values (?, ?, ?, ?, '房屋', ?)"_s,
                     {unit, u"单位"_s + unit, year, file, code});
    }
    QTemporaryDir sender, receiver, out;
};

TEST_F(ScanPackagesTest, APackageCarriesTheYearsPicturesToTheOtherSide)
{
    const struct {
        const char *name;
        QString year;
        QString folder;   // the scan folder of the year
    } cases[] = {
        {"2014", u"2014"_s, u"upimage2014"_s},
        {"2013", u"2013"_s, u"upimage"_s},
        {"no year", QString(), u"upimage"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from my_files"_s);
        db().execute(u"delete from userright"_s);
        const QString pictures = QDir(sender.path()).filePath(c.folder);
        QDir(pictures).removeRecursively();
        ASSERT_TRUE(test::WriteScanFile(pictures + u"/房产证1.jpg"_s, QByteArray(5000, 'a') + "first"));
        ASSERT_TRUE(test::WriteScanFile(pictures + u"/f2.jpg"_s, "second"));
        ASSERT_TRUE(test::WriteScanFile(pictures + u"/other.jpg"_s, "another year's"));
        ASSERT_TRUE(test::WriteScanFile(pictures + u"/barred.jpg"_s, "a barred unit's"));
        scan(u"U1"_s, c.year, u"房产证1"_s, u"F001"_s);
        scan(u"U2"_s, c.year, u"f2"_s, u"F002"_s);
        scan(u"U2"_s, c.year, u"f2"_s, u"F003"_s);          // the same picture twice: packed once
        scan(u"U2"_s, c.year, u"lost"_s, u"F004"_s);
        scan(u"U2"_s, c.year, u"../f2"_s, u"F005"_s);       // a name that could reach elsewhere is no picture
        scan(u"U1"_s, u"2000"_s, u"other"_s, u"F006"_s);
        scan(u"X9"_s, c.year, u"barred"_s, u"F007"_s);
        db().execute(u"insert into userright (code, userright, office) values (?, 'X9', 'F')"_s, {session.CurUserID});
        session.loadBarredUnits(db());

        const QString package = out.filePath(u"包.zpic"_s);
        const ScanPackageWritten written =
            WriteScanPackage(db(), session.unitScopeOfVisibleUnits(), {c.year, sender.path(), package, kPassword});
        EXPECT_EQ(written.packed, 2);
        EXPECT_EQ(written.lost, (QStringList{u"单位U2:房屋中F004的扫描件已丢失，请重新上传！"_s,
                                             u"单位U2:房屋中F005的扫描件已丢失，请重新上传！"_s}));

        QDir(receiver.path()).removeRecursively();
        QDir().mkpath(receiver.path());
        // received twice: the second replaces the same pictures without a word
        for (int time = 0; time < 2; ++time) {
            const ScanPackageReceived received = ReceiveScanPackage(package, receiver.path(), c.year, kPassword);
            EXPECT_EQ(received.files.size(), 2);
        }
        EXPECT_EQ(FilesUnder(receiver.path()), (QStringList{c.folder + u"/f2.jpg"_s, c.folder + u"/房产证1.jpg"_s}));
        EXPECT_EQ(test::ReadScanFile(receiver.filePath(c.folder + u"/房产证1.jpg"_s)), QByteArray(5000, 'a') + "first");
    }
}

// A year without scans makes an empty package, which the other side takes without a picture.
TEST_F(ScanPackagesTest, AYearWithoutScansMakesAnEmptyPackage)
{
    const QString package = out.filePath(u"空.zpic"_s);
    const ScanPackageWritten written =
        WriteScanPackage(db(), session.unitScopeOfVisibleUnits(), {u"2014"_s, sender.path(), package, kPassword});
    EXPECT_EQ(written.packed, 0);
    EXPECT_EQ(written.lost, QStringList());
    EXPECT_EQ(ReceiveScanPackage(package, receiver.path(), u"2014"_s, kPassword).files, QStringList());
    EXPECT_EQ(FilesUnder(receiver.path()), QStringList());
}

TEST_F(ScanPackagesTest, OnlyPicturesAreTakenEachUnderItsBareName)
{
    const QString package = out.filePath(u"来件.zpic"_s);
    office::ZipWriter zip(package, kPassword);
    zip.add(u"../x.jpg"_s, "climbing");
    zip.add(u"../../../etc/y.JPG"_s, "deeper");
    zip.add(u"存放/目录/z.jpg"_s, "stored in folders");
    zip.add(u"run.exe"_s, "a program");
    zip.add(u"notes.txt"_s, "text");
    zip.add(u"../.jpg"_s, "no name");
    ASSERT_TRUE(zip.close());

    const QString home = receiver.filePath(u"home"_s);
    const ScanPackageReceived received = ReceiveScanPackage(package, home, u"2014"_s, kPassword);
    EXPECT_EQ(FilesUnder(receiver.path()),
              (QStringList{u"home/upimage2014/x.jpg"_s, u"home/upimage2014/y.jpg"_s, u"home/upimage2014/z.jpg"_s}));
    EXPECT_EQ(test::ReadScanFile(home + u"/upimage2014/x.jpg"_s), "climbing");
    EXPECT_EQ(received.skipped, (QStringList{u"run.exe"_s, u"notes.txt"_s, u"../.jpg"_s}));
}

TEST_F(ScanPackagesTest, AWrongPasswordIsRefusedNamingThePackage)
{
    const QString package = out.filePath(u"单位 2014年报扫描件上报.zpic"_s);
    office::ZipWriter zip(package, "another");
    zip.add(u"a.jpg"_s, "new");
    ASSERT_TRUE(zip.close());
    ASSERT_TRUE(test::WriteScanFile(receiver.filePath(u"upimage2014/a.jpg"_s), "kept"));
    try {
        ReceiveScanPackage(package, receiver.path(), u"2014"_s, kPassword);
        ADD_FAILURE() << "received";
    } catch (const office::OfficeError &e) {
        EXPECT_EQ(e.message(), u"压缩文件的密码不正确：单位 2014年报扫描件上报.zpic"_s);
    }
    EXPECT_EQ(test::ReadScanFile(receiver.filePath(u"upimage2014/a.jpg"_s)), "kept");
    EXPECT_EQ(FilesUnder(receiver.path()), QStringList{u"upimage2014/a.jpg"_s});
}

// A package that unpacks to far more than it holds (a picture of 200 MB of zeros in 200 KB) is
// refused against its cap within the readers' bounds, and nothing of it stays.
TEST_F(ScanPackagesTest, APackageBeyondTheCapIsRefusedWithinBounds)
{
    const QString package = out.filePath(u"大.zpic"_s);
    {
        office::ZipWriter zip(package, kPassword);
        ASSERT_TRUE(zip.add(u"a.jpg"_s, QByteArray(200 * 1024 * 1024, '\0')));
        ASSERT_TRUE(zip.close());
    }
    const QString home = receiver.path();
    const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
        try {
            ReceiveScanPackage(package, home, u"2014"_s, kPassword, 64 * 1024 * 1024);
            return quorin::test::kBoundedRead;
        } catch (const office::OfficeError &e) {
            return e.message() == u"压缩文件解压后超过允许的大小：大.zpic"_s ? quorin::test::kBoundedRefused : 98;
        }
    });
    EXPECT_TRUE(run.refused()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();
    EXPECT_EQ(FilesUnder(home), QStringList());
}

// The declared (uncompressed) size of every member, in its local header and in the central
// directory, set to `size`: headers that lie about what the members hold.
void DeclareSizes(const QString &path, quint32 size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const auto patch = [&bytes, size](const QByteArray &signature, int offset) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4))
            for (int i = 0; i < 4; ++i)
                bytes[at + offset + i] = char((size >> (8 * i)) & 0xff);
    };
    patch(QByteArray("PK\x03\x04", 4), 22);
    patch(QByteArray("PK\x01\x02", 4), 24);
    f.seek(0);
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A picture beyond the cap of one picture, or pictures beyond the package's cap, are refused,
// counted as they unpack when the headers declare less, and nothing of them stays.
TEST_F(ScanPackagesTest, PicturesBeyondTheirCapsAreRefusedAsTheyUnpack)
{
    const qint64 kB = 1024;
    const struct {
        const char *name;
        QList<qint64> pictures;   // the sizes the pictures unpack to
        qint64 maxBytes, maxPictureBytes;
        bool headersLie;
    } cases[] = {
        {"a picture beyond its cap", {1024 * kB}, 8192 * kB, 600 * kB, false},
        {"a picture beyond its cap, its headers lying", {1024 * kB}, 8192 * kB, 600 * kB, true},
        {"a picture beyond the package's cap, its headers lying", {1536 * kB}, 1024 * kB, 4096 * kB, true},
        {"pictures beyond the package's cap", {700 * kB, 700 * kB}, 1024 * kB, 800 * kB, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = out.filePath(u"谎.zpic"_s);
        {
            office::ZipWriter zip(package, kPassword);
            for (int i = 0; i < c.pictures.size(); ++i)
                ASSERT_TRUE(zip.add(u"p%1.jpg"_s.arg(i), QByteArray(c.pictures.at(i), '\0')));
            ASSERT_TRUE(zip.close());
        }
        if (c.headersLie)
            DeclareSizes(package, 10);
        const QString home = receiver.filePath(u"home"_s);
        try {
            ReceiveScanPackage(package, home, u"2014"_s, kPassword, c.maxBytes, c.maxPictureBytes);
            ADD_FAILURE() << "received";
        } catch (const office::OfficeError &e) {
            EXPECT_EQ(e.message(), u"压缩文件解压后超过允许的大小：谎.zpic"_s);
        }
        EXPECT_EQ(FilesUnder(receiver.path()), QStringList());
    }
}

// A picture larger than a picture is ever read is not packed: refused by name, no package written.
TEST_F(ScanPackagesTest, APictureTooLargeToReadIsNotPacked)
{
    const QString pictures = QDir(sender.path()).filePath(u"upimage2014"_s);
    ASSERT_TRUE(test::WriteScanFile(pictures + u"/big.jpg"_s, QByteArray()));
    ASSERT_TRUE(QFile::resize(pictures + u"/big.jpg"_s, annualworkbench::kScanFileBytes + 1));
    scan(u"U1"_s, u"2014"_s, u"big"_s, u"F001"_s);
    const QString package = out.filePath(u"包.zpic"_s);
    try {
        WriteScanPackage(db(), session.unitScopeOfVisibleUnits(), {u"2014"_s, sender.path(), package, kPassword});
        ADD_FAILURE() << "packed";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"扫描件过大，无法上报：big.jpg"_s);
    }
    EXPECT_FALSE(QFile::exists(package));
    EXPECT_EQ(FilesUnder(out.path()), QStringList());
}

TEST_F(ScanPackagesTest, TheProposedNameIsTheUnitTheYearAndTheDate)
{
    const QDate today(2015, 3, 9);
    const struct {
        const char *name;
        QStringList units;   // fmb rows
        QString proposed;    // empty: refused
    } cases[] = {
        {"one cover", {u"第一中学"_s}, u"第一中学 2014年报扫描件上报2015-03-09.zpic"_s},
        {"separators", {u"../第一/中学"_s}, u"_第一_中学 2014年报扫描件上报2015-03-09.zpic"_s},
        {"no cover", {}, u"2014年报扫描件上报2015-03-09.zpic"_s},
        {"two covers", {u"第一中学"_s, u"第二中学"_s}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from fmb"_s);
        for (const QString &unit : c.units)
            db().execute(u"insert into fmb (dwdm, a1) values ('U1', ?)"_s, {unit});
        if (c.proposed.isEmpty()) {
            try {
                ProposedScanPackageName(db(), u"2014"_s, today);
                ADD_FAILURE() << "proposed";
            } catch (const Refusal &r) {
                EXPECT_EQ(r.message(), u"封面信息有误！请与开发商联系！"_s);
            }
        } else {
            EXPECT_EQ(ProposedScanPackageName(db(), u"2014"_s, today), c.proposed);
        }
    }
}

TEST_F(ScanPackagesTest, ThePasswordAndTheYearAreSettings)
{
    QTemporaryDir home;
    const QString previous = ProgramDir();
    SetProgramDir(home.path());
    EXPECT_EQ(ScanPackagePassword(), kPassword);
    EXPECT_EQ(ScanPackageYear(), QString());
    ASSERT_TRUE(WriteIniStr(QString(), u"扫描件"_s, u"附件包密码"_s, u"另一个"_s));
    ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u"2016"_s));
    EXPECT_EQ(ScanPackagePassword(), ToGbk(u"另一个"_s));
    EXPECT_EQ(ScanPackageYear(), u"2016"_s);
    SetProgramDir(previous);
}

}  // namespace
}  // namespace quorin::financereports
