// The management information statistics worked by hand on the small world of QuickReportsDb
// (seedManagementWorld), for a period whose start lies before a disposal of each kind and a value
// change and whose end lies after them; the sums of cells, saving and the printed table.

#include <gtest/gtest.h>

#include "QuickReportsDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "quickreports/logic/ManagementStatistics.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class ManagementStatistics : public QuickReportsDb {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedManagementWorld(db());
    }

    QStringList computed()
    {
        QStringList cells = ClearedManagementCells();
        ComputeManagementCells(db(), session, session.unitScopeOfVisibleUnits(), u"2020-04-01"_s, u"2020-12-31"_s,
                               cells);
        return cells;
    }
};

TEST_F(ManagementStatistics, TheThirtyEightCellsWorkedByHand)
{
    const QStringList cells = computed();
    const QList<QPair<int, const char *>> expected{
        // the stock at the start: the sold dormitory, the scrapped and the transferred equipment
        // added back, the office before its raise
        {7, "125.00"}, {8, "80.00"}, {9, "1.00"}, {10, "35.50"}, {11, "35.00"}, {12, "0.80"}, {13, "0.60"},
        {14, "10.07"},
        // at the end
        {21, "105.00"}, {22, "100.00"}, {23, "1.00"}, {24, "20.20"}, {25, "20.00"}, {26, "0.80"}, {27, "0.60"},
        {28, "10.07"},
        // the disposals of the period and up to its end
        {30, "15.00"}, {34, "40.00"}, {39, "0.30"}, {41, "0.50"},
        {44, "17.00"}, {48, "40.00"}, {53, "0.30"}, {55, "0.50"},
        {31, "0"}, {32, "0"}, {33, "1"}, {35, "300"}, {37, "0"}, {38, "300"}, {40, "0"},
        {45, "1000"}, {46, "0"}, {47, "1"}, {49, "300"}, {51, "0"}, {52, "300"}, {54, "0"},
    };
    ASSERT_EQ(expected.size(), 38);
    ASSERT_EQ(ComputedManagementCells().size(), 38);
    for (const auto &[cell, text] : expected)
        EXPECT_EQ(cells.at(cell - 1), QString::fromUtf8(text)) << "cell " << cell;
    // typed and summed cells are left alone
    for (int cell : {1, 2, 6, 15, 16, 29, 36, 42, 43, 57, 82})
        EXPECT_EQ(cells.at(cell - 1), u"0"_s) << "cell " << cell;
}

TEST_F(ManagementStatistics, EmptyDatabaseAndAStartAfterTheEnd)
{
    QStringList cells = ClearedManagementCells();
    ComputeManagementCells(db(), session, session.unitScopeOfVisibleUnits(), u"2021-01-01"_s, u"2020-12-31"_s, cells);
    // the period holds nothing; the cumulative and stock cells still count
    EXPECT_EQ(cells.at(30 - 1), u"0.00"_s);
    EXPECT_EQ(cells.at(33 - 1), u"0"_s);
    EXPECT_EQ(cells.at(44 - 1), u"17.00"_s);
    EXPECT_EQ(cells.at(21 - 1), u"105.00"_s);

    for (const char *table : {"apparatus", "fixlose", "fitment", "house", "houselose", "houseexpand", "books",
                              "relic", "earth", "clothing", "qtlose", "wxbs", "bdk"})
        db().execute(u"delete from "_s + QString::fromLatin1(table));
    cells = computed();
    for (int cell : ComputedManagementCells()) {
        const bool amount = cell <= 28 || QList<int>{30, 34, 39, 41, 44, 48, 53, 55}.contains(cell);
        EXPECT_EQ(cells.at(cell - 1), amount ? u"0.00"_s : u"0"_s) << "cell " << cell;
    }
}

