// The layouts of the building card's two grids: a file of the program folder that an installation
// may reword, the built-in layout without a readable file; the cells that carry columns stay
// editable cells whatever the file says.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "assets/buildings/logic/HouseGrids.h"
#include "core/settings/Settings.h"

namespace quorin::buildings::test {

namespace {

class HouseGridLayouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = ProgramDir();
        SetProgramDir(m_dir.path());
    }
    void TearDown() override { SetProgramDir(m_previous); }
    QTemporaryDir m_dir;
    QString m_previous;
};

void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

TEST_F(HouseGridLayouts, AMissingFileGivesTheBuiltInLayoutAndIsPutInPlace)
{
    for (HouseGridKind kind : {HouseGridKind::Funding, HouseGridKind::Other}) {
        const QString path = GridLayoutFile(kind);
        EXPECT_TRUE(path.endsWith(kind == HouseGridKind::Funding ? QStringLiteral("lsexcel/grd/经费来源明细.grd")
                                                                 : QStringLiteral("lsexcel/grd/房屋其他信息.grd")));
        ASSERT_FALSE(QFile::exists(path));
        const GridLayout layout = LoadGridLayout(kind);
        const GridLayout builtIn = DefaultGridLayout(kind);
        EXPECT_EQ(layout.columns, builtIn.columns);
        EXPECT_EQ(layout.rows, builtIn.rows);
        EXPECT_EQ(layout.headers, builtIn.headers);
        GridLayout written;
        ASSERT_TRUE(ReadGridLayout(path, &written));
        EXPECT_EQ(written.cells, builtIn.cells);
    }
    EXPECT_EQ(DefaultGridLayout(HouseGridKind::Funding).cells.value({0, 2}), QStringLiteral("财政拨款"));
}

TEST_F(HouseGridLayouts, AFileRewordsTheGridButKeepsTheCellsThatCarryColumns)
{
    const QString path = GridLayoutFile(HouseGridKind::Funding);
    // two rows only, and a caption written over the cell of the fiscal appropriation
    writeFile(path, QStringLiteral("[grid]\ncolumns=4\nrows=2\n[headers]\n0=来源\n1=金额\n[cells]\n0,0=造价\n1,2=覆盖\n")
                        .toUtf8());
    const GridLayout layout = LoadGridLayout(HouseGridKind::Funding);
    EXPECT_EQ(layout.headers.value(0), QStringLiteral("来源"));
    EXPECT_EQ(layout.cells.value({0, 0}), QStringLiteral("造价"));
    EXPECT_FALSE(layout.cells.contains({1, 2}));
    EXPECT_EQ(layout.rows, 7);
    EXPECT_EQ(layout.columns, 4);

    // a file that describes no grid leaves the built-in layout (and the file as it is)
    writeFile(path, QByteArrayLiteral("[grid]\ncolumns=0\n"));
    EXPECT_EQ(LoadGridLayout(HouseGridKind::Funding).headers, DefaultGridLayout(HouseGridKind::Funding).headers);
    GridLayout unreadable;
    EXPECT_FALSE(ReadGridLayout(path, &unreadable));
}

// Before a save the grids hold amounts everywhere an amount is stored.
TEST(HouseGridCells, ThePreparationFillsWhatTheOperatorLeftEmpty)
{
    GridCells funding{{{1, 3}, QStringLiteral("abc")}, {{3, 3}, QStringLiteral("12.5")}};
    PrepareFundingCells(funding, QStringLiteral("1500"));
    EXPECT_EQ(funding.value({1, 0}), QStringLiteral("1500"));
    EXPECT_EQ(funding.value({3, 0}), QStringLiteral("1500"));
    EXPECT_EQ(funding.value({3, 1}), QStringLiteral("原值"));
    EXPECT_EQ(funding.value({1, 2}), QStringLiteral("0.00"));
    EXPECT_EQ(funding.value({1, 3}), QStringLiteral("abc")) << "left for the save to refuse";
    EXPECT_EQ(funding.value({3, 3}), QStringLiteral("12.5"));

    GridCells other{{{5, 8}, QStringLiteral("某公司")}, {{2, 9}, QStringLiteral("x")}};
    PrepareOtherCells(other);
    EXPECT_EQ(other.value({2, 0}), QStringLiteral("0.00"));
    EXPECT_EQ(other.value({2, 9}), QStringLiteral("x")) << "left for the save to refuse";
    EXPECT_EQ(other.value({5, 7}), QStringLiteral("0.00"));
    EXPECT_EQ(other.value({5, 8}), QStringLiteral("某公司"));
    EXPECT_EQ(other.value({5, 9}), QString());
}

// A breakdown the operator did not give puts the whole value under the card's source of funds (and
// the fund a "其中" row belongs to); a breakdown given, or a source the grid has no row for, stays.
TEST(HouseGridCells, AnUntouchedBreakdownGoesUnderTheCardsSourceOfFunds)
{
    const struct {
        const char16_t *source;
        const char *typedOther;   // (1, 5) as typed, "" for untouched
        const char *rows[5];      // (1, 2) .. (1, 6) afterwards
    } cases[] = {
        {u"", "", {"1500", "0.00", "0.00", "0.00", "0.00"}},
        {u"财政拨款", "", {"1500", "0.00", "0.00", "0.00", "0.00"}},
        {u"事业收入", "", {"0.00", "1500", "0.00", "0.00", "0.00"}},
        {u"预算外收入", "", {"0.00", "1500", "1500", "0.00", "0.00"}},
        {u"其他", "", {"0.00", "0.00", "0.00", "1500", "0.00"}},
        {u"财政结余资金", "", {"0.00", "0.00", "0.00", "1500", "1500"}},
        {u"自筹", "", {"1500", "0.00", "0.00", "0.00", "0.00"}},
        {u"事业收入", "300", {"0.00", "0.00", "0.00", "300", "0.00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.source).toStdString() + " " + c.typedOther);
        GridCells funding;
        FollowValue(funding, QString(), QStringLiteral("1500"));
        if (*c.typedOther) {
            funding[{1, 5}] = QString::fromLatin1(c.typedOther);
            funding[{1, 2}] = QString();
        }
        PrepareFundingCells(funding, QStringLiteral("1500"), QString::fromUtf16(c.source));
        for (int row = 2; row <= 6; ++row) {
            EXPECT_EQ(funding.value({1, row}), QString::fromLatin1(c.rows[row - 2])) << row;
        }
    }
}

}  // namespace quorin::buildings::test
