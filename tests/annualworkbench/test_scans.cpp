// Scanned documents of the report rows: the scans a detail row or a unit's cover lists (never a
// subtotal row's, never another year's, kind's or barred unit's), the year folders, plain and
// scrambled files decoded in memory, quarter turns, fit and actual size, and saving in the format
// the file's extension names.
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AnnualWorkbenchDb.h"
#include "annualworkbench/logic/Scans.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// A picture whose every pixel differs from its neighbours, so any misplaced pixel shows.
QImage Pattern(int width, int height)
{
    // Red grows by one with each column and green with each row, so adjoining pixels always
    // differ. The pattern repeats after 256 columns: in a picture 300 wide, column 256 equals
    // column 0. The four corners still differ from one another, which the turning test relies on.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    return image;
}

// JPEG loses detail, so pictures decoded from these bytes are compared by size and not pixel by
// pixel.
QByteArray JpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format must be named, because a buffer has no file extension from which QImage could
    // choose one.
    image.save(&buffer, "JPEG");
    return bytes;
}

// ASSERT_TRUE returns from the function it stands in, which is why this helper returns void. A
// failed open ends only the helper; the calling test runs on with its failure recorded. Leaving
// the function closes the file and flushes the bytes to disk.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Fixture for the scan lists: one land row with three scans, surrounded by rows that differ from
// it in a single respect, so that each filter of the queries has something to leave out.
class ScanListTest : public quorin::annualworkbench::test::AnnualWorkbenchDb {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the statements below use its database and its session
        // user.
        AnnualWorkbenchDb::SetUp();
        db().execute(u"delete from my_files"_s);
        db().execute(u"delete from userright"_s);
        // A userright row bars the user from the unit it names, here X. Without it, f7 would be
        // listed among the scans of G1, as it has the same year, kind and guid.
        db().execute(u"insert into userright (code, userright, office) values (?, 'X', 'F')"_s, {session.CurUserID});
        const QString scan = u"insert into my_files (comid, nd, types, kp_guid, filesname, my_filesname) "
                             "values (?, ?, ?, ?, ?, ?)"_s;
        // three scans of a land row, then what stays out: another year, another kind, another row,
        // a barred unit's scan of the same row guid; two cover scans of unit A and one of unit B
        const QList<QVariantList> rows = {
            {u"A"_s, u"2014"_s, u"土地"_s, u"G1"_s, u"土地证"_s, u"f1"_s},
            {u"A"_s, u"2014"_s, u"土地"_s, u"G1"_s, u"宗地图"_s, u"f2"_s},
            {u"A"_s, u"2014"_s, u"土地"_s, u"G1"_s, u"划拨批文"_s, u"f3"_s},
            {u"A"_s, u"2013"_s, u"土地"_s, u"G1"_s, u"去年"_s, u"f4"_s},
            {u"A"_s, u"2014"_s, u"房屋"_s, u"G1"_s, u"房产证"_s, u"f5"_s},
            {u"A"_s, u"2014"_s, u"土地"_s, u"G2"_s, u"别的地"_s, u"f6"_s},
            {u"X"_s, u"2014"_s, u"土地"_s, u"G1"_s, u"禁区"_s, u"f7"_s},
            {u"A"_s, u"2014"_s, u"封面信息"_s, u""_s, u"组织机构代码证"_s, u"c1"_s},
            {u"A"_s, u"2014"_s, u"封面信息"_s, u""_s, u"法人证书"_s, u"c2"_s},
            {u"B"_s, u"2014"_s, u"封面信息"_s, u""_s, u"乙单位证书"_s, u"c3"_s},
        };
        // The rows go in one at a time in the order written, and the expected lists below follow
        // that order.
        for (const QVariantList &r : rows)
            db().execute(scan, r);
    }
    // Built anew for each call, so it takes account of the bar on unit X that SetUp has stored.
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
};

// Year, kind and guid must all match. G1 also occurs in 2013, under another kind and under the
// barred unit, so the guid alone would bring in f4, f5 and f7.
TEST_F(ScanListTest, ADetailRowListsItsScansOfTheKindAndYear)
{
    // The kind comes from the grid's name here and is given directly in the calls below, which
    // ties the grid mapping to the kinds stored in the table.
    const QList<ScanEntry> scans = ListRowScans(db(), scope(), u"2014"_s, ScanKindOfGrid(u"DBG_tdsb"_s), u"G1"_s);
    const QList<ScanEntry> expected = {{u"土地证"_s, u"f1"_s}, {u"宗地图"_s, u"f2"_s}, {u"划拨批文"_s, u"f3"_s}};
    // List equality compares position by position, so the order of the scans is checked along with
    // their content.
    EXPECT_EQ(scans, expected);
    EXPECT_EQ(ListRowScans(db(), scope(), u"2013"_s, u"土地"_s, u"G1"_s), (QList<ScanEntry>{{u"去年"_s, u"f4"_s}}));
    EXPECT_TRUE(ListRowScans(db(), scope(), u"2014"_s, u"交通"_s, u"G1"_s).isEmpty());
}

