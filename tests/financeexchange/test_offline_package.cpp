// An offline finance package: only the .data files at its top are taken, its tables are read by
// column name (the code lists by position), and a damaged or oversized package is refused.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "Bounded.h"
#include "OfflineFixture.h"
#include "core/data/Refusal.h"
#include "financeexchange/logic/OfflinePackage.h"
#include "office/OfficeError.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

// The package unpacked in a child process: refused as oversized, within the bounds of a reader.
void ExpectRefusedAsOversizedWithinBounds(const QString &archive)
{
    const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
        try {
            FetchOfflinePackage(archive);
        } catch (const office::OfficeError &e) {
            return e.message() == u"压缩文件解压后超过允许的大小：%1"_s.arg(QFileInfo(archive).fileName()) ? quorin::test::kBoundedRefused
                                                                                                  : 98;
        }
        return quorin::test::kBoundedRead;
    });
    EXPECT_TRUE(run.refused()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();
}

}  // namespace

TEST(OfflinePackage, Reading)
{
    QTemporaryDir dir;
    const QStringList balance = TaskColumns(TaskKind::BalanceXz);
    const QString archive = MakeOfflinePackage(
        dir.path(),
        {TaskTable(u"sys_orgunit.data"_s, TaskKind::Cover,
                   {{{u"STDCODE"_s, u" 110101 "_s}, {u"STDNAME"_s, u"一号单位"_s}},
                    {{u"STDCODE"_s, u"110102"_s}, {u"STDNAME"_s, u"二号单位"_s}}}),
         {u"sub/GD_AssetCard_H.data"_s, TaskColumns(TaskKind::Card), {}},
         {u"gd_assetcard_h_2012.data"_s, {u"G_ID"_s, u"BILLTAG"_s}, {{u"g1"_s, u"1369"_s}}, LineStyle::QueryExport},
         {u"MOF_BalanceSheetXZ.data"_s, balance, {}},
         {u"JC_BM.data"_s, {u"A"_s, u"B"_s, u"CODE"_s, u"NAME"_s}, {{u"1"_s, u"2"_s, u"0012"_s, u"财务科"_s}}},
         // a header repeated between two parts, and a line of more values than names
         {u"parts.data"_s, {u"G_ID"_s, u"QTY"_s}, {{u"p1"_s, u"1"_s}, {u"G_ID"_s, u"QTY"_s}, {u"p2"_s}}},
         {u"wide.data"_s, {u"G_ID"_s}, {{u"w1"_s, u"x"_s, u"y"_s}}, LineStyle::QueryExport}},
        {{u"readme.txt"_s, "text"}});

    const OfflinePackage package = FetchOfflinePackage(archive);
    EXPECT_EQ(package.files, (QStringList{u"sys_orgunit.data"_s, u"gd_assetcard_h_2012.data"_s,
                                          u"MOF_BalanceSheetXZ.data"_s, u"JC_BM.data"_s, u"parts.data"_s,
                                          u"wide.data"_s}));
    // a tag in another case still chooses its file
    EXPECT_EQ(package.filesWith(u"GD_AssetCard_H"), QStringList{u"gd_assetcard_h_2012.data"_s});

    PackageTableReader covers(package, u"sys_orgunit.data"_s, {u"STDNAME"_s, u"STDCODE"_s});
    QStringList read;
    while (covers.next())
        read << covers.value(1) + u' ' + covers.value(u"STDNAME") + u' ' + covers.where();
    EXPECT_EQ(read, (QStringList{u"110101 一号单位 sys_orgunit.data 第2条"_s, u"110102 二号单位 sys_orgunit.data 第3条"_s}));

    PackageTableReader cards(package, u"gd_assetcard_h_2012.data"_s, {u"BILLTAG"_s});
    ASSERT_TRUE(cards.next());
    EXPECT_EQ(cards.value(0), u"1369"_s);
    EXPECT_FALSE(cards.next());

    PackageTableReader sheet(package, u"MOF_BalanceSheetXZ.data"_s, balance);
    EXPECT_FALSE(sheet.next());

    PackageTableReader codes = PackageTableReader::byPosition(package, u"JC_BM.data"_s, {3, 4});
    ASSERT_TRUE(codes.next());
    EXPECT_EQ(codes.value(0) + codes.value(1), u"0012财务科"_s);

    PackageTableReader parts(package, u"parts.data"_s, {u"QTY"_s, u"G_ID"_s});
    QStringList partRecords;
    while (parts.next())
        partRecords << parts.value(1) + u'=' + parts.value(0);
    EXPECT_EQ(partRecords, (QStringList{u"p1=1"_s, u"p2="_s}));

    try {
        PackageTableReader wide(package, u"wide.data"_s, {u"G_ID"_s});
        wide.next();
        ADD_FAILURE() << "a line of more values than names was read";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"任务文件第2行的数据多于字段：wide.data"_s);
    }

    try {
        PackageTableReader missing(package, u"MOF_BalanceSheetXZ.data"_s, {u"G_ID"_s, u"GUDZCX"_s});
        ADD_FAILURE() << "a missing column was read";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"文件MOF_BalanceSheetXZ.data缺少列GUDZCX"_s);
    }

    // nothing at the top: the package is refused
    const QString deep = MakeOfflinePackage(dir.path(), {{u"a/b/sys_orgunit.data"_s, {u"G_ID"_s}, {}}},
                                            {{u"x.txt"_s, "x"}}, u"deep.dzp"_s);
    try {
        FetchOfflinePackage(deep);
        ADD_FAILURE() << "a package without tables was taken";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"文件格式错误或文件所在文件夹路径太深，提取数据失败！"_s);
    }
    // a member over the cap refuses the package
    EXPECT_THROW(FetchOfflinePackage(archive, {100, 1'000'000}), office::OfficeError);
    // a damaged archive names itself
    QFile broken(dir.filePath(u"broken.dzp"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 not a zip at all");
    broken.close();
    EXPECT_THROW(FetchOfflinePackage(broken.fileName()), office::OfficeError);
}

// A package of a few hundred kilobytes whose table unpacks to 120 MB of empty lines (once read
// whole: 400 MB took 828 MB and 6 s) is streamed from its file: refused at its records' budget,
// naming the table, within the bounds of a reader. The package's member limit is what a table reads.
// (Unpacked past the bound of its size, which a package of text never reaches: see below.)
TEST(OfflinePackage, ATableIsStreamedUnderItsBudget)
{
    QTemporaryDir dir;
    const QString archive =
        MakeOfflinePackage(dir.path(), {}, {{u"sys_orgunit.data"_s, "STDCODE\tSTDNAME\r\n" + QByteArray(120 * 1024 * 1024, '\n')}});
    EXPECT_LT(QFileInfo(archive).size(), 1024 * 1024);
    PackageLimits unbounded;
    unbounded.ratio = 0;
    const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
        try {
            const OfflinePackage package = FetchOfflinePackage(archive, unbounded);
            PackageTableReader covers(package, u"sys_orgunit.data"_s, {u"STDCODE"_s});
            while (covers.next()) {
            }
        } catch (const Refusal &e) {
            return e.message() == u"文件中的数据超出可读取的范围（最多2000000个元素）：sys_orgunit.data"_s ? quorin::test::kBoundedRefused
                                                                                                   : 98;
        }
        return quorin::test::kBoundedRead;
    });
    EXPECT_TRUE(run.refused()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();
    EXPECT_EQ(PackageLimits().member, PackageTableLimits().bytesRead);
}