TEST_F(ManagementStatistics, SumsOfCells)
{
    struct Case {
        int left;
        QList<QPair<int, QString>> typed;
        int sumCell;
        QString sum;   // empty: nothing changes
    };
    const QList<Case> cases{
        {4, {{3, u"1.5"_s}, {4, u""_s}, {5, u"2"_s}}, 2, u"3.5"_s},
        {17, {{17, u"10"_s}, {18, u"-4"_s}, {19, u"0.25"_s}}, 16, u"6.25"_s},
        {65, {{30, u"1"_s}, {42, u"2"_s}, {65, u"3"_s}}, 29, u"6"_s},
        {78, {{44, u"1"_s}, {56, u"2"_s}, {78, u"3"_s}}, 43, u"6"_s},
        {3, {{3, u"1-"_s}}, 2, {}},
        {7, {{7, u"5"_s}}, 2, {}},
    };
    for (const Case &c : cases) {
        QStringList cells = ClearedManagementCells();
        cells[c.sumCell - 1] = u"9"_s;
        for (const auto &[cell, text] : c.typed)
            cells[cell - 1] = text;
        EXPECT_EQ(SumManagementCells(cells, c.left), !c.sum.isEmpty()) << "left " << c.left;
        EXPECT_EQ(cells.at(c.sumCell - 1), c.sum.isEmpty() ? u"9"_s : c.sum) << "left " << c.left;
        if (c.left == 4) {
            EXPECT_EQ(cells.at(4 - 1), u"0"_s);   // the blank cell of the group became "0"
        }
    }
}

TEST_F(ManagementStatistics, SavedOncePerUnitAndEndDate)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    QStringList cells = computed();
    cells[0] = u"12"_s;
    ManagementSave save{cells, u"2020-04-01"_s, u"2020-12-31"_s, false, {}};
    // each save as the form makes it: with the table of its end date as the form has read it
    const auto saved = [&](ManagementSave request) {
        request.loaded = OwnManagementCells(db(), scope, request.end);
        return SaveManagementTable(db(), scope, request);
    };
    EXPECT_FALSE(ManagementTableSaved(db(), save.end));
    EXPECT_EQ(saved(save), ManagementSaved::Added);
    EXPECT_TRUE(ManagementTableSaved(db(), save.end));
    // the same end date: kept unless replaced
    save.cells[0] = u"13"_s;
    EXPECT_EQ(saved(save), ManagementSaved::Kept);
    EXPECT_EQ(SavedManagementCells(db(), scope, u"U1"_s, save.end)->at(0), u"12"_s);
    save.replace = true;
    EXPECT_EQ(saved(save), ManagementSaved::Changed);
    // another end date adds a row
    save.end = u"2020-06-30"_s;
    save.replace = false;
    EXPECT_EQ(saved(save), ManagementSaved::Added);
    const QList<QVariantMap> rows =
        db().rows(u"select dwbm, updwdm, dwname, nd, startdate, enddate, e1, e7, e21 from gyzcgl order by nd"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).value(u"nd"_s).toString(), u"2020-12-31"_s);
    EXPECT_EQ(rows.at(1).value(u"updwdm"_s).toString(), u"P0"_s);
    EXPECT_EQ(rows.at(1).value(u"dwname"_s).toString(), u"第一中学"_s);
    EXPECT_DOUBLE_EQ(rows.at(1).value(u"e1"_s).toDouble(), 13);
    EXPECT_DOUBLE_EQ(rows.at(1).value(u"e7"_s).toDouble(), 125);
    EXPECT_EQ(SavedManagementCells(db(), scope, u"U1"_s, u"2020-12-31"_s)->at(20), u"105"_s);
    EXPECT_FALSE(SavedManagementCells(db(), scope, u"U2"_s, u"2020-12-31"_s).has_value());

    // a parent code entered since the form opened is the one written
    db().execute(u"update fmb set updwdm='P1'"_s);
    save.replace = true;
    EXPECT_EQ(saved(save), ManagementSaved::Changed);
    EXPECT_EQ(db().scalar(u"select updwdm from gyzcgl where nd='2020-06-30'"_s).toString(), u"P1"_s);

    // a cell that is not a number writes nothing
    save.cells[4] = u"1-2"_s;
    try {
        saved(save);
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"修改出错，请确定输入的数字无误!"_s);
        EXPECT_EQ(r.field(), u"Edit5"_s);
    }
    save.end = u"2020-09-30"_s;
    try {
        saved(save);
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"保存出错，请确定输入的数字无误!"_s);
    }
    EXPECT_EQ(db().scalar(u"select count(*) from gyzcgl"_s).toInt(), 2);
}

TEST_F(ManagementStatistics, ThePrintedTable)
{
    QStringList cells = computed();
    const QString page = ManagementDocument(cells, u"2020-04-01"_s, u"2020-12-31"_s, u"第一中学"_s).toPlainText();
    for (const char16_t *part : {u"国有资产管理信息统计表", u"单位：第一中学", u"统计时间：2020-04-01 ~ 2020-12-31",
                                 u"固定资产存量情况", u"资产处置工作情况", u"其中:办公用房", u"车辆调拨（辆）",
                                 u"125.00", u"105.00", u"二.评估备案"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
}

}  // namespace

}  // namespace quorin::quickreports::test