// A subtotal row has a filler guid or none. The call must refuse with a message for the user,
// because an empty list would look like a detail row that has no scans.
TEST_F(ScanListTest, ASubtotalRowOpensNone)
{
    for (const QString &guid : {u"XXXXXXX"_s, u""_s}) {
        try {
            ListRowScans(db(), scope(), u"2014"_s, u"土地"_s, guid);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "listed the scans of " << guid.toStdString();
        } catch (const Refusal &r) {
            EXPECT_EQ(QString::fromUtf8(r.what()), u"请选择明细卡片进行查看！"_s);
        }
    }
}

// Cover scans have an empty guid and are found by unit, year and the cover kind. Unit B has one of
// the same year, so the list must be limited to the unit asked for.
TEST_F(ScanListTest, TheCoverListsTheUnitsCoverScans)
{
    const QList<ScanEntry> expected = {{u"组织机构代码证"_s, u"c1"_s}, {u"法人证书"_s, u"c2"_s}};
    EXPECT_EQ(ListCoverScans(db(), scope(), u"2014"_s, u"A"_s), expected);
    EXPECT_TRUE(ListCoverScans(db(), scope(), u"2013"_s, u"A"_s).isEmpty());
    EXPECT_TRUE(ListCoverScans(db(), scope(), u"2014"_s, u"X"_s).isEmpty());
}

// A grid whose rows have no scans, such as the balance sheet's, gives an empty kind instead of an
// error.
TEST(Scans, EachGridHasItsKind)
{
    const QList<std::pair<QString, QString>> cases = {
        {u"DBG_tdsb"_s, u"土地"_s},     {u"DBG_fwsb"_s, u"房屋"_s},         {u"DBG_clsb"_s, u"交通"_s},
        {u"DBG_zccz"_s, u"出租"_s},     {u"DBG_dwtz"_s, u"投资"_s},         {u"DBG_wxzc"_s, u"无形资产"_s},
        {u"DBG_rjsoft"_s, u"软件"_s},   {u"DBG_fwjcjy"_s, u"房屋交易"_s},   {u"DBG_qtjcjy"_s, u"其他交易"_s},
        {u"DBG_csjcjy"_s, u"出售交易"_s}, {u"DBG_zcfzb"_s, u""_s},
    };
    for (const auto &[grid, kind] : cases)
        EXPECT_EQ(ScanKindOfGrid(grid), kind) << grid.toStdString();
}

// On disk, 2013 uses the bare folder name and the later years add their number to it. The network
// address has the plain year as its folder for 2013 as well, so the two must not be built from one
// shared folder name.
TEST(Scans, YearFoldersAndAddresses)
{
    EXPECT_EQ(ScanFolderName(u"2013"_s), u"upimage"_s);
    EXPECT_EQ(ScanFolderName(u"2014"_s), u"upimage2014"_s);
    EXPECT_EQ(ScanFolderName(u"2016"_s), u"upimage2016"_s);
    EXPECT_EQ(LocalScanPath(u"/prog"_s, u"2013"_s, u"f1"_s), u"/prog/upimage/f1.jpg"_s);
    EXPECT_EQ(LocalScanPath(u"/prog"_s, u"2014"_s, u"f1"_s), u"/prog/upimage2014/f1.jpg"_s);
    EXPECT_EQ(NetworkScanAddress(u"http://host/scans/"_s, u"2013"_s, u"f1"_s), u"http://host/scans/2013/f1.jpg"_s);
    // A stored file name has to be a single plain name. Empty names, names with either slash and
    // names that begin with a dot give an empty result, so they can never lead out of the year's
    // folder.
    for (const QString &bad : {u""_s, u"../f1"_s, u"a/b"_s, u"a\\b"_s, u".hidden"_s}) {
        EXPECT_TRUE(LocalScanPath(u"/prog"_s, u"2014"_s, bad).isEmpty()) << bad.toStdString();
        EXPECT_TRUE(NetworkScanAddress(u"http://h/"_s, u"2014"_s, bad).isEmpty()) << bad.toStdString();
    }
}