// A member that unfolds a thousand times its package (two of 120 MB in a few hundred kilobytes;
// once unpacked whole to the temporary folder and read through) is refused as it unpacks, before
// more than the package's bound is written, within the bounds of a reader; a package of text, which
// compresses tens of times, unpacks as before.
TEST(OfflinePackage, AMemberUnfoldingFarBeyondTextIsRefusedAsItUnpacks)
{
    QTemporaryDir dir;
    const QByteArray lines = "STDCODE\tSTDNAME\r\n" + QByteArray(120 * 1024 * 1024, '\n');
    const QString archive =
        MakeOfflinePackage(dir.path(), {}, {{u"sys_orgunit.data"_s, lines}, {u"JC_BM.data"_s, lines}});
    const qint64 size = QFileInfo(archive).size();
    ASSERT_LT(size * 1000, 2 * lines.size());
    ExpectRefusedAsOversizedWithinBounds(archive);

    // text of some variety, as the finance software writes its tables
    QByteArray text = "STDCODE\tSTDNAME\r\n";
    for (int i = 0; i < 200'000; ++i)
        text += QByteArray::number(110000 + i * 7919 % 100000) + "\t单位" + QByteArray::number(i * 31 % 977) + "\r\n";
    const QString real = MakeOfflinePackage(dir.path(), {}, {{u"sys_orgunit.data"_s, text}}, u"real.dzp"_s);
    const OfflinePackage package = FetchOfflinePackage(real);
    EXPECT_EQ(QFileInfo(package.path(u"sys_orgunit.data"_s)).size(), text.size());
}

// Each member is held to its own compressed size: random filler in one member (which no
// compression shrinks) makes no room for another to unfold (11 MB of it once let four members of
// 250 MB unpack, 1 GB in 10.9 s). A member of zeros beside 3 MB of filler is refused as it unpacks,
// within the bounds of a reader.
TEST(OfflinePackage, AMemberIsHeldToItsOwnCompressedSize)
{
    QTemporaryDir dir;
    QByteArray filler(3 * 1024 * 1024, Qt::Uninitialized);
    quint32 state = 2463534242u;
    for (char &c : filler) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = char(state);
    }
    const QString archive = MakeOfflinePackage(
        dir.path(), {}, {{u"filler.data"_s, filler}, {u"JC_BM.data"_s, "CODE\tNAME\r\n" + QByteArray(100 * 1024 * 1024, '\n')}});
    ASSERT_GT(QFileInfo(archive).size() * kPackageRatio, 300LL * 1024 * 1024);   // room for the zeros, counted whole
    ExpectRefusedAsOversizedWithinBounds(archive);

    // the filler alone, and text beside it, unpack
    const QString real = MakeOfflinePackage(dir.path(), {TaskTable(u"sys_orgunit.data"_s, TaskKind::Cover, {{{u"STDCODE"_s, u"110101"_s}}})},
                                            {{u"filler.data"_s, filler}}, u"real.dzp"_s);
    EXPECT_EQ(FetchOfflinePackage(real).files.size(), 2);
}

}  // namespace quorin::financeexchange::test