// The third argument of ReadScanFile tells whether the file is stored plain (true) or scrambled
// (false). It is taken as given: a scrambled file read as plain is reported as no picture, not
// unscrambled on a second try.
TEST(Scans, PlainAndScrambledFilesDecodeInMemory)
{
    QTemporaryDir dir;
    const QByteArray jpeg = JpegBytes(Pattern(300, 200));
    const quint32 seed = 4711;
    WriteFile(dir.filePath(u"plain.jpg"_s), jpeg);
    // The same function scrambles and unscrambles: applied twice with one seed it gives the
    // original bytes back. That is how the test can make a scrambled file without a separate
    // routine.
    WriteFile(dir.filePath(u"scrambled.jpg"_s), UnscrambleScan(jpeg, seed));
    // If scrambling left the bytes as they were, the scrambled reads below would succeed without
    // proving anything.
    EXPECT_NE(UnscrambleScan(jpeg, seed), jpeg);

    const ScanPicture plain = ReadScanFile(dir.filePath(u"plain.jpg"_s), true, seed);
    ASSERT_TRUE(plain.shown());
    EXPECT_EQ(plain.image.size(), QSize(300, 200));
    const ScanPicture scrambled = ReadScanFile(dir.filePath(u"scrambled.jpg"_s), false, seed);
    ASSERT_TRUE(scrambled.shown());
    EXPECT_EQ(scrambled.image.size(), QSize(300, 200));

    // the wrong storage form or seed decodes to no picture, and says so
    EXPECT_EQ(ReadScanFile(dir.filePath(u"scrambled.jpg"_s), true, seed).outcome, ScanPicture::Outcome::NotAPicture);
    // A seed that is off by one is enough to make the bytes undecodable. The message gives the
    // bare file name, without its folder.
    const ScanPicture wrongSeed = ReadScanFile(dir.filePath(u"scrambled.jpg"_s), false, seed + 1);
    EXPECT_EQ(wrongSeed.outcome, ScanPicture::Outcome::NotAPicture);
    EXPECT_EQ(wrongSeed.message, u"扫描件不是有效的图片文件：scrambled.jpg"_s);

    // A missing file has its own outcome, apart from one that exists but cannot be decoded, as the
    // user is told to delete the entry and add it again.
    const ScanPicture lost = ReadScanFile(dir.filePath(u"missing.jpg"_s), true, seed);
    EXPECT_EQ(lost.outcome, ScanPicture::Outcome::Lost);
    EXPECT_EQ(lost.message, u"该扫描件信息已丢失，请删除后重新添加！"_s);

    // a file beyond the read budget is not read
    const ScanPicture large = ReadScanFile(dir.filePath(u"plain.jpg"_s), true, seed, jpeg.size() - 1);
    // The limit passed was one byte less than the file's size, so the smallest possible excess is
    // already refused.
    EXPECT_EQ(large.outcome, ScanPicture::Outcome::TooLarge);
    EXPECT_TRUE(large.image.isNull());
}

// The bytes passed with the error are a valid JPEG on purpose: a reported error wins even when the
// data would decode.
TEST(Scans, AFailedDownloadShowsItsErrorAndNoPicture)
{
    const QByteArray jpeg = JpegBytes(Pattern(30, 20));
    const ScanPicture failed = DownloadedScan(jpeg, u"Host not found"_s, u"f1.jpg"_s);
    EXPECT_EQ(failed.outcome, ScanPicture::Outcome::NotDownloaded);
    EXPECT_TRUE(failed.image.isNull());
    EXPECT_EQ(failed.message, u"扫描件下载失败，请检查网络设置：Host not found"_s);
    const ScanPicture downloaded = DownloadedScan(jpeg, QString(), u"f1.jpg"_s);
    ASSERT_TRUE(downloaded.shown());
    EXPECT_EQ(downloaded.image.size(), QSize(30, 20));
    // A server can answer with an error page and report no network error. Such bytes go through
    // decoding like any others and end as no picture.
    EXPECT_EQ(DownloadedScan("<html>404</html>", QString(), u"f1.jpg"_s).outcome, ScanPicture::Outcome::NotAPicture);
}

// Each call to fromSettings sees what the settings hold at that moment, so the writes between the
// calls show up in the next result.
TEST(Scans, TheSeedAndTheNetworkModeAreSettings)
{
    QTemporaryDir dir;
    EXPECT_EQ(ScanSettings::fromSettings(dir.path()).seed, kDefaultScanSeed);
    EXPECT_FALSE(ScanSettings::fromSettings(dir.path()).network);
    // The seed may be written in hexadecimal with its 0x prefix; 0x1234 is 4660 in decimal.
    ASSERT_TRUE(WriteIniStr(dir.path(), u"扫描件"_s, u"扰码种子"_s, u"0x1234"_s));
    ASSERT_TRUE(WriteIniStr(dir.path(), u"网络状态"_s, u"state"_s, u"网络"_s));
    ASSERT_TRUE(WriteIniStr(dir.path(), u"网络状态"_s, u"WEBIP"_s, u"http://host/scans/"_s));
    const ScanSettings settings = ScanSettings::fromSettings(dir.path());
    EXPECT_EQ(settings.seed, 0x1234u);
    EXPECT_TRUE(settings.network);
    EXPECT_EQ(settings.webBase, u"http://host/scans/"_s);
    // Text that is not a number falls back to the default seed, the same as a missing entry, and
    // not to zero.
    ASSERT_TRUE(WriteIniStr(dir.path(), u"扫描件"_s, u"扰码种子"_s, u"不是数"_s));
    EXPECT_EQ(ScanSettings::fromSettings(dir.path()).seed, kDefaultScanSeed);
}

// Turning must only move pixels. The comparisons are exact, so a rotation that smoothed or
// resampled the picture would fail here.
TEST(Scans, AQuarterTurnSwapsTheSidesAndFourRestore)
{
    const QImage picture = Pattern(300, 200);
    for (const bool clockwise : {true, false}) {
        QImage turned = TurnPicture(picture, clockwise);
        // The sides swap, 300 by 200 becoming 200 by 300, so the last column is 199 and the last
        // row 299. Those are the corner positions used below.
        EXPECT_EQ(turned.size(), QSize(200, 300));
        // the top left corner goes to the top right (clockwise) or the bottom left
        EXPECT_EQ(turned.pixel(clockwise ? 199 : 0, clockwise ? 0 : 299), picture.pixel(0, 0));
        EXPECT_EQ(TurnPicture(turned, !clockwise), picture);
        // The picture has been turned once already, so three more turns complete the circle.
        for (int i = 1; i < 4; ++i)
            turned = TurnPicture(turned, clockwise);
        EXPECT_EQ(turned, picture);
    }
    // A null picture comes back null, so a caller may turn before anything is loaded.
    EXPECT_TRUE(TurnPicture(QImage(), true).isNull());
}

// Fit takes the whole box and does not keep the proportions: a 300 by 200 picture in a box of 640
// by 480 becomes 640 by 480, where keeping its 3:2 shape would give a height of about 427.
TEST(Scans, FitFillsTheBoxAndActualKeepsThePicturesSize)
{
    const QSize picture(300, 200), box(640, 480);
    EXPECT_EQ(ScanViewSize(ScanView::Fit, picture, box), box);
    EXPECT_EQ(ScanViewSize(ToggledScanView(ScanView::Fit), picture, box), picture);
    EXPECT_EQ(ToggledScanView(ToggledScanView(ScanView::Fit)), ScanView::Fit);
}

// The extension picks the format whatever its case, so b.JPEG is written as a JPEG just like
// a.jpg.
TEST(Scans, ASavedFileDecodesAsItsExtensionSays)
{
    QTemporaryDir dir;
    const QImage picture = Pattern(30, 20);
    const QList<std::pair<QString, QByteArray>> cases = {
        {u"a.jpg"_s, "jpeg"}, {u"b.JPEG"_s, "jpeg"}, {u"c.png"_s, "png"}, {u"d.bmp"_s, "bmp"}};
    for (const auto &[name, format] : cases) {
        SaveScanPicture(picture, dir.filePath(name));
        QImageReader reader(dir.filePath(name));
        // Makes the reader go by the file's bytes. If it trusted the extension, a PNG saved under
        // a .jpg name could pass unnoticed.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), format) << name.toStdString();
        EXPECT_EQ(reader.size(), QSize(30, 20));
    }
    // An extension without a known picture format is refused, and the check further down shows
    // that no file is left behind. An empty picture is refused even under a valid name.
    EXPECT_THROW(SaveScanPicture(picture, dir.filePath(u"e.txt"_s)), Refusal);
    EXPECT_THROW(SaveScanPicture(QImage(), dir.filePath(u"f.jpg"_s)), Refusal);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"e.txt"_s)));
    // The slash cannot be part of a file name and becomes an underscore. A scan without a name
    // gets a general one, so the suggested name is never just an extension.
    EXPECT_EQ(ScanSaveName(u"土地证/2014"_s), u"土地证_2014.jpg"_s);
    EXPECT_EQ(ScanSaveName(u""_s), u"扫描件.jpg"_s);
}

}  // namespace
